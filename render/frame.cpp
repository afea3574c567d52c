// One frame: its layout (a playfield as wide as the framebuffer, or a
// 240-pixel screen centred in it), the optional smoothing between the last
// two game steps, and the dispatch to the painter of the screen state.
#include "game/constants.h"
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

bool isWideState(int32_t state) { return isInLevelSet(state) || state == screen::QuickSelect; }

// p + a * (c - p) / 256, unless the move is larger than t (a teleport, a
// room change), which is shown at once.
int32_t interpolate(int32_t p, int32_t c, int32_t t, int32_t alpha) {
    const int32_t d = c - p;
    if (d < -t || d > t) return c;
    return p + ((alpha * d) >> 8);
}

}  // namespace

void Game::paint(Graphics& g) {
    paintedFrames += 1;
    const bool wide = isWideState(gameState);
    if (wide != lastLayoutWide || screenWidth != lastLayoutWidth) {
        lastLayoutWide = wide;
        lastLayoutWidth = screenWidth;
        setViewSize(screenWidth, 299);
        g.setClip(0, 0, 4096, 320);
        g.setColor(0xFF000000);
        g.fillRect(0, 0, 4096, 320);
        repaintRequested = true;
        hudDirty = true;
    }

    int32_t shift = 0;
    bool smoothingAllowed = false;
    if (wide && gameState != screen::QuickSelect) {
        screenCentreX = screenWidth >> 1;
        setCanvasSize(screenWidth, 320);
        smoothingAllowed = true;
    } else {
        screenCentreX = 120;
        setCanvasSize(240, 320);
        if (screenWidth != 240 && screenWidth != 241) shift = (screenWidth - 240) >> 1;
        g.translate(shift, 0);
    }

    // Fix: whatever a painter throws, true positions, frameMillis and translation are put back for the next step.
    struct Restore {
        Game& game;
        Graphics& g;
        int32_t frameMillis;
        int32_t shift;
        bool smoothed = false;
        ~Restore() {
            game.frameMillis = frameMillis;
            if (smoothed) {
                try {
                    game.applySnapshot(game.currentSnapshot);
                } catch (const JavaException&) {
                    // The arrays were all there when the frame was prepared.
                }
            }
            g.translate(-shift, 0);
        }
    } restore{*this, g, frameMillis, shift};

    if (smoothingAllowed && renderAlpha < 256) {
        // Animations advanced while painting must not advance twice for one step.
        if (!tickedThisFrame) frameMillis = 0;
        restore.smoothed = prepareSmoothFrame(renderAlpha);
    }
    paintState(g);
}

bool Game::prepareSmoothFrame(int32_t alpha) {
    if (!snapshotValid) return false;
    if (!captureSnapshot(currentSnapshot)) return false;
    const Arr<int32_t>& p = previousSnapshot;
    const Arr<int32_t>& c = currentSnapshot;
    const Arr<int32_t>& d = drawnSnapshot;
    d.at(0) = interpolate(p.at(0), c.at(0), 48, alpha);  // camera, pixels
    d.at(1) = interpolate(p.at(1), c.at(1), 48, alpha);
    d.at(2) = interpolate(p.at(2), c.at(2), 0x3000, alpha);  // player, 8.8
    d.at(3) = interpolate(p.at(3), c.at(3), 0x3000, alpha);
    for (int32_t j = 0; j < snapshot::triples; ++j) {
        const int32_t e = snapshot::entryOf(j);
        d.at(e) = c.at(e);
        // Enemies, shots and pickups are 8.8; platforms and crates pixels.
        const bool fine = j < snapshot::platforms || (j >= snapshot::pickups && j < snapshot::crates);
        const int32_t t = fine ? 0x3000 : 48;
        if (p.at(e) == c.at(e)) {
            d.at(e + 1) = interpolate(p.at(e + 1), c.at(e + 1), t, alpha);
            d.at(e + 2) = interpolate(p.at(e + 2), c.at(e + 2), t, alpha);
        } else {
            // A reused slot is a different object: show it where it is.
            d.at(e + 1) = c.at(e + 1);
            d.at(e + 2) = c.at(e + 2);
        }
    }
    applySnapshot(d);
    return true;
}

