// The player's rides: the grapple (scan, hook flight, pull and swing), the
// zipline (catch and ride) and the wall hop.
#include <algorithm>
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// Moves the player by hook, line or wall, with positions in 1/256 pixel and y growing downward.
// grappleScan() hands a found point to startGrapple(); while grapplePhase is 0 or more,
// grappleStep() takes the place of normal movement, until the pull or swingStep() makes the phase
// negative. catchZipline() tests a falling player and fixes the speeds and end that ziplineRide()
// uses afterwards. All of them share jumpPhase and the two intents with normal movement, which
// carries on from whatever they leave there.
int32_t wholePixels(int32_t v) { return v & ~0xFF; }

bool within(int32_t a, int32_t b, int32_t limit) { return std::abs(wholePixels(a) - wholePixels(b)) <= limit; }

}  // namespace

// The wall is looked for one row below playerRow, and the player must face it close to the cell's
// edge. Only the first hop stores ledgeHopX: off a left wall at pixel 100 it becomes 120, and
// inLevelKeys() then ignores Left below pixel 148 while playerVX is positive, so a held key cannot
// cancel the hop.
bool Game::wallHop() {
    const int32_t px = playerPixelX();
    const int32_t col = px / cellWidth;
    if (!passable(col - 1, playerRow + 1) && (px - 8) % cellWidth < 8 && !facingRight) {
        if (!ledgeHop) {
            ledgeHop = true;
            ledgeHopX = px + 20;
        }
        playerVX = 3200;
        facingRight = true;
    } else if (!passable(col + 1, playerRow + 1) && (px + 8) % cellWidth >= 50 && facingRight) {
        if (!ledgeHop) {
            ledgeHop = true;
            ledgeHopX = px - 20;
        }
        playerVX = -3200;
        facingRight = false;
    } else {
        return false;
    }
    // Landing together with jumpPhase 0 is the pair moveAndFall() tests for its take-off; an
    // ordinary landing leaves jumpPhase at -1.
    jumpPhase = 0;
    setAction(action::Landing);
    moveIntent = heldIntent = 0;
    return true;
}

// Tries the nearest column first and goes upward from the player's row in each, so a near point
// wins over a lower one further off.
void Game::grappleScan() {
    const int32_t dir = facingRight ? 1 : -1;
    int32_t a = facingRight ? playerColumnAhead() : playerColumnBehind();
    const int32_t within = playerPixelX() % cellWidth;
    // Beyond the middle of the cell the scan starts a column further on: facing right at 30 pixels
    // into the cell, it covers a + 1 to a + 3 of the old a.
    if (facingRight && within > 28) a += 1;
    if (!facingRight && within < 28) a -= 1;
    for (int32_t n = 0; n < 3; ++n) {
        const int32_t c = a + dir * n;
        for (int32_t r = playerRow; r >= playerRow - 3 && r >= 0; --r) {
            const int32_t k = cellCode(c, r);
            if (mapcode::isGrapplePoint(k)) {
                startGrapple(c, r, k);
                return;
            }
        }
    }
}

void Game::startGrapple(int32_t c, int32_t r, int32_t k) {
    grappleTargetX = c * 0x3900 + (facingRight ? 5888 : 8448);
    grappleTargetY = r * rowHeight88 + 4352;
    grappleHookX = wholePixels(playerX) + 1280 - (facingRight ? 0 : 2560);
    grappleHookY = playerY + 2048;
    // An eighth of the way per step. The shift rounds down, so a height of -1001 gives steps of
    // -126 and eight of them go 7 too far, which the clamp in grappleStep() absorbs.
    grappleStepX = (grappleTargetX - grappleHookX) >> 3;
    grappleStepY = (grappleTargetY - grappleHookY) >> 3;
    // Only a point above the hook's start is accepted; otherwise phase and action stay as they
    // were and no flight begins.
    if (grappleTargetY >= grappleHookY) return;
    grappleTargetCode = k;
    grapplePhase = 0;
    setAction(action::Grappling);
}

