// The game tick: at most one 40 ms game step per host tick, the loading
// screens, the front end on its own clock, the stepped states and the world
// step of a played room, the camera, and the lifecycle events.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/keys.h"
#include "runtime/game_clock.h"

namespace tn {

namespace {

// Cleared bits among bits 29..0 of a bit set: the collectibles found.
int32_t clearedBitsBelow30(int32_t bits, int32_t highest) {
    int32_t count = 0;
    for (int32_t b = highest; b >= 0; --b) {
        if ((bits & shl(1, b)) == 0) ++count;
    }
    return count;
}

}  // namespace

// One host tick. The snapshot is captured first, so previousSnapshot holds the state from before
// this tick's changes. gameState then picks exactly one of the three update paths, and the loading
// test relies on the loading states being numbered in one unbroken run.
void Game::update() {
    snapshotValid = captureSnapshot(previousSnapshot);
    frameMillis = tickMillis;
    if (gameState >= screen::LoadingStart && gameState <= screen::LoadingDone) {
        updateLoading();
    } else if (gameState == screen::FrontEnd) {
        updateFrontEnd();
    } else {
        updateStepped();
    }
    animClock += frameMillis;
    // The clock restarts at 0 instead of keeping the excess, so a reader must not expect an even
    // modulo cycle.
    if (animClock > 10000) animClock = 0;
}

// LoadingStart sets up the timer, the first picture and the step counter. The picture states then
// share one case, and a picture gives way only when its 2000 ms are over and loadStep has passed
// 16. Adding 1 to gameState moves to the next picture and finally to LoadingFinish, so these
// states must stay consecutive.
void Game::updateLoading() {
    switch (gameState) {
        case screen::LoadingStart:
            gameState = screen::LoadingPicture0;
            loadingTimer = 2000;
            loadStartTime = currentTimeMillis();
            loadingImage = createImage(loadingPictures.at(0));
            loadStep = 0;
            readGameData();
            break;
        case screen::LoadingPicture0:
        case screen::LoadingPicture1:
        case screen::LoadingPicture2:
            repaintRequested = true;
            loadingTimer -= frameMillis;
            tickKeys();
            // The key only removes the remaining wait. While loadStep is 16 or less the branch
            // below goes on loading, so nothing can be skipped before it is ready.
            if (pressedKeys != 0) loadingTimer = 0;
            if (loadingTimer > 0 || loadStep <= 16) {
                // One loading step per tick; a key only ends the picture's wait.
                if (loadStep <= 16) loadingStep();
            } else {
                gameState += 1;
                loadingTimer = 2000;
                // The third picture is never loaded: the screen keeps the one drawn last.
                if (gameState == screen::LoadingPicture1) loadingImage = createImage(loadingPictures.at(1));
            }
            break;
        case screen::LoadingFinish:
            repaintRequested = true;
            gameState = screen::LoadingDone;
            break;
        case screen::LoadingDone:
            gameState = screen::FrontEnd;
            loadingDone = true;
            resyncTiming();
            openFrontScreen(1);
            loadedTileset = 3;
            playSound(3);
            loadingImage = nullptr;
            break;
        default:
            break;
    }
}

// The blink runs on raw frame time at every tick, while keys and screens move only when a step is
// due. updateStepped clears titleScenePlaced, so the walkers are placed afresh on each return from
// another state.
void Game::updateFrontEnd() {
    frontBlinkTimer += frameMillis;
    if (frontBlinkTimer > 4000) {
        frontBlink = frontBlink == 0 ? 1 : 0;
        frontBlinkTimer = 0;
    }
    stepAccumulator += frameMillis;
    if (stepAccumulator > stepMillis) {
        // Only one step's worth is taken: a long frame is made up by the next ones.
        stepAccumulator -= stepMillis;
        tickKeys();
        if (frontDelay > 0) {
            // The delay falls by a whole step at a time. With 40 ms steps, 100 goes to 60, 20 and
            // -20, so three steps pass without frontEndStep or frontEndKeys. Keys are still polled
            // meanwhile, which keeps the key state current.
            frontDelay -= stepMillis;
        } else {
            menuKey = menuKeyFor(pressedKeys);
            if (!titleScenePlaced) {
                placeTitleScene();
                titleScenePlaced = true;
            }
            frontEndStep();
            frontEndKeys();
        }
        endOfStepKeys();
    }
    // The first tick after leaving the front end steps at once.
    forceStep = true;
}

void Game::updateStepped() {
    titleScenePlaced = false;
    stepAccumulator += frameMillis;
    if (stepAccumulator <= stepMillis && !forceStep) return;
    forceStep = false;
    // However long the frame was, one step is made; the remainder is kept.
    if (stepAccumulator >= stepMillis) stepAccumulator %= stepMillis;

    tickKeys();
    dropKeysOfOtherScreens();
    latchDirectionFlags();
    menuKey = menuKeyFor(pressedKeys);
    const bool levelHadKeys = levelTakesKeys();
    const bool messageWasOpen = messageOpen;
    const int32_t stateBefore = gameState;
    const int32_t messageBefore = messageId;
    stateKeys();
    holdOverConfirmingKeys(levelHadKeys);
    if (gameState == screen::Playing) autoFire();
    if (gameState == screen::Vendor && (newDestination & 0x80000) != 0) {
        destinations |= 3;
        newDestination = 2;
    }
    if (gameState != screen::Playing) menuAnimCounter = menuAnimCounter > 12 ? 0 : menuAnimCounter + 1;
    if (gameState == screen::NewGameReady) gameState = screen::Playing;
    if (gameState == screen::Ending) {
        const int32_t old = endingTimer;
        endingTimer += 1;
        if (old == 14) {
            endingTimer = 80;
        } else if (endingTimer > 82) {
            endingTimer = 80;
            endingFrame += endingFrame < 15 ? 1 : -1;
        }
    } else {
        endingTimer = 0;
    }
    if (gameState == screen::Vendor || gameState == screen::VendorConfirm) playerStep(true);
    if (gameState == screen::ChallengeList || gameState == screen::GalaxyMap) levelTime = 0;
    if (gameState == screen::Playing && !messageOpen) worldStep();
    endOfStepKeys();
    settleScreenKeys(messageWasOpen, stateBefore, messageBefore);
}

bool Game::levelTakesKeys() const {
    return (gameState == screen::Playing || gameState == screen::NewGameReady) && !messageOpen;
}

void Game::dropKeysOfOtherScreens() {
    // A fresh press of a held-over key is the level's again; a released one
    // is done with.
    keysHeldOver &= ~pressedKeys;
    pressedKeys &= ~keysHeldOver;
    downKeys &= ~keysHeldOver;
    keysHeldOver &= pendingHeld;
    if (screenKeyWait > 0) {
        screenKeyWait -= stepMillis;
        pressedKeys = 0;
        stepKey = 0;
    }
}

void Game::holdOverConfirmingKeys(bool levelHadKeys) {
    // Fix: Enter and Space confirm and fire: a press that leaves a screen stays with it until released (not moves).
    if (!levelHadKeys && levelTakesKeys()) {
        constexpr int32_t directions = keymask::Left | keymask::Right | keymask::Up | keymask::Down;
        keysHeldOver |= (pressedKeys | downKeys) & ~directions;
        pressedKeys &= ~keysHeldOver;
        downKeys &= ~keysHeldOver;
        latchDirectionFlags();
    }
}

void Game::settleScreenKeys(bool messageWasOpen, int32_t stateBefore, int32_t messageBefore) {
    // Fix: a message opened here takes no key of this step and the finale's screens wait; held fire skipped the story.
    if (messageOpen && !messageWasOpen) stepKey = 0;
    const bool finalePage = messageOpen && messageId >= messageStartIds.at(17) && messageId <= lastMessagePage(17) &&
                            (!messageWasOpen || messageId != messageBefore);
    const bool finaleScreen =
        gameState != stateBefore && (gameState == screen::Ending || gameState == screen::AfterEnding);
    if (finalePage || finaleScreen) {
        screenKeyWait = finaleKeyWaitMillis;
        stepKey = 0;
    }
}

// messageKeys gets stepKey, which endOfStepKeys set at the end of a step, while inLevelKeys gets
// the menuKey worked out in this one.
void Game::stateKeys() {
    switch (gameState) {
        case screen::Playing:
            if (messageOpen) {
                messageKeys(stepKey);
            } else {
                inLevelKeys(menuKey);
            }
            break;
        case screen::Reserved16:
        case screen::NewGameReady:
        case screen::Reserved24:
            break;  // these in-level states ignore keys
        case screen::Results:
            resultsKeys();
            break;
        default:
            menuKeys();
            break;
    }
}

// A low part of 0 means idle. Otherwise it counts up each step until it reaches the weapon's
// fireDelay. If the latch is still set, a shot is tried and the count restarts at 1, so a delay of
// 5 fires every fifth step. If fire was released, the count runs out and goes idle without a shot.
// Delays must stay below 64 to fit in six bits.
void Game::autoFire() {
    const int32_t low = fireRepeat & 0x3F;
    if (low == 0) return;
    fireRepeat += 1;
    if (low < fireDelay.at(currentWeapon)) return;
    if ((fireRepeat & 0x80) != 0) {
        fireRepeat = 0x81;
        if (fireWeapon()) levelShots += 1;
    } else {
        fireRepeat = 0;
    }
}

void Game::endOfStepKeys() {
    stepKey = stepKeyFor(pressedKeys);
    if ((downKeys & keymask::Fire) == 0) {
        // Only the latch is dropped. The count stays, so autoFire still finishes the current
        // delay.
        fireRepeat &= ~0x80;
        if (playerAction == action::Shooting) endShootingAction();
    }
    if ((downKeys & (keymask::Left | keymask::Right)) == 0) {
        moveIntent = 0;
        heldIntent = 0;
    }
}

void Game::worldStep() {
    levelTime += frameMillis;
    playTime += frameMillis;
    playerColumn = (playerX / cellWidth) >> 8;

    pickupsFall();
    crateStep();
    platformStep();

    // Whether the player's body touches the spot of a cell. A spot's box is
    // pickupHeight wide and pickupWidth high, as the game has always measured it.
    auto touchesSpot = [this](int32_t column, int32_t row) {
        return boxesOverlap(playerPixelX() - bodyLeft, playerPixelY() + bodyTop - 12, bodyWidth, bodyHeight,
                            column * cellWidth, row * cellHeight, pickupHeight, pickupWidth);
    };

    // The story spot of the opening levels.
    if (storySpotColumn != -1 && touchesSpot(storySpotColumn, storySpotRow)) {
        storySpotColumn = -1;
        storySpotRow = -1;
        storySpotArmed = false;
        messageChained = true;
        // Faithful: 34 is the trigger number; its pages start at text messageStartIds[34] (text 34 is a menu label).
        messagePagesLeft = messagePageCounts.at(34);
        openMessage(messageStartIds.at(34));
    }

    playerStep(false);
    if (graceSteps > 0) {
        graceSteps -= 1;
    } else {
        enemyShotsHitPlayer();
    }
    updateCamera();

    // The hidden collectible of the level.
    if (secretColumn != -1 && touchesSpot(secretColumn, secretRow)) {
        secretItems &= ~shl(1, currentLevel);
        secretColumn = -1;
        secretRow = -1;
        const int32_t found = clearedBitsBelow30(secretItems, secretBitCount / 2 - 1);
        messageChained = false;
        // Fix: the collectible's message is one page, whatever an earlier message left in the count.
        messagePagesLeft = 1;
        if (found >= secretsForReward && (weaponsOwned & 0x80) == 0) {
            openMessage(77);
            weaponsOwned |= 0x80;
        } else {
            openMessage(found == 1 ? 79 : 255);
        }
        levelSecrets += 1;
    }

    for (int32_t i = 9; i >= 0; --i) {
        playerShots.at(i)->shotStep(*this, false);
        enemyShots.at(i)->shotStep(*this, true);
        if (playerShots.at(i)->inUse()) shotsHitCrates(i);
        if (enemyShots.at(i)->inUse()) enemyShotHitsCrates(i);
    }

    arenaCount = 0;
    for (int32_t s = enemySlotCount - 1; s >= 0; --s) {
        Enemy* e = enemies.at(s);
        if (e->type == enemytype::None) continue;
        if (e->action != enemyaction::Dying && playerAction != action::Dying) shotsHitEnemy(s);
        e->enemyStep(*this);
        e->enemyAnimStep(*this);
        if (currentLevel == 16 && e->type != enemytype::Critter) arenaCount += 1;
    }

    if (challengeActive) challengeRules();
}

// cameraX is what is added to a room x to get a screen x, so it is zero or negative. On a 240
// pixel screen a player at 500 facing right gives the target -443 and stands at 57; facing left he
// stands at 183, with the longer view ahead of him.
void Game::updateCamera() {
    const int32_t px = playerPixelX();
    const int32_t py = playerPixelY();
    int32_t target;
    if (ledgeHop) {
        target = screenCentreX - ledgeHopX;
        if (std::abs(px - ledgeHopX) > 28 || py == groundBelow(0)) ledgeHop = false;
    } else {
        target = ((screenWidth - 240) >> 1) - px + (facingRight ? 57 : 183);
    }
    const int32_t k = grappleCoolingDown ? 276 : 200;
    // Half the distance is covered each step. The shift rounds down, so a remaining distance of 1
    // adds 0 and the camera rests there.
    cameraY += (k - py - cameraY) >> 1;
    if (cameraX < target) {
        cameraX = cameraX + 10 < target ? cameraX + 10 : target;
    } else if (cameraX > target) {
        cameraX = cameraX - 10 > target ? cameraX - 10 : target;
    }
    if (cameraX > 0) cameraX = 0;
    // A room is 28 columns of 57 pixels, 1596 in all, so this keeps the view from passing its
    // right edge. The clamps must precede the scroll values below.
    if (cameraX < screenWidth - 1596) cameraX = screenWidth - 1596;
    if (cameraY > 0) cameraY = 0;
    if (cameraY < -364) cameraY = -364;
    tileLayer.scrollX = -cameraX;
    tileLayer.scrollY = 21 - cameraY;
}

void Game::placeTitleScene() {
    // Four walkers, set out of step with each other.
    static constexpr int32_t headStart[3] = {258, 470, 84};
    for (int32_t s = 0; s <= 3; ++s) {
        enemies.at(s)->type = enemytype::Brawler;
        startAnimation(s, 1024, 1);
    }
    // The fourth walker gets no head start. Slots 0 to 3 belong to the same enemy array that
    // levels use.
    for (int32_t s = 0; s <= 2; ++s) advanceAnimation(s, headStart[s]);
}

void Game::onEvent(int32_t code) {
    switch (code) {
        case 1:
            if (!(gameState == screen::FrontEnd && frontScreen == 15)) stopAllSounds();
            if (isInLevelSet(gameState)) {
                // The old state must be saved before gameState is overwritten.
                returnState = gameState;
                gameState = screen::PauseMenu;
                pausedBySystem = true;
            }
            jumpPhase = -1;
            playerVY = 0;
            moveIntent = 0;
            heldIntent = 0;
            // Keys and intents are dropped so that a key held when the event came does not go on
            // acting afterwards.
            resetKeys();
            break;
        case 2:
            repaintRequested = true;
            if (gameState == screen::FrontEnd) playSound(3);
            break;
        case 3:
            releaseSounds();
            break;
        default:
            break;
    }
    Engine::onEvent(code);
}

void Game::midletStart() {
    if (loadingDone) {
        // A level paused by event 1 stays in its pause menu; from other states the game returns to
        // the front end. Before loading has finished, the loading sequence starts over.
        if (gameState != screen::PauseMenu) gameState = screen::FrontEnd;
        menuCursor = 0;
        repaintRequested = true;
    } else {
        gameState = screen::LoadingStart;
    }
}

void Game::goToFrontEnd() {
    gameState = screen::FrontEnd;
    playSound(3);
    menuCursor = 0;
    repaintRequested = true;
}

}  // namespace tn