void Game::applySnapshot(const Arr<int32_t>& s) {
    cameraX = s.at(0);
    cameraY = s.at(1);
    playerX = s.at(2);
    playerY = s.at(3);
    tileLayer.scrollX = -cameraX;
    tileLayer.scrollY = 21 - cameraY;
    auto second = [&s](int32_t triple) { return s.at(snapshot::entryOf(triple) + 1); };
    auto third = [&s](int32_t triple) { return s.at(snapshot::entryOf(triple) + 2); };
    for (int32_t k = 0; k < 10; ++k) {
        Enemy* e = enemies.at(k);
        e->x = second(snapshot::enemies + k);
        e->y = third(snapshot::enemies + k);
    }
    for (int32_t k = 0; k < 10; ++k) {
        Projectile* p = playerShots.at(k);
        p->x = second(snapshot::playerShots + k);
        p->y = third(snapshot::playerShots + k);
    }
    for (int32_t k = 0; k < 10; ++k) {
        Projectile* p = enemyShots.at(k);
        p->x = second(snapshot::enemyShots + k);
        p->y = third(snapshot::enemyShots + k);
    }
    for (int32_t k = 0; k < 4; ++k) {
        platformOffsetX.at(k) = static_cast<int16_t>(second(snapshot::platforms + k));
        platformOffsetY.at(k) = static_cast<int16_t>(third(snapshot::platforms + k));
    }
    for (int32_t k = 0; k < 12; ++k) {
        pickupX.at(k) = second(snapshot::pickups + k);
        pickupY.at(k) = third(snapshot::pickups + k);
    }
    for (int32_t k = 0; k < 50; ++k) crateDrop.at(k) = static_cast<int16_t>(second(snapshot::crates + k));
}

void Game::paintState(Graphics& g) {
    g.setClip(0, 0, canvasWidth, canvasHeight);
    switch (gameState) {
        case screen::ChallengeList:
        case screen::Ending:
        case screen::GalaxyMap:
        case screen::PauseMenu:
        case screen::PauseOptions:
        case screen::ConfirmQuit:
        case screen::ConfirmLeave:
        case screen::GameSaved:
        case screen::Vendor:
        case screen::VendorConfirm:
        case screen::VendorNoBolts:
        case screen::ChallengeBriefing:
        case screen::ChallengeWon:
        case screen::Results:
        case screen::ChallengeLost:
        case screen::SaveOrReplay:
        case screen::QuickSelect:
        case screen::AfterEnding:
            paintMenuScreen(g);
            break;
        case screen::LoadingPicture0:
        case screen::LoadingPicture1:
        case screen::LoadingPicture2:
        case screen::LoadingFinish:
        case screen::LoadingDone:
            paintLoadingScreen(g);
            break;
        case screen::FrontEnd:
            paintFrontEnd(g);
            break;
        default:
            paintInLevel(g);
            break;
    }
}

void Game::paintLoadingScreen(Graphics& g) {
    // Fix: the bar is not drawn once all seventeen steps are done; at step 17 its fill would overrun its frame.
    const bool drawBar = loadStep <= 16;
    if (repaintThisFrame) {
        const Image* picture = loadingImage;
        loadingImage = nullptr;  // each picture is drawn once, then only the bar
        if (picture != nullptr) {
            g.setColor(0xFF000000);
            g.fillRect(0, 0, 240, 320);
            g.drawImage(picture, (240 - picture->width) / 2, (320 - picture->height) / 2, TOP | LEFT);
        }
    }
    if (drawBar && loadWasSlow) {
        g.setColor(0xFFCC0000);
        g.fillRect(39, 298, ((loadStep * 163) >> 4) - 1, 9);
        g.setColor(0xFFFFFFFF);
        g.drawRect(38, 297, 163, 10);
    }
}

}  // namespace tn
