// The player: position and speeds (8.8), movement phases, health, the
// grapple and the hit boxes read from the body file.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct PlayerState {
    int32_t playerX = 0;  // 8.8, feet, room pixels
    int32_t playerY = 0;
    int32_t playerRow = 0;
    int32_t playerColumn = 0;  // (pixel x) / 57
    int32_t landingRow = 0;
    int32_t playerVX = 0;  // 8.8
    int32_t playerVY = 0;  // 8.8, positive upwards
    bool facingRight = false;
    int32_t runSpeed = 0;
    int32_t maxFallSpeed = 0;
    int32_t jumpPhase = 0;  // -2 unset, -1 ground, 0 jump, 1 double jump, 2 gliding
    int32_t jumpLock = 0;
    int32_t playerAction = 0;  // also the player's animation number
    int32_t playerAnimSlot = 20;
    int32_t moveIntent = 0;  // 0 none, 1 jump, 2 left, 5 right, 8 fire
    int32_t heldIntent = 0;
    int32_t attackFrame = 0;
    int32_t health = 0;  // 0..20
    int32_t bolts = 0;   // 0..999999
    int32_t graceSteps = 0;
    int32_t hurtSteps = 0;
    bool onPlatform = false;
    int32_t platformCarry = 0;  // pixels per step: -2, 0, 2
    int32_t grapplePhase = 0;   // -2 none, -1 just released, 0..5
    int32_t grappleCooldown = 0;
    // Grapple geometry, 8.8.
    int32_t grappleTargetX = 0;
    int32_t grappleTargetY = 0;
    int32_t grappleHookX = 0;
    int32_t grappleHookY = 0;
    int32_t grappleStepX = 0;
    int32_t grappleStepY = 0;
    int32_t grappleTargetCode = 0;
    bool ledgeHop = false;
    int32_t ledgeHopX = 0;  // pixels
    bool atShip = false;
    bool roomExit = false;            // the player reached a room edge this step
    bool playerAnimRunning = false;   // false once the current animation has run out
    bool grappleCoolingDown = false;  // shows the grapple icon; the camera looks further down
    // The zipline ride: 8.8 speeds and the y (pixels) at which it ends.
    int32_t ziplineVX = 0;
    int32_t ziplineVY = 0;
    int32_t ziplineRideEndY = 0;  // the line's end y; ziplineEndY is the slot array
    int32_t ziplineRideEndX = 0;  // and its end x
    // Hit box (body file): x from pixel x - bodyLeft, y from pixel y + bodyTop - 12.
    int32_t bodyLeft = 0;
    int32_t bodyTop = 0;
    int32_t bodyWidth = 0;
    int32_t bodyHeight = 0;
    // Wrench swing boxes by attackFrame.
    Arr<int8_t> swingX;
    Arr<int8_t> swingY;
    Arr<int8_t> swingWidth;
    Arr<int8_t> swingHeight;
};

}  // namespace tn
