// Screen flow, input, screen geometry and the random generator: the
// process-wide fields that the tick, the menus and the paint side share. One
// of the bases of the single Game object (Game derives from every state
// struct).
#pragma once

#include <cstdint>

#include "game/game_random.h"
#include "runtime/image.h"
#include "runtime/java_types.h"

namespace tn {

struct FlowState {
    int32_t gameState = 0;    // screen state; the MIDlet sets 99 when it is created
    int32_t returnState = 0;  // resumed after the pause menu or the game-saved notice
    int32_t menuCursor = 0;
    int32_t menuChoice = 0;  // the item being confirmed, the chosen challenge or slot
    int32_t menuPage = 0;    // 0..2: challenge list and galaxy map
    int32_t menuKey = 0;     // key code of this step
    int32_t stepKey = 0;     // key code derived again at the end of a step
    bool leftHeld = false;
    bool rightHeld = false;
    bool upPressed = false;
    bool downPressed = false;
    bool fireHeld = false;
    // Keys that confirmed the screen the level came back from: the level
    // ignores them until they are released (key bits).
    int32_t keysHeldOver = 0;
    // Milliseconds before the screen on show takes keys (the finale's pages).
    int32_t screenKeyWait = 0;
    int32_t frameMillis = 0;      // milliseconds the host passed to this tick
    int32_t stepAccumulator = 0;  // milliseconds gathered towards the next 40 ms step
    bool forceStep = false;       // the next tick steps at once
    int32_t loadStep = 0;         // next loading step, 0..16 (17 when all are done)
    int32_t loadingTimer = 0;     // milliseconds left on the current loading picture
    const Image* loadingImage = nullptr;
    int64_t loadStartTime = 0;
    bool loadWasSlow = false;  // step 1 ran more than 500 ms after loading began
    bool loadingDone = false;
    bool hudDirty = false;        // the status bar must be redrawn
    bool snapshotValid = false;   // this tick's previous-step snapshot was taken
    int32_t levelTime = 0;        // ms played in the current level
    int32_t playTime = 0;         // ms played since the game was started
    int32_t animClock = 0;        // ms, wraps past 10000
    bool pausedBySystem = false;  // the pause menu was opened by a focus loss
    GameRandom random;

    // Screen and camera.
    int32_t screenWidth = 240;  // the host keeps it up to date
    int32_t screenCentreX = 0;  // 120, or screenWidth / 2 while the playfield is wide
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    int32_t cameraMinX = 0;
    int32_t cameraMinY = 0;
    int32_t actorHeight = 0;  // top + height of the player's first frame
};

}  // namespace tn