void Game::grappleStep() {
    switch (grapplePhase) {
        case 0: {  // the hook flies
            // The player goes on falling during the flight, but gains 128 per step where
            // verticalMotion() gives 512.
            const int32_t g = groundBelow(1);
            playerVY -= 128;
            playerY -= playerVY;
            playerRow = playerPixelY() / cellHeight;
            if (playerPixelY() >= g) playerY = g * 256;
            grappleHookX += grappleStepX;
            // Fix: the hook stops at the target height; a step past it (heights not 8 apart) would fly on forever.
            grappleHookY = std::max(grappleHookY + grappleStepY, grappleTargetY);
            if (grappleHookY >= grappleTargetY && within(grappleHookX, grappleTargetX, 1280) &&
                within(grappleHookY, grappleTargetY, 1280)) {
                if (grappleTargetCode == mapcode::GrapplePull) {
                    grapplePhase = 1;
                } else if (jumpPhase == -1) {
                    grapplePhase = 2;
                    playerVY = 1140;
                } else {
                    grapplePhase = 3;
                }
                // From here the step fields serve the player, not the hook: an eighth of the way
                // to a spot 11 pixels short of the point and 5 above it. Phase 1 is their only
                // user.
                grappleStepX = (grappleTargetX + (facingRight ? -2816 : 2816) - wholePixels(playerX)) / 8;
                grappleStepY = (grappleTargetY - wholePixels(playerY) - 1280) / 8;
            }
            break;
        }
        case 1: {  // pulled up to the point
            playerX += grappleStepX;
            playerY += grappleStepY;
            playerVY = 0;
            playerRow = playerPixelY() / cellHeight;
            // Fix: the pull ends within 1280 of its aim beside and above the point, 11 pixels off which it never would.
            const int32_t aimX = grappleTargetX + (facingRight ? -2816 : 2816);
            const int32_t aimY = grappleTargetY - 1280;
            if (wholePixels(playerY) <= grappleTargetY && within(playerX, aimX, 1280) && within(playerY, aimY, 1280)) {
                setAction(action::Falling);
                // inLevelKeys() scans for a point only in phase -1; with -2 the Up key goes to the
                // wall hop.
                grapplePhase = -2;
                grappleCooldown = 0;
                grappleCoolingDown = false;
            }
            break;
        }
        case 2:
            // A small hop off the ground before the swing: 1140 falls by 128 to -12 in nine steps,
            // about 17 pixels up in total.
            playerVY -= 128;
            playerY -= playerVY;
            if (playerVY < 0) grapplePhase = 3;
            break;
        case 3: {
            playerVX = playerVY = 0;
            const int32_t dx = (grappleTargetX >> 8) - playerPixelX();
            const int32_t dy = (grappleTargetY >> 8) - playerPixelY();
            // The limit is a squared distance, about 102 pixels. The speeds below cover a
            // sixteenth of the way per step, and phase 4 adds playerVY to playerY, so here
            // positive means down.
            if (dx * dx + dy * dy >= 10475) {
                playerVY = dy * 16;
                playerVX = dx * 16;
                grapplePhase = 4;
            } else {
                grapplePhase = 5;
            }
            break;
        }
        case 4:  // pulled in
            if ((grappleTargetX >> 8) + (grappleTargetY >> 8) - playerPixelX() - playerPixelY() < 5238) {
                grapplePhase = 5;
                playerVX = playerVY = 0;
            } else {
                playerX += playerVX;
                playerY += playerVY;
                playerRow = playerPixelY() / cellHeight;
            }
            break;
        case 5:
            swingStep();
            break;
        default:
            break;
    }
    // The Up press that fired the hook may still be in moveIntent and would become a jump after
    // release.
    moveIntent = heldIntent = 0;
}

