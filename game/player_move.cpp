// Player control and movement: the in-level keys, the player step with its
// walking, jumps, gravity, landing and stomping, the ground under the player
// and the contact with enemies.
#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/keys.h"
#include "game/map_codes.h"

namespace tn {

// Turns key flags into intents and intents into motion. latchDirectionFlags() sets the flags that
// inLevelKeys() reads to store moveIntent and heldIntent or start an attack; playerStep() then
// chooses between dying, grapple, zipline and moveAndFall(). jumpPhase ties the parts together: -1
// on the ground or a line, 0 in the air with the second jump left, 1 with it used, 2 gliding.
// playerVY is positive upward although playerY grows downward. setAction() calls startAnimation()
// even when the action is unchanged, so callers avoid repeating it where an animation must run on.
void Game::setAction(int32_t n) {
    playerAction = n;
    startAnimation(playerSpriteSlot, playerAnimationSet, n);
    // Fix: a new animation counts as running until the animation step finds it over; else a death could skip it.
    playerAnimRunning = true;
}

// Up and Down come from pressedKeys but Left, Right and Fire from downKeys, so the two groups can
// differ for the same key state.
void Game::latchDirectionFlags() {
    upPressed = (pressedKeys & keymask::Up) != 0;
    downPressed = (pressedKeys & keymask::Down) != 0;
    leftHeld = (downKeys & keymask::Left) != 0;
    rightHeld = (downKeys & keymask::Right) != 0;
    fireHeld = (downKeys & keymask::Fire) != 0;
}

void Game::inLevelKeys(int32_t key) {
    // Tested before the dying check, so the pause menu opens during a death too.
    if ((pressedKeys & 0x2C008010) != 0) {
        returnState = gameState;
        gameState = screen::PauseMenu;
        menuCursor = 0;
        return;
    }
    if (playerAction == action::Dying) {
        fireRepeat &= ~0x80;
        moveIntent = 0;
        heldIntent = 0;
        return;
    }

    const bool wrenchOwned = (weaponsOwned & 1) != 0;
    if (upPressed) {
        if (playerAction != action::Slam) {
            bool hopped = false;
            if (grapplePhase == -1) {
                // Phase -1 gives the grapple precedence; the wall hop is tried only off the
                // ground.
                grappleScan();
            } else if (jumpPhase >= 0) {
                hopped = wallHop();
            }
            // A hop has set jumpPhase to 0, so when key is menukey::Up, jumpRequest() takes this
            // intent as the second jump before moveAndFall() reaches its Landing test.
            if (jumpPhase <= 0 || hopped) moveIntent = key;
        }
    } else if (downPressed) {
        if (playerAction != action::Grappling) downKeyInLevel(wrenchOwned);
    } else if (leftHeld) {
        moveIntent = heldIntent = menukey::Left;
        if (ledgeHop && playerPixelX() < ledgeHopX + 28 && playerVX > 0) moveIntent = heldIntent = 0;
    } else if (rightHeld) {
        moveIntent = heldIntent = menukey::Right;
        if (ledgeHop && playerPixelX() > ledgeHopX - 28 && playerVX < 0) moveIntent = heldIntent = 0;
    }

    if (!fireHeld) {
        if ((pressedKeys & keybit::Star) != 0) {
            heldIntent = 0;
            if (wrenchOwned) {
                attackFrame = 0;
                wrenchHit();
            }
        } else if ((pressedKeys & INT32_MIN) == 0 && key != menukey::digit(7)) {
            // "#" is key bit 3; the ring opens only while fire is up.
            if ((pressedKeys & keybit::Pound) != 0) {
                gameState = screen::QuickSelect;
                menuCursor = 0;
            } else if ((leftHeld || rightHeld) && upPressed) {
                // Up hides the held side in the chain above, so the combination is handled here.
                runningJump();
            }
        }
        return;
    }
    fireKeys(wrenchOwned);
}

// The order of the cases matters: a glide is broken off first, a slam in the air comes next, and
// only a player on the ground, or one without the wrench, gets to the ship, platform and thin
// floor cases.
void Game::downKeyInLevel(bool wrenchOwned) {
    if (jumpPhase == 2) {
        setAction(action::Falling);
        playerVX = playerVY = 0;
        jumpPhase = 1;
        if (wrenchOwned) startSlam();
    } else if (wrenchOwned && jumpPhase != -1 && playerAction != action::Slam && playerAction != action::SlamStart) {
        startSlam();
    } else if (atShip) {
        graceSteps = 0;
        openMessage(358);
    } else if (onPlatform) {
        playerRow += 1;
        onPlatform = false;
        setAction(action::Jumping);
        jumpPhase = 0;
        // For 12 steps groundBelow() overlooks platforms and no zipline is caught; otherwise the
        // player would be put straight back on the platform just left.
        jumpLock = 12;
        if (wrenchOwned && playerAction != action::SlamStart) startSlam();
    } else {
        const int32_t px = playerPixelX();
        // Division rounds toward zero, so pixel -5 would count as column 0; the correction makes
        // it -1.
        const int32_t c = px / cellWidth - (px < 0 ? 1 : 0);
        const int32_t k = cellCode(c, playerRow + 1);
        if (mapcode::isThinFloor(k) && playerVY == 0 && playerAction != action::SlamStart &&
            playerAction != action::Slam) {
            setAction(action::Jumping);
            jumpPhase = 0;
            // 40 pixels below the top of the old row, so this must come before the row is raised.
            playerY = playerRow * rowHeight88 + 10240;
            playerRow += 1;
            if (wrenchOwned) startSlam();
        }
    }
}

// From the ground this is a first jump at 4864, from phase 0 a second one at 4096; later phases
// only change direction.
void Game::runningJump() {
    if (ledgeHop || playerAction == action::Slam || grapplePhase >= 0) return;
    if (playerAction != action::DoubleJump) setAction(action::Standing);
    if (jumpPhase < 0) {
        jumpPhase += 1;
        playerVY = 4864;
    } else if (jumpPhase == 0) {
        jumpPhase = 1;
        playerVY = 4096;
        setAction(action::DoubleJumpStart);
    }
    // Overwrites the Up that inLevelKeys() has just stored. Left there, it would make
    // jumpRequest() turn the same press into a second jump.
    moveIntent = leftHeld ? menukey::Left : menukey::Right;
}

void Game::startSlam() {
    heldIntent = 0;
    setAction(action::SlamStart);
    attackFrame = 1;
}

void Game::playerStep(bool menuMode) {
    if (menuMode) {
        animatePlayer();
        return;
    }
    // verticalMotion() shifts playerRow by one row at most per step, so the fall speed has to stay
    // bounded.
    if (playerVY < -maxFallSpeed) playerVY = -maxFallSpeed;
    if (playerAction == action::Dying) {
        fireRepeat &= ~0x80;
        moveIntent = heldIntent = 0;
        if (!playerAnimRunning) {
            respawn();
            return;
        }
    }
    // Excluding Dying starts the death once; afterwards the dying player still moves and falls
    // until the animation ends and respawn() is called.
    if (health < 1 && playerAction != action::Dying) {
        playSound(2);
        health = 0;
        setAction(action::Dying);
        return;
    }
    // A grapple replaces the whole step: no gravity, landing, pickups or room checks happen during
    // it.
    if (grapplePhase >= 0) {
        grappleStep();
        animatePlayer();
        return;
    }
    bool goOn;
    if (playerAction == action::Zipline) {
        ziplineRide();
        goOn = roomChecks();
    } else {
        goOn = moveAndFall();
    }
    if (goOn) animatePlayer();  // else a trigger's message ended the step
}

bool Game::moveAndFall() {
    if (playerAction == action::Slam) {
        moveIntent = heldIntent = 0;
        playerVX = 0;
        attackFrame = 1;
        wrenchHit();
    } else if (playerAction == action::Hurt) {
        hurtSteps += 1;
        // The seventh step ends the hurt state: on the ground the player stands, in the air the
        // fall restarts with the second jump available again.
        if (hurtSteps > 6) {
            if (jumpPhase == -1) {
                setAction(action::Standing);
            } else {
                playerVX = playerVY = 0;
                setAction(action::Falling);
                jumpPhase = 0;
            }
        } else {
            moveIntent = 0;
        }
    }

    // Speeds are settled before anything moves, and the ground is looked up after the sideways
    // move because it depends on the new column. verticalMotion() and land() get the same g and so
    // agree on where the ground is.
    horizontalControl();
    jumpRequest();
    bool takeOff = false;
    if (playerAction == action::Landing && jumpPhase >= 0) {
        // The second half of a wall hop.
        if (playerAnimRunning) {
            setAction(action::Jumping);
            playerVY = 4864;
        }
        takeOff = true;
    }
    if (!takeOff) {
        horizontalMotion();
        const int32_t g = groundBelow(0);
        verticalMotion(g);
        stomp();
        land(g);
    }

    if (playerAction != action::Dying) {
        pickupsAttract();
        if (jumpLock != 0) jumpLock -= 1;
        if (jumpLock == 0 && jumpPhase >= 0 && playerVY < 0) catchZipline();
    }
    return roomChecks();
}

void Game::horizontalControl() {
    const bool swing = playerAction == action::WrenchSwing;
    const bool right = moveIntent == menukey::Right || heldIntent == menukey::Right;
    const bool left = moveIntent == menukey::Left || heldIntent == menukey::Left;
    const bool walking = playerAction == action::Walking;
    if (right || (swing && facingRight)) {
        // Someone already walking that way is left alone, since moveSideways() would start the
        // walking animation again on each step.
        if (!(right && walking && facingRight)) moveSideways(true);
    } else if (left || (swing && !facingRight)) {
        if (!(left && walking && !facingRight)) moveSideways(false);
    } else {
        if (heldIntent == 0) {
            // Without a key a glide drifts on at 4 pixels per step, a player on the ground stops
            // at once, and one in the air loses 164 per step: a wall hop's 3200 is gone after 20
            // steps.
            if (jumpPhase == 2) {
                playerVX = facingRight ? 1024 : -1024;
            } else if (jumpPhase < 0) {
                playerVX = 0;
            } else if (playerVX > 164) {
                playerVX -= 164;
            } else if (playerVX < -164) {
                playerVX += 164;
            } else {
                playerVX = 0;
            }
        }
        if (playerAction == action::Walking) setAction(action::Standing);
    }
}

// The speeds are 8 pixels per step normally, 4 in a glide and 2 during a wrench swing. runSpeed
// keeps the value for the row choice in horizontalMotion().
void Game::moveSideways(bool toRight) {
    int32_t s = 2048;
    if (jumpPhase == 2) {
        s = 1024;
    } else if (playerAction == action::WrenchSwing) {
        s = 512;
    } else if (jumpPhase <= -1) {
        setAction(action::Walking);
    }
    runSpeed = s;
    playerVX = toRight ? s : -s;
    facingRight = toRight;
}

// With 512 taken off before each move, the first jump rises 81 pixels (17 + 15 + ... + 1) and the
// second 56 (14 + 12 + ... + 2). The intent is used up even when no jump was possible.
void Game::jumpRequest() {
    if (moveIntent != menukey::Up) return;
    if (jumpPhase == -1) {
        playerVY = 0x1300;
        jumpPhase = 0;
    } else if (jumpPhase == 0 && playerAnimRunning) {
        playerVY = 0x1000;
        setAction(action::DoubleJumpStart);
        jumpPhase = 1;
    }
    moveIntent = 0;
    if (heldIntent == menukey::Up) heldIntent = 0;
}

bool Game::crateBlocks(int32_t px, int32_t py) {
    for (int32_t i = 49; i >= 0; --i) {
        // Fix: nor does a broken crate block the way.
        if (crateKind.at(i) == -1) continue;
        const int32_t cx = crateX.at(i);
        const int32_t cy = crateY.at(i);
        // A coarse distance test first; the exact one below takes the player as 16 pixels wide and
        // 37 high, and touching edges do not block.
        if (px - cx > cellWidth || cx - px > cellWidth || py - cy > cellHeight || cy - py > cellHeight) continue;
        if (px - 8 < cx + crateWidth && cx < px + 8 && py < cy + crateHeight && cy < py + 37) return true;
    }
    return false;
}

void Game::horizontalMotion() {
    const int32_t col = facingRight ? playerColumnAhead() : playerColumnBehind();
    // The wall test moves to the next row once the player is at least one sideways step's length
    // into the current one, 8 pixels at a runSpeed of 2048.
    landingRow = playerRow + (playerY - playerRow * rowHeight88 >= runSpeed ? 1 : 0);
    // Row 17 allows sideways movement only at 0x28600, which is pixel 646, the height
    // groundBelow() returns when it finds no floor.
    if (col <= 27 && passable(col, landingRow) && (playerRow < 17 || (playerRow == 17 && playerY == 0x28600))) {
        playerX += playerVX;
        const int32_t ahead = playerColumnAhead();
        const int32_t behind = playerColumnBehind();
        if (enemyContact(-1)) {
            // Takes back one and a half moves, so the player ends half a move away from the enemy:
            // 2048 forward, then 3072 back. A wall or crate only undoes the move.
            playerX -= (3 * playerVX) >> 1;
        } else if (crateBlocks(playerPixelX(), playerPixelY()) || !passable(facingRight ? ahead : behind, landingRow)) {
            playerX -= playerVX;
        }
    }
    if (col >= 27 || col == 0) roomExit = true;
}

void Game::verticalMotion(int32_t g) {
    const int32_t py = playerPixelY();
    int32_t j = jumpPhase;
    if (g - py > 19) {
        onPlatform = false;
    } else if (onPlatform && j == -1) {
        playerVY = 0;
        playerY = g * 256;
        playerX += platformCarry * 256;
        playerRow = g / cellHeight;
        return;  // carried along
    }
    if (!(j >= 0 || py < g)) return;

    // A glide sinks at a steady 4 pixels per step instead of gaining speed.
    if (j == 2) {
        playerY += 1024;
        playerVY = -1024;
    } else {
        playerVY -= 512;
        playerY -= playerVY;
        if (playerVY > 0 && (!passable(playerColumnAhead(), playerRow) || !passable(playerColumnBehind(), playerRow))) {
            playerY += playerVY;  // the ceiling
            playerVY = 0;
            playerRow = playerPixelY() / cellHeight;
        }
    }
    if (playerY < playerRow * rowHeight88) {
        playerRow -= 1;
        if (playerRow < 0) {
            playerRow = 0;
            playerY = 0;
        }
        if (playerRow == 0) roomExit = true;
    } else if (playerPixelY() - playerRow * cellHeight > cellHeight) {
        playerRow += 1;
    }
    // Walking off an edge becomes a fall in phase 0, which still allows one jump in the air.
    if (j == -1) j = jumpPhase = 0;

    if (playerAction != action::Dying && playerAction != action::Slam && playerAction != action::SlamStart) {
        if (j == 0 && playerAction != action::WrenchSwing && playerAction != action::Jumping)
            setAction(action::Jumping);
        if (moveIntent == menukey::Left) facingRight = false;
        if (playerVY < 1 && j == 1 && !ledgeHop && playerAction == action::DoubleJump) {
            jumpPhase = 2;  // the glide starts at the top of a double jump
        } else if (playerVY <= -1024 && j != 2) {
            setAction(action::Falling);
        }
    }
}

// Counts only while falling and with the player's top above the enemy's box. The enemy is knocked
// away from the player's side.
void Game::stomp() {
    if (playerVY >= 0 || playerAction == action::Dying || playerAction == action::Slam) return;
    for (int32_t s = 0; s < enemySlotCount; ++s) {
        Enemy* e = enemies.at(s);
        if (e->type >= 5 && e->type <= 7) continue;
        if (!enemyContact(s)) continue;
        if (playerPixelY() >= e->boxTop(*this)) continue;
        setAction(action::Falling);
        const int32_t c = playerPixelX() / cellWidth;
        const int32_t side = playerPixelX() > e->pixelX() ? 1 : -1;
        e->knockback = -10 * side;
        // With open cells below, the player slides about 2 pixels off the enemy, and the zero
        // playerVY makes land() return in this step. Otherwise the enemy serves as ground.
        if (passable(c + side, playerRow + 1) && passable(c, playerRow + 1)) {
            playerVY = playerVX = 0;
            jumpPhase = 0;
            playerX += passable(c + side, playerRow) ? 510 * side : -510 * side;
        } else {
            jumpPhase = -1;  // standing on the enemy
        }
    }
}

void Game::land(int32_t g) {
    // Fix: a player come down into a closed door (its rows are tested a row late) is put back on its top.
    const int32_t own = playerPixelX() / cellWidth;
    const bool doors = roomHasDoors();
    auto ontoDoorTop = [this, own] {
        // Climbs to the highest door cell in this column and puts the player one row above it;
        // stopping at row 1 keeps playerRow from going negative.
        int32_t top = playerRow;
        while (top > 1 && doorBlocks(own, top - 1)) top -= 1;
        playerRow = top - 1;
        playerY = playerRow * rowHeight88;
    };
    if (doors && playerVY < 0 && doorBlocks(own, playerRow)) {
        ontoDoorTop();
        g = playerRow * cellHeight;
    }
    // Rising players, those still above g and those inside a solid cell are not landed.
    if (playerVY >= 0 || playerPixelY() < g || !passable(playerPixelX() / cellWidth, playerRow)) return;
    playerY = g * 256;
    playerRow = g / cellHeight;
    if (doors && doorBlocks(own, playerRow)) ontoDoorTop();
    roomExit = true;
    playerVY = playerVX = 0;
    jumpPhase = -1;
    const int32_t a = playerAction;
    // These ranges depend on the numeric order of the action constants; walking or hurt players
    // keep their action.
    if ((a >= action::Jumping && a <= action::Falling) || (a >= action::Slam && a <= action::SlamStart))
        setAction(action::Landing);
}

void Game::animatePlayer() {
    playerAnimRunning = advanceAnimation(playerSpriteSlot, frameMillis);
    // Cancelling the speed after each step lets the wind-up of a slam sink by only 2 pixels per
    // step.
    if (playerAction == action::SlamStart) playerVY = 0;
    if (!playerAnimRunning) endOfAnimation();
}

// Returns the pixel y at which the player's top comes to rest, not the floor's own y. It also
// updates onPlatform and platformCarry, so a call changes state.
int32_t Game::groundBelow(int32_t mode) {
    const int32_t r = playerRow;
    const int32_t a = playerColumnAhead();
    const int32_t b = playerColumnBehind();
    const int32_t maskA = floorMask.at(a);
    const int32_t maskB = floorMask.at(b);
    // Fix: a closed door bears a player above it like a floor; else a glide or fall sank through it.
    const int32_t own = playerPixelX() / cellWidth;
    const bool doors = roomHasDoors();
    // A floor under either side of the body is enough, so the player can stand with one side over
    // an edge.
    auto floorIn = [&](int32_t row) { return ((maskA | maskB) & shl(1, row)) != 0 || (doors && doorBlocks(own, row)); };
    int32_t floor;
    // Deeper in the row than this, the player has passed its floor and the next one down is used.
    // Mode 1 waits until 15 pixels, mode 0 only 3.
    if (playerY - r * rowHeight88 > (mode == 1 ? 3840 : 768)) {
        floor = floorIn(r + 2) ? r * cellHeight + cellHeight : 646;
    } else {
        floor = floorIn(r + 1) ? r * cellHeight : 646;
    }

    const int32_t p = playerPixelX();
    const int32_t py = playerPixelY();
    int32_t nearestCrate = -1;
    for (int32_t i = 49; i >= 0; --i) {
        // Fix: a broken crate (kind 255) keeps its place; it is no ground.
        if (crateKind.at(i) == -1) continue;
        const int32_t cx = crateX.at(i);
        const int32_t cy = crateY.at(i);
        if (cy >= py && cx <= p + 8 && cx + crateWidth >= p - 8 && (nearestCrate == -1 || cy < nearestCrate))
            nearestCrate = cy;
    }
    const int32_t crateFloor = nearestCrate == -1 ? 646 : nearestCrate - 50;
    const int32_t m = floor < crateFloor ? floor : crateFloor;

    if (jumpLock != 0) {
        onPlatform = false;
        return m;
    }
    int32_t best = 684;
    for (int32_t k = 3; k >= 0; --k) {
        const int32_t kind = platformKind.at(k);
        if (kind < 0) continue;
        const int32_t x = platformBaseX.at(k) + platformOffsetX.at(k);
        if (p + 8 < x || x + cellWidth < p - 8) continue;
        const int32_t y = platformBaseY.at(k) + platformOffsetY.at(k);
        if (!(py < y && y < best)) continue;
        best = y;
        // Pixels per step that verticalMotion() adds to a standing player's x.
        platformCarry = kind == 0 ? 2 : kind == 2 ? -2 : 0;
    }
    best -= cellHeight;
    // At equal height the fixed ground wins and nothing is carried.
    onPlatform = best < m;
    return best < m ? best : m;
}

// A negative slot tests all enemies, as horizontalMotion() does; stomp() passes one slot to learn
// which enemy was hit.
bool Game::enemyContact(int32_t slot) {
    const int32_t px = playerPixelX() - bodyLeft;
    const int32_t py = playerPixelY() + bodyTop - 12;
    const int32_t first = slot < 0 ? enemySlotCount - 1 : slot;
    const int32_t last = slot < 0 ? 0 : slot;
    for (int32_t s = first; s >= last; --s) {
        const Enemy* e = enemies.at(s);
        const int32_t t = e->type;
        if (t == enemytype::None || t == enemytype::Critter || e->action == enemyaction::Dying) continue;
        // Enemies more than one cell's width or three rows away are dropped before the exact box
        // test.
        if (e->x - playerX > 0x3900 || playerX - e->x > 0x3900) continue;
        if (e->row - playerRow > 3 || playerRow - e->row > 3) continue;
        if (boxesOverlap(e->pixelX() - enemyBodyX.at(t), e->boxTop(*this) + enemyBodyY.at(t), enemyBodyWidth.at(t),
                         enemyBodyHeight.at(t), px, py, bodyWidth, bodyHeight))
            return true;
    }
    return false;
}

}  // namespace tn
