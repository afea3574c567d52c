// The galaxy map, the weapon vendor, the challenge list, the pause menu and
// the notices between levels, and the start of a level.
#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/game.h"
#include "game/host_display.h"
#include "game/keys.h"
#include "game/plover_midlet.h"
#include "runtime/midlet.h"

namespace tn {

// ---- The start of a level -----------------------------------------------------

RestorePoint Game::currentRestorePoint() const {
    // Copies the progress that putBack writes back. The two lists must match: a field missing from
    // either one would keep its end-of-level value through a replay.
    RestorePoint p;
    p.doorBits = doorBits;
    for (int32_t i = 0; i < 3; ++i) p.switchMasks.at(i) = switchMasks.at(i);
    p.secretItems = secretItems;
    p.hintFlags = hintFlags;
    p.hintFlags2 = hintFlags2;
    p.destinations = destinations;
    p.reservedProgress = reservedProgress;
    p.newDestination = newDestination;
    p.bolts = bolts;
    p.currentWeapon = currentWeapon;
    p.weaponsOwned = weaponsOwned;
    for (int32_t w = 0; w < 8; ++w) {
        p.weaponKills.at(w) = weaponKills.at(w);
        p.weaponLevel.at(w) = weaponLevel.at(w);
        p.ammo.at(w) = ammo.at(w);
    }
    return p;
}

// Restores progress only. Room, position and health are left to startLevel, and the caller must
// call showWeapon, since currentWeapon may have changed.
void Game::putBack(const RestorePoint& p) {
    doorBits = p.doorBits;
    for (int32_t i = 0; i < 3; ++i) switchMasks.at(i) = p.switchMasks.at(i);
    secretItems = p.secretItems;
    hintFlags = p.hintFlags;
    hintFlags2 = p.hintFlags2;
    destinations = p.destinations;
    reservedProgress = p.reservedProgress;
    newDestination = p.newDestination;
    bolts = p.bolts;
    currentWeapon = p.currentWeapon;
    weaponsOwned = p.weaponsOwned;
    for (int32_t w = 0; w < 8; ++w) {
        weaponKills.at(w) = p.weaponKills.at(w);
        weaponLevel.at(w) = p.weaponLevel.at(w);
        ammo.at(w) = p.ammo.at(w);
    }
}

void Game::armAllEnemiesAndCrates() {
    // -1 has every bit set, so an entry holds no cleared bit from an earlier visit.
    for (int32_t i = 0; i < enemyAlive.length; ++i) enemyAlive.at(i) = -1;
    for (int32_t i = 0; i < crateAlive.length; ++i) crateAlive.at(i) = -1;
}

// Starts a level both from the map and for a replay. The restore point is taken before anything
// else changes, so it holds the progress the player arrived with.
void Game::startLevel(int32_t level, int32_t room) {
    // The restore point, for replaying the level.
    restorePoint = currentRestorePoint();
    previousStartRoom = room;

    grapplePhase = -2;
    messageOpen = false;
    resetMessageState();
    armAllEnemiesAndCrates();

    gameState = screen::Playing;
    currentLevel = level;
    loadLevel(level);
    // Fix: loadLevel put the previous level's start room here; a replay must restart in this level's room.
    previousStartRoom = room;

    facingRight = true;
    boltMultiplier = 1;
    currentRoom = room;
    menuCursor = 0;
    graceSteps = 10;
    roomEnemiesLeft.at(room) = livingEnemies();
    buildRoom(room, true);

    playerAction = action::Standing;
    // Columns are 0x3900 wide, which is 57 pixels in 1/256 pixel units, and 5632 adds 22 more:
    // column 2 gives 34816, or pixel 136. The checkpoint fields are read only now, after loadLevel
    // and buildRoom have run.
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

// ---- The menu states' keys ----------------------------------------------------

namespace {

// Masking n with 31 keeps the shift within the 32-bit word, so n = 33 tests bit 1.
bool bitSet(int32_t bits, int32_t n) { return (bits & (1 << (n & 31))) != 0; }

bool isSelect(int32_t k) { return k == menukey::Fire || k == menukey::LeftSoft; }

// Up and down through items 0..last, wrapping at both ends.
void moveCursor(int32_t& cursor, int32_t key, int32_t last) {
    if (key == menukey::Up) cursor = cursor == 0 ? last : cursor - 1;
    if (key == menukey::Down) cursor = cursor == last ? 0 : cursor + 1;
}

}  // namespace

// Sends the key to the handler of the current screen. The switch reads gameState once, so a
// handler that changes the screen does not pass the same key on to the next one.
void Game::menuKeys() {
    switch (gameState) {
        case screen::ChallengeList:
            challengeListKeys();
            break;
        case screen::Ending:
            if (isSelect(menuKey)) {
                if (bonusMode) {
                    toTitle();
                } else {
                    // Starts the next screen on item 1, which is the bonus run there; item 0 goes
                    // to the title.
                    menuCursor = 1;
                    gameState = screen::AfterEnding;
                }
            }
            break;
        case screen::GalaxyMap:
            galaxyMapKeys();
            break;
        case screen::PauseMenu:
            pauseMenuKeys();
            break;
        case screen::PauseOptions:
            optionsKeys();
            break;
        case screen::ConfirmQuit:
        case screen::ConfirmLeave:
            leaveKeys();
            break;
        case screen::GameSaved:
            if (isSelect(menuKey)) {
                menuCursor = 0;
                menuChoice = 0;
                // returnState tells which screen asked for the save, and so where to go now. With
                // any other value the game stays on this screen.
                if (returnState == screen::SaveOrReplay) {
                    focusNewDestination();
                    gameState = screen::GalaxyMap;
                } else if (returnState == screen::ChallengeWon) {
                    focusChallengeList();
                    gameState = screen::ChallengeList;
                }
                playSound(4);
            }
            break;
        case screen::Vendor:
            vendorKeys();
            break;
        case screen::VendorConfirm:
            vendorConfirmKeys();
            break;
        case screen::VendorNoBolts:
            vendorNoBoltsKeys();
            break;
        case screen::ChallengeBriefing:
            challengeBriefingKeys();
            break;
        case screen::ChallengeWon:
        case screen::ChallengeLost:
            afterChallengeKeys();
            break;
        case screen::SaveOrReplay:
            saveOrReplayKeys();
            break;
        case screen::QuickSelect:
            quickSelectKeys();
            break;
        case screen::AfterEnding:
            moveCursor(menuCursor, menuKey, 1);
            if (isSelect(menuKey)) {
                playSound(4);
                if (menuCursor == 0) {
                    toTitle();
                } else {
                    bonusRun();
                }
            }
            break;
        default:
            break;
    }
}

// Does not save. A caller that wants progress kept must save first, as leaveKeys does.
void Game::toTitle() {
    openFrontScreen(1);
    loadedTileset = 3;
    goToFrontEnd();
}

void Game::pauseMenuKeys() {
    const int32_t k = menuKey;
    moveCursor(menuCursor, k, 3);
    if (isSelect(k)) {
        playSound(4);
        switch (menuCursor) {
            case 0:
                // The menu can also be opened from a state outside the level set, and then the
                // tile layer is not rebuilt on the way back.
                if (isInLevelSet(returnState)) rebuildTileLayer();
                gameState = returnState;
                menuCursor = 0;
                hudDirty = true;
                break;
            case 1:
                gameState = screen::PauseOptions;
                menuCursor = 0;
                break;
            case 2:
                gameState = screen::ConfirmLeave;
                menuCursor = 0;
                break;
            // moveCursor keeps the cursor within 0 to 3, so this is item 3.
            default:
                gameState = screen::ConfirmQuit;
                menuCursor = 0;
                break;
        }
    } else if (k == menukey::Back) {
        // Back always resumes play, whatever the menu was opened from.
        rebuildTileLayer();
        hudDirty = true;
        gameState = screen::Playing;
    }
}

void Game::optionsKeys() {
    const int32_t k = menuKey;
    moveCursor(menuCursor, k, 4);
    // Item 0 is the sound switch and items 1 to 4 are display options 0 to 3, hence the minus one.
    // Left and Right do nothing on item 0.
    if ((k == menukey::Left || k == menukey::Right) && menuCursor >= 1) {
        changeDisplayOption(menuCursor - 1, k == menukey::Left ? -1 : 1);
    } else if (isSelect(k)) {
        if (menuCursor >= 1) {
            // Selecting an option steps it forward, just as Right does.
            changeDisplayOption(menuCursor - 1, 1);
        } else if (soundManager) {
            soundManager->setSoundEnabled(!soundManager->isSoundEnabled());
        }
    } else if (k == menukey::Back) {
        menuCursor = 0;
        gameState = screen::PauseMenu;
        playSound(4);
    }
}

// Serves both confirmations. Back, or selecting item 0, returns to the pause menu; selecting item
// 1 goes through with leaving.
void Game::leaveKeys() {
    const int32_t k = menuKey;
    // Must be read before gameState is changed below, as it is the only thing that tells the two
    // confirmations apart.
    const bool quit = gameState == screen::ConfirmQuit;
    moveCursor(menuCursor, k, 1);
    if (k == menukey::Back || (isSelect(k) && menuCursor == 0)) {
        if (quit || k == menukey::Back) playSound(4);
        gameState = screen::PauseMenu;
        menuCursor = 0;
        return;
    }
    if (!isSelect(k)) return;
    // Leaving out of the program takes the weapons the game had before a
    // challenge; leaving to the title keeps both sets.
    putBackChallengeWeapons(!quit);
    // Saved after the weapons are put back, so that the slot gets the corrected set. At level 0
    // nothing is written.
    if (currentLevel != 0) PloverMIDlet::saveGameToSlot(*this, saveSlot);
    if (quit) {
        stopAllSounds();
        if (midlet != nullptr) midlet->destroyApp(true);
    } else {
        toTitle();
    }
}

// Ends a challenge's hold on the weapon bits. With 0b0110 owned now and 0b1010 in the restore
// point, keepBoth gives 0b1110 and otherwise the result is 0b1010.
void Game::putBackChallengeWeapons(bool keepBoth) {
    // Fix: the copy is the player's own weapons only in a challenge; else it would take away what was got since.
    if (challengeActive)
        weaponsOwned = keepBoth ? (weaponsOwned | restorePoint.weaponsOwned) : restorePoint.weaponsOwned;
    // Cleared so that a second call leaves weaponsOwned alone.
    challengeActive = false;
    // The selected weapon may be one that was just taken away; weapon 1 is the fallback.
    if (!bitSet(weaponsOwned, currentWeapon)) currentWeapon = 1;
    showWeapon();
}

void Game::saveOrReplayKeys() {
    const int32_t k = menuKey;
    moveCursor(menuCursor, k, 1);
    if (!isSelect(k)) return;
    playSound(4);
    if (menuCursor == 0) {
        // Tells the GameSaved screen to go on to the galaxy map once it is dismissed.
        returnState = screen::SaveOrReplay;
        // The score is added before the save so that the saved game includes it. The replay path
        // skips this, so a level played again does not count twice.
        totalScore += levelScore;
        gameState = screen::GameSaved;
        PloverMIDlet::saveGameToSlot(*this, saveSlot);
        return;
    }
    // Replay: everything back as it was when the level started.
    putBack(restorePoint);
    showWeapon();
    if (currentLevel == 1) storySpotArmed = true;
    loadedTileset = 3;
    // startLevel makes a new restore point from the live values, so putBack has to come first. In
    // the other order the end-of-level progress would become the new starting point. This way a
    // second replay starts from the same state as the first.
    startLevel(currentLevel, previousStartRoom);
    playSound(5);
}

void Game::quickSelectKeys() {
    const int32_t k = menuKey;
    // Fix: each key moves on from the weapon now selected, so repeated presses go round the ring.
    const int32_t s = currentWeapon;
    const Arr<int8_t>* order = nullptr;
    if (k == menukey::Up || k == menukey::Right || k == menukey::digit(2) || k == menukey::digit(6))
        order = &weaponNext;
    if (k == menukey::Left || k == menukey::Down || k == menukey::digit(4) || k == menukey::digit(8))
        order = &weaponPrevious;
    if (order != nullptr) {
        // Starts at the neighbour of the current weapon and steps on past weapons not owned. The
        // limit of eight steps ends the walk even when no owned weapon turns up, and then the
        // selection stays as it was.
        int32_t w = order->at(s);
        for (int32_t n = 0; n < 8 && !bitSet(weaponsOwned, w); ++n) w = order->at(w);
        currentWeapon = bitSet(weaponsOwned, w) ? w : s;
    } else if (k == menukey::Fire || k == menukey::digit(5)) {
        menuCursor = 0;
        menuChoice = 0;
        gameState = screen::Playing;
        hudDirty = true;
    }
    // Runs for every key, including those that leave the selection unchanged.
    showWeapon();
}

// ---- The host's display options -------------------------------------------------

void Game::changeDisplayOption(int32_t option, int32_t direction) {
    // The options belong to the host display; the game only passes on the option number and the
    // step, -1 or 1.
    displayOptions().changeDisplayOption(option, direction);
}

String Game::displayOptionLabel(int32_t option) { return displayOptions().displayOptionLabel(option); }

}  // namespace tn
