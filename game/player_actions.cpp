// What the player does besides moving: the fire key (wrench or gun), the
// cells under the player (hazards, checkpoints, message triggers, the ship),
// the room edges, the end of an animation, death and the respawn.
#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/map_codes.h"

namespace tn {

// Decides what the fire key does and how the player reacts to the cells, room edges and animation
// ends around him. fireKeys asks wrenchReach whether something stands close ahead and then swings
// the wrench or fires the gun. roomChecks looks at the cells at and below the player and hands
// over to hazardHit, fireTrigger or leaveRoom. The checkpoint it stores is where respawn puts the
// player later. leaveRoom and respawn both set currentRoom before buildRoom, and place the player
// only afterwards.
bool Game::wrenchReach() {
    const int32_t px = playerPixelX();
    const int32_t py = playerPixelY();
    for (int32_t i = 0; i < 50; ++i) {
        // The heights must match exactly: a player at pixel 76 reaches only crates whose y is 88.
        if (crateKind.at(i) == -1 || crateY.at(i) - 12 != py) continue;
        // Distance in the facing direction, negative for what lies behind. Facing left, a crate
        // centre 30 pixels to the left gives -30 * -1 = 30.
        const int32_t ahead = (crateX.at(i) + crateWidth / 2 - px) * (facingRight ? 1 : -1);
        if (ahead >= 0 && ahead <= cellWidth) return true;
    }
    for (int32_t s = 0; s < enemySlotCount; ++s) {
        const Enemy* e = enemies.at(s);
        if (e->type == enemytype::None || e->type == enemytype::Critter || e->action == enemyaction::Dying ||
            e->row != playerRow)
            continue;
        const int32_t ahead = (e->x - playerX) * (facingRight ? 1 : -1);
        // Enemies are measured in 1/256 pixel, so the reach is 0x3900, or 57 pixels.
        if (ahead >= 0 && ahead <= 0x3900) return true;
    }
    return false;
}

void Game::fireKeys(bool wrenchOwned) {
    moveIntent = menukey::Fire;
    const int32_t c = cellCode(playerColumn, (playerPixelY() + 44) / cellHeight - 1);
    const bool noAmmo = ammo.at(currentWeapon) == 0;
    const int32_t a = playerAction;
    if (wrenchOwned && a != action::WrenchSwing && a != action::Slam && a != action::SlamStart) {
        // isSwitch is tested first because the shift makes sense only for codes from SwitchFirst
        // on.
        const bool closedSwitch = mapcode::isSwitch(c) && (doorBits & (1 << (c - mapcode::SwitchFirst))) != 0;
        // An empty gun also brings out the wrench, even with nothing in reach.
        if (wrenchReach() || noAmmo || closedSwitch) {
            heldIntent = 0;
            attackFrame = 0;
            wrenchHit();
            return;
        }
    }
    if (!noAmmo && fireRepeat == 0 && a != action::WrenchSwing) {
        // Blocks further shots until fireRepeat is back at 0. Only a shot that fireWeapon reports
        // as fired counts in levelShots.
        fireRepeat = 129;
        if (fireWeapon()) levelShots += 1;
    }
}

// Returns false only when a message has just been opened; a pending room exit then waits, as
// leaveRoom is not reached.
bool Game::roomChecks() {
    if (grappleCooldown > 0) {
        hudDirty = true;
        grappleCoolingDown = true;
        const int32_t old = grappleCooldown;
        grappleCooldown -= 1;
        if (old <= 1) {
            grapplePhase = -2;
            grappleCooldown = 0;
            grappleCoolingDown = false;
        }
    }
    atShip = false;
    const int32_t k = cellCode(playerColumn, playerRow + 1) & 0xFF;
    if (mapcode::isGrappleFloor(k)) {
        grapplePhase = -1;  // a floor that arms the grapple
        // Set again on each call over such a floor, so the countdown really starts when the player
        // leaves it.
        grappleCooldown = 10;
    } else if (mapcode::isHazard(k)) {
        if (playerAction != action::Dying) hazardHit();
    } else if (k == mapcode::Ship) {
        atShip = true;
    } else {
        // Looks from two rows below the player up to his own row, and the first checkpoint or
        // pending message found wins.
        for (int32_t r = playerRow + 2; r >= playerRow; --r) {
            const int32_t code = cellCode(playerColumn, r) & 0xFF;
            if (mapcode::isCheckpoint(code)) {
                checkpointRoom = currentRoom;
                checkpointColumn = playerColumn;
                checkpointRow = playerRow;
                // Leaves one column visible to the left of the player: column 3 gives minus two
                // cell widths. Column 0 would show space outside the room, so it uses 0.
                checkpointCameraX = playerColumn == 0 ? 0 : cellWidth - cellWidth * playerColumn;
                checkpointCameraY = playerRow <= 5 ? 0 : 190 - cellHeight * playerRow;
                break;
            }
            if (mapcode::isMessage(code) && (hintFlags & (1 << (code - mapcode::MessageFirst))) != 0) {
                fireTrigger(code - mapcode::MessageFirst, code);
                return false;
            }
            if (mapcode::isLateMessage(code)) {
                const int32_t n = code - mapcode::LateMessageOffset;
                if ((hintFlags2 & (1 << (n & 31))) == 0) continue;
                // Without weapon 5 the hint bit stays set, so the message can still open on a
                // later pass.
                if (code == mapcode::WeaponFiveMessage && (weaponsOwned & (1 << 5)) == 0) return true;
                fireTrigger(n, code);
                return false;
            }
        }
    }
    if (roomExit) leaveRoom();
    return true;
}

void Game::hazardHit() {
    playerVY = 4864;
    jumpPhase = 0;
    boltMultiplier = 1;
    setAction(action::Jumping);
    spawnPlayerShot(playerX, playerY & ~0xFF, 30, true);
    // Four of 20 points, so a fifth hit from full health brings it to 0.
    health -= 4;
    grapplePhase = -2;
    grappleCooldown = 0;
    grappleCoolingDown = false;
    hudDirty = true;
}

void Game::fireTrigger(int32_t n, int32_t code) {
    messageChained = true;
    messagePagesLeft = messagePageCounts.at(n);
    openMessage(messageStartIds.at(n));
    if (n < 20) {
        // Clearing the bit makes the message open once; putBack sets it again for a replay.
        // Numbers from 20 on use hintFlags2, where 33 is bit 1.
        hintFlags &= ~shl(1, n);
        resultsText = code + 160;
        finishTrigger = n;
    } else {
        hintFlags2 &= ~(1 << (n & 31));
    }
}

void Game::leaveRoom() {
    roomExit = false;
    int32_t direction = -1;
    if (playerColumnAhead() == 0 && !facingRight) {
        direction = 3;
    } else if (playerColumnBehind() >= 27 && facingRight) {
        direction = 2;
    } else if (playerRow > 16 && playerVY <= 0) {
        direction = 1;
    } else if (playerRow == 0 && playerY < 1280) {
        direction = 0;
    }
    if (direction < 0) return;
    // Four links per room, in the order up, down, right, left: room 5 going right reads entry 22.
    // -1 means no room there.
    const int32_t next = roomLinks.at(currentRoom * 4 + direction);
    if (next == -1) return;
    currentRoom = next;
    roomEnemiesLeft.at(next) = livingEnemies();
    buildRoom(next, false);
    switch (direction) {
        case 1:
            landingRow = playerRow = 1;
            cameraY = 0;
            break;
        case 2:
            playerX = 0x4F00;
            cameraX = 0;
            break;
        case 3:
            // Pixel 1561, near the right edge of a room 28 columns of 57 pixels wide, which is the
            // 1596 below.
            playerX = 399616;
            cameraX = screenWidth - 1596;
            break;
        default:
            cameraY = cameraMinY;
            landingRow = playerRow = 16;
            break;
    }
    // Sideways exits keep their row, so this also snaps the player to that row's height.
    playerY = playerRow * rowHeight88;
}

int32_t Game::livingEnemies() {
    int32_t n = 0;
    for (int32_t s = 0; s < enemySlotCount; ++s) {
        const int32_t t = enemies.at(s)->type;
        if (t != -1 && t != enemytype::Critter) ++n;
    }
    return n;
}

void Game::endOfAnimation() {
    switch (playerAction) {
        case action::Landing:
            // A jumpPhase of 0 or more means a jump is already waiting, so landing leads straight
            // into it.
            setAction(jumpPhase >= 0 ? action::Jumping : action::Standing);
            break;
        case action::Shooting:
        case action::WrenchSwing:
        case action::Standing:
        case action::Hurt:
            setAction(action::Standing);
            break;
        case action::DoubleJumpStart:
            setAction(action::DoubleJump);
            break;
        case action::SlamStart:
            setAction(action::Slam);
            break;
        default:
            break;  // the others keep running
    }
    attackFrame = 0;
}

void Game::endShootingAction() {
    if (playerAction == action::Shooting) setAction(action::Standing);
}

// Goes back to the checkpoint, not to the start of the level: restorePoint is not used, so bolts,
// ammunition and weapons stay as they are.
void Game::respawn() {
    playSound(5);
    grapplePhase = -2;
    for (int32_t r = 0; r < roomFresh.length; ++r) roomFresh.at(r) = 1;
    currentRoom = checkpointRoom;
    roomEnemiesLeft.at(currentRoom) = livingEnemies();
    buildRoom(currentRoom, false);
    playerRow = checkpointRow;
    graceSteps = 10;
    health = 20;
    playerVY = playerVX = 0;
    playerX = checkpointColumn * 0x3900 + 5632;
    cameraX = checkpointCameraX;
    cameraY = checkpointCameraY;
    setAction(action::Standing);
    playerY = playerRow * rowHeight88;
    hudDirty = true;
}

}  // namespace tn