// One step along the arc. l is the height below the point over the sideways offset, in 1/256: 64
// over -79 gives -207, which moves 2036 forward and 1222 up. The steeper the rope, the flatter the
// step.
void Game::swingStep() {
    const int32_t ahead = (grappleTargetX >> 8) - playerPixelX();
    const int32_t d = (facingRight ? -ahead : ahead) - 9;
    int32_t l = 2000;
    int32_t sx = 2880;
    int32_t sy = 0;
    if (d != 0) {
        l = javaDiv((playerPixelY() - (grappleTargetY >> 8) + 5) * 256, d);  // d is not 0; it may be -1
        if (l >= -1945 && l <= 1945) {
            if (l >= 617) {
                sx = 2781, sy = 447;
            } else if (l >= 334) {
                sx = 2494, sy = 864;
            } else if (l >= -9) {
                sx = 2036, sy = 1222;
            } else if (l >= -333) {
                sx = 2036, sy = -1222;
            } else if (l >= -616) {
                sx = 2494, sy = -864;
            } else {
                sx = 2781, sy = -447;
            }
        }
    }
    playerX += facingRight ? sx : -sx;
    playerY += sy;
    playerVY = 447;
    playerRow = playerPixelY() / cellHeight;
    // Also true for the starting value 2000, so a player with d at 0 moves level and lets go.
    if (l > -150) {
        setAction(action::Jumping);
        grapplePhase = -1;
        grappleCooldown = 15;
    }
}

void Game::catchZipline() {
    const int32_t px = playerPixelX();
    for (int32_t i = 3; i >= 0; --i) {
        const int32_t sx = ziplineStartX.at(i);
        const int32_t ex = ziplineEndX.at(i);
        // Fix: a line is caught only with both ends placed; a lone start has no run to divide by.
        if (sx == -1 || ex == -1) continue;
        if (!((sx < px && px < ex) || (ex < px && px < sx))) continue;
        const int32_t run = ziplineRun.at(i);
        const int32_t rise = ziplineRise.at(i);
        const int32_t line = javaDiv(px * rise, run) + ziplineBase.at(i);
        // The body's middle must be nearer to the line than the distance fallen per step, so a
        // fast fall cannot jump over it. This needs a negative playerVY, which moveAndFall()
        // checks before calling.
        if (std::abs(line - (actorHeight & ~1) * 128 - wholePixels(playerY)) >= -playerVY) continue;
        jumpPhase = -1;
        playerY = line - actorHeight * 256;
        playerRow = playerPixelY() / cellHeight;
        setAction(action::Zipline);
        facingRight = run > 0;
        playerVX = playerVY = 0;
        // f is the number of steps at 8 pixels each: ends 400 pixels apart give 50, and a run of
        // 400 then gives a speed of 2048.
        const int32_t f = std::abs(sx - ex) * 256 / 2048;
        ziplineVX = run * 256 / f;
        ziplineVY = rise / f;
        ziplineRideEndY = ziplineEndY.at(i);
        ziplineRideEndX = ex;
        return;
    }
}

void Game::ziplineRide() {
    if (moveIntent == menukey::Up) {
        setAction(action::Jumping);
        playerVY = 4864;
        // Replacing Up with the ride's direction carries the jump forward and keeps jumpRequest()
        // from spending the same press on a second jump.
        moveIntent = facingRight ? menukey::Right : menukey::Left;
        playerVX = 0;
        jumpPhase = 0;
        if (heldIntent == menukey::Up) heldIntent = 0;
        return;
    }
    playerX += ziplineVX;
    playerY += ziplineVY;
    playerRow = (playerY / cellHeight) >> 8;
    // Fix: a level ride also ends past the end x, never reaching a lower end y; else it takes the rider through walls.
    const bool pastEnd = ziplineVX > 0 ? playerPixelX() > ziplineRideEndX : playerPixelX() < ziplineRideEndX;
    if (playerPixelY() + actorHeight > ziplineRideEndY || (ziplineVY == 0 && pastEnd)) {
        setAction(action::Falling);
        playerVX = 0;
        moveIntent = heldIntent = 0;
    }
}

}  // namespace tn
