// The arena challenges: the list and the briefing, the start of a
// challenge, its rules each world step, and the notices after it.
#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/plover_midlet.h"

namespace tn {

namespace {

// Takes a challenge from the list to its reward. Choosing an entry saves the owned weapons in
// restorePoint, sets the rule flags and opens the briefing, from which startChallenge prepares the
// room; challengeRules then tests the rules and ends the challenge as won or lost. Progress is
// kept as bits: challenges 0 to 10 in bits 21 to 31 of destinations, the last one as weapon 6 in
// weaponsOwned.
bool bitSet(int32_t bits, int32_t n) { return (bits & (1 << (n & 31))) != 0; }

}  // namespace

// Puts the cursor on the first entry still to be done, which the count of done bits gives because
// the list opens its entries in order. With 5 done the cursor is 5 and the page 1, at four entries
// a page.
void Game::focusChallengeList() {
    int32_t done = 0;
    for (int32_t b = 21; b <= 31; ++b) {
        if (bitSet(destinations, b)) done += 1;
    }
    menuCursor = done;
    menuPage = done > 7 ? 2 : (done > 3 ? 1 : 0);
    if (bitSet(weaponsOwned, 6)) {
        menuCursor = 0;
        menuPage = 0;
    }
}

void Game::challengeListKeys() {
    const int32_t k = menuKey;
    if (k == menukey::Up || k == menukey::digit(2)) {
        if (menuCursor > 0) {
            const int32_t old = menuCursor;
            menuCursor -= 1;
            // Tests the old cursor, so the limits are one higher than in the Down branch: 9 to 8
            // stays on page 2, 8 to 7 gives page 1.
            menuPage = old >= 9 ? 2 : (old >= 5 ? 1 : 0);
        }
    } else if (k == menukey::Down || k == menukey::digit(8)) {
        // Only past a completed challenge.
        if (bitSet(destinations, 21 + menuCursor) && menuCursor != 11) {
            menuCursor += 1;
            menuPage = menuCursor > 7 ? 2 : (menuCursor < 4 ? 0 : 1);
        }
    } else if (k == menukey::Fire || k == menukey::LeftSoft) {
        const int32_t n = menuCursor;
        // Taken before the switch overwrites weaponsOwned; Back in the briefing and the end of the
        // challenge both restore from it.
        restorePoint.weaponsOwned = weaponsOwned;
        drainCounter = 0;
        challengeActive = true;
        drainRule = false;
        noDamageRule = false;
        ammoRule = false;
        switch (n) {
            case 2:
            case 5:
                ammoRule = true;
                // A mask, not a count: 2 is bit 1, so weapon 1 alone is available.
                weaponsOwned = 2;
                currentWeapon = 1;
                locationText = 21;
                break;
            case 4:
                ammoRule = true;
                weaponsOwned = 1;  // the wrench only
                currentWeapon = 0;
                locationText = 17;
                break;
            case 6:
            case 10:
                drainRule = true;
                locationText = 18;
                break;
            case 7:
            case 9:
                noDamageRule = true;
                locationText = 19;
                break;
            case 11:
                ammoRule = true;
                weaponsOwned = 64;
                currentWeapon = 6;
                locationText = 20;
                break;
            default:
                locationText = 16;
                break;
        }
        showWeapon();
        currentRoom = n;
        menuChoice = n;
        gameState = screen::ChallengeBriefing;
    } else if (k == menukey::Back) {
        menuCursor = 0;
        menuChoice = 0;
        focusNewDestination();
        gameState = screen::GalaxyMap;
        // The challenge may have left the wrench or a lent weapon in hand; weapon 1 takes its
        // place.
        if (currentWeapon == 0 || !bitSet(weaponsOwned, currentWeapon)) {
            currentWeapon = 1;
            showWeapon();
        }
        // startChallenge fills the ammo to its limits, so the saved amounts come back here.
        for (int32_t w = 0; w < 8; ++w) ammo.at(w) = restorePoint.ammo.at(w);
        playSound(4);
    }
}

void Game::challengeBriefingKeys() {
    const int32_t k = menuKey;
    if (k == menukey::Fire || k == menukey::LeftSoft) {
        startChallenge(menuChoice);
        hudDirty = true;
    } else if (k == menukey::Back) {
        focusChallengeList();
        gameState = screen::ChallengeList;
        hudDirty = true;
        weaponsOwned = restorePoint.weaponsOwned;
        challengeActive = false;
    }
}

void Game::afterChallengeKeys() {
    if (menuKey != menukey::Fire && menuKey != menukey::LeftSoft) return;
    enemyAlive.at(0) = -1;
    enemyAlive.at(1) = -1;
    if (gameState == screen::ChallengeLost) {
        focusChallengeList();
        gameState = screen::ChallengeList;
    } else {
        returnState = screen::ChallengeWon;
        gameState = screen::GameSaved;
        PloverMIDlet::saveGameToSlot(*this, saveSlot);
    }
    hudDirty = true;
}

void Game::startChallenge(int32_t n) {
    if (n > 11) return;
    // The title scene's preparation resets the player's pose and weapon.
    loadedTileset = 1;
    openFrontScreen(1);
    loadedTileset = 3;
    messageOpen = false;
    resetMessageState();
    menuCursor = 0;
    gameState = screen::Playing;
    currentLevel = 16;
    loadLevel(16);
    roomEnemiesLeft.at(currentRoom) = livingEnemies();
    // With roomFresh at 0, placing a crate or an enemy does not set its alive bit, so the bits are
    // filled before buildRoom.
    for (int32_t i = 0; i < crateAlive.length; ++i) crateAlive.at(i) = -1;
    for (int32_t i = 0; i < roomFresh.length; ++i) roomFresh.at(i) = 0;
    enemyAlive.at(0) = -1;
    enemyAlive.at(1) = -1;
    buildRoom(n, true);
    placeAtCheckpoint();
    setAction(action::Standing);
    health = 20;
    facingRight = true;
    hudDirty = true;
    // Three entries to a weapon: weapon 2 at level 1 reads entry 7.
    for (int32_t w = 0; w < 8; ++w) ammo.at(w) = maxAmmo.at(3 * w + weaponLevel.at(w));
}

void Game::challengeRules() {
    // startChallenge sets health to 20, so the first loss is fatal.
    if (noDamageRule && health < 20) {
        health = 0;  // the player dies
        return;
    }
    if (drainRule) {
        const int32_t old = drainCounter;
        drainCounter += 1;
        // The old value has to pass 80, so one health goes on every 82nd step.
        if (old > 80) {
            health -= 1;
            drainCounter = 0;
            hudDirty = true;
        }
    }
    bool lost = false;
    // Bit 0 is masked out, so a challenge with the wrench alone cannot be lost through ammo. The
    // test comes before the enemies are looked at: running dry on the step the last one falls is a
    // loss.
    if (ammoRule && (weaponsOwned & ~1) != 0 && ammo.at(currentWeapon) <= 0) {
        lost = true;
        gameState = screen::ChallengeLost;
    } else {
        for (int32_t s = 0; s < enemies.length; ++s) {
            const Enemy* e = enemies.at(s);
            if (e->type != -1 && e->type != enemytype::Critter && e->hitPoints > 0) return;
        }
    }
    drainRule = false;
    noDamageRule = false;
    drainCounter = 0;
    for (int32_t i = 0; i < crateAlive.length; ++i) crateAlive.at(i) = -1;
    enemyAlive.at(0) = -1;
    enemyAlive.at(1) = -1;
    menuCursor = 0;
    challengeActive = false;
    weaponsOwned = restorePoint.weaponsOwned;
    if (lost) return;
    const int32_t n = currentRoom;
    gameState = screen::ChallengeWon;
    bolts += challengeRewards.at(n);
    if (bolts > 999999) bolts = 999999;
    if (n > 10) {
        // Has to follow the restore of weaponsOwned above, which would wipe the new bit.
        weaponsOwned |= 0x40;
    } else {
        destinations |= 1 << (21 + n);
    }
}

}  // namespace tn
