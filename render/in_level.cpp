// The in-level frame: the playfield in its order, and what sits on top of
// it: the challenge bar, the status bar, the grapple icon and the message box.
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

int32_t iconStripWidth(const Image* strip) { return strip != nullptr ? strip->width : 0; }
int32_t iconHeight(const Image* strip) { return strip != nullptr ? strip->height / 12 : 0; }

}  // namespace

void Game::paintInLevel(Graphics& g) {
    answerStatusBarAsk(g);
    if (forceStep) return;  // the step that sets the room up has not run yet
    paintLevel(g);
    g.setClip(0, 21, screenWidth, 299);
    paintRoomObjects(g);
    g.setClip(0, 21, screenWidth, 299);
    for (int32_t s = enemySlotCount - 1; s >= 0; --s) {
        Enemy* e = enemies.at(s);
        if (e->type != -1) e->paintEnemy(*this, g, e->frameHint, cameraX, cameraY);
    }
    paintPlayer(g, cameraX, cameraY);
    for (int32_t k = 9; k >= 0; --k) {
        if (enemyShots.at(k)->type >= 0) enemyShots.at(k)->paintShot(*this, g);
        if (playerShots.at(k)->type >= 0) playerShots.at(k)->paintShot(*this, g);
    }
    if (currentLevel == 16) paintChallengeBar(g);
    if (hudDirty) paintStatusBar(g);
    if (grappleCoolingDown) paintGrappleIcon(g);
    if (messageOpen) {
        const int32_t d = (screenWidth - 240) / 2;
        g.translate(d, 0);
        paintMessageBox(g);
        g.translate(-d, 0);
        // The box asks for the bar again. Only the pages that reach over it
        // need that; for the others the next frame looks whether it must.
        if (messageBoxMayCoverStatusBar()) {
            hudDirty = true;
        } else {
            statusBarAsked = true;
        }
    }
}

void Game::answerStatusBarAsk(const Graphics& g) {
    // Another painter in between may have drawn over the bar.
    const bool follows = lastInLevelFrame == paintedFrames - 1;
    lastInLevelFrame = paintedFrames;
    if (!statusBarAsked) return;
    statusBarAsked = false;
    // Drawn again, the bar would come out as it stands unless what it shows
    // changed, or it was drawn into another framebuffer or covered since.
    const PaintState::StatusBarShown now = statusBarNow(g);
    if (!follows || now.framebuffer == nullptr || !(now == statusShown)) hudDirty = true;
}

PaintState::StatusBarShown Game::statusBarNow(const Graphics& g) const {
    PaintState::StatusBarShown s;
    s.framebuffer = g.pixels.data();
    s.width = screenWidth;
    s.health = health;
    s.weapon = currentWeapon;
    // An index the bar could not show leaves it unknown: the draw reports it.
    const bool shown = currentWeapon != 0 && currentWeapon != 6;
    if (shown && (currentWeapon < 0 || currentWeapon >= ammo.length)) return {};
    s.ammo = shown ? ammo.at(currentWeapon) : 0;
    s.bolts = bolts;
    s.bar = statusBarImage;
    s.icons = iconStrip;
    s.font = whiteFont.raw();
    return s;
}

void Game::paintChallengeBar(Graphics& g) {
    g.setClip(0, 0, canvasWidth, canvasHeight);
    g.setColor(0xFF000000);
    g.fillRect(0, 299, screenWidth, 21);
    setFont(redFont);
    // Faithful: the counter is arenaCount, the arena's live enemies counted by the world step.
    if (arenaCount != lastArenaShown || arenaText.isNull()) {
        lastArenaShown = arenaCount;
        arenaText = String::valueOf(arenaCount) + getText(332);
    }
    drawString(g, arenaText, screenCentreX, 302, TOP | HCENTER);
}

void Game::paintStatusBar(Graphics& g) {
    statusShown = {};  // until it is drawn in full
    const int32_t d = (screenWidth - 240) / 2;
    g.translate(d, 0);
    setFont(whiteFont);
    g.setClip(-d, 0, screenWidth, 21);
    g.setColor(0xFF000000);
    g.fillRect(-d, 0, screenWidth, 21);
    if (health < 0) health = 0;
    g.drawImage(statusBarImage, 0, 0, 0);
    g.setColor(0xFFFFFFFF);
    const int32_t w = iconStripWidth(iconStrip);
    const int32_t h = iconHeight(iconStrip);

    if (currentWeapon != 0 && currentWeapon != 6) {
        const int32_t shown = ammo.at(currentWeapon);
        if (shown != lastAmmoShown || ammoText.isNull()) {
            lastAmmoShown = shown;
            ammoText = String::valueOf(shown);
        }
        drawString(g, ammoText, w + 9, 4, 0);
    }
    if (bolts != lastBoltsShown || boltsText.isNull()) {
        lastBoltsShown = bolts;
        boltsText = String::valueOf(bolts);
    }
    drawString(g, boltsText, 214, 4, TOP | RIGHT);

    // Lost health points cover the bar's health cells, two rows of ten.
    g.setColor(0xFFA51300);
    const int32_t k = h >> 1;
    for (int32_t i = 0; i <= 19 - health; ++i) g.fillRect(k * (i / 2) + 83, (i & 1) * k + 5, k, k);

    if (currentWeapon != 0) {
        g.setClip(3, 4, w, h);
        g.drawImage(iconStrip, 3, 4 - h * (currentWeapon - 1), 0);
    }
    g.translate(-d, 0);
    hudDirty = false;
    statusShown = statusBarNow(g);
}

void Game::paintGrappleIcon(Graphics& g) {
    const int32_t w = iconStripWidth(iconStrip);
    const int32_t h = iconHeight(iconStrip);
    const int32_t x = (screenWidth - w) / 2;
    // The icon just below the status bar: the strip drawn so that its eighth
    // icon lands in the clip.
    g.setClip(x, 21, w, h);
    g.drawImage(iconStrip, x, 21 - 7 * h, 0);
}

void Game::paintMessageBox(Graphics& g) {
    // Fix: a page whose painting throws reads as drawn to its end, so that select still closes it.
    messageNextStart = -1;
    paintMessageFrame(g);
    messageNextStart = paintMessageText(g, messagePageStart);
}

}  // namespace tn
