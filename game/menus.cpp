// The galaxy map, the weapon vendor, the challenge list, the pause menu and
// the notices between levels, and the start of a level.
#include "game/constants.h"
#include "game/game.h"

namespace tn {

// ---- The start of a level -----------------------------------------------------

void Game::startLevel(int32_t level, int32_t room) {
    // The restore point, for replaying the level.
    restoreDoorBits = doorBits;
    for (int32_t i = 0; i < 3; ++i) restoreSwitchMasks.at(i) = switchMasks.at(i);
    restoreSecretItems = secretItems;
    restoreHintFlags = hintFlags;
    restoreHintFlags2 = hintFlags2;
    restoreDestinations = destinations;
    restoreReservedProgress = reservedProgress;
    savedNewDestination = newDestination;
    savedBolts = bolts;
    savedWeapon = currentWeapon;
    savedWeaponsOwned = weaponsOwned;
    previousStartRoom = room;
    for (int32_t w = 0; w < 8; ++w) {
        savedWeaponKills.at(w) = weaponKills.at(w);
        savedWeaponLevel.at(w) = weaponLevel.at(w);
        savedAmmo.at(w) = ammo.at(w);
    }

    grapplePhase = -2;
    messageOpen = false;
    for (int32_t i = 0; i < enemyAlive.length; ++i) enemyAlive.at(i) = -1;
    for (int32_t i = 0; i < crateAlive.length; ++i) crateAlive.at(i) = -1;

    gameState = screen::Playing;
    currentLevel = level;
    loadLevel(level);
    // Deliberate: loadLevel put the previous level's start room here; a
    // replay must restart in this level's room.
    previousStartRoom = room;

    facingRight = true;
    boltMultiplier = 1;
    currentRoom = room;
    menuCursor = 0;
    graceSteps = 10;
    roomEnemiesLeft.at(room) = livingEnemies();
    buildRoom(room, true);

    playerAction = action::Standing;
    playerX = checkpointColumn * 0x3900 + 5632;
    landingRow = playerRow = checkpointRow;
    playerY = playerRow * rowHeight88;
    health = 20;
    hudDirty = true;
    cameraX = checkpointCameraX;
    cameraY = checkpointCameraY;
    resetLevelStats();
    moveIntent = heldIntent = 0;
}

// ---- In-game menus --------------------------------------------------------------

void Game::menuKeys() {
    // The key handling of the menu states comes with the menus.
}

}  // namespace tn
