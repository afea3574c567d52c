// The galaxy map between levels and the weapon vendor reached from it, with
// its purchase confirmation and the refill price.
#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/plover_midlet.h"

namespace tn {

namespace {

// Turns key presses on the galaxy map and in the weapon vendor into cursor moves, level starts and
// purchases. galaxyMapKeys moves menuCursor from node to node and passes the chosen one to
// chooseDestination, which starts a level or opens the challenge list or the vendor. In the
// vendor, item i stands for weapon i + 1 and item 7 for the refill. The confirmation needs
// menuCursor for its own two answers, so the item waits in menuChoice meanwhile. purchase charges
// ammunition at the prices computeRefillCost last stored, so these are worked out again whenever
// the vendor screen opens.
bool bitSet(int32_t bits, int32_t n) { return (bits & (1 << (n & 31))) != 0; }

// Unit price of one round, by weapon.
const Arr<int32_t> ammoUnitPrice{0, 1, 1, 3, 3, 2, 0, 5};

}  // namespace

// Gives the lowest set bit of newDestination: with bits 3 and 5 set the answer is 3. With none of
// bits 0 to 18 set it gives 19, the node chooseDestination treats as the vendor.
int32_t Game::newestDestination() {
    for (int32_t b = 0; b <= 18; ++b) {
        if (bitSet(newDestination, b)) return b;
    }
    return 19;
}

void Game::focusNewDestination() { menuCursor = newestDestination(); }

void Game::galaxyMapKeys() {
    const int32_t a = menuCursor;
    const int32_t k = menuKey;
    const Arr<int8_t>* chain = nullptr;
    if (k == menukey::Up || k == menukey::digit(2)) chain = &mapUp;
    if (k == menukey::Down || k == menukey::digit(8)) chain = &mapDown;
    if (k == menukey::Left || k == menukey::digit(4)) chain = &mapLeft;
    if (k == menukey::Right || k == menukey::digit(6)) chain = &mapRight;
    if (chain != nullptr) {
        // Follow the direction past locked nodes, fifteen at most.
        int32_t b = chain->at(a);
        for (int32_t n = 0; n < 15 && !bitSet(destinations, b); ++n) b = chain->at(b);
        // If the walk ends on a node that is still locked, the cursor stays where it was.
        if (bitSet(destinations, b)) menuCursor = b;
    } else if (k == menukey::Fire || k == menukey::LeftSoft) {
        chooseDestination(a);
    } else if (k == menukey::Back) {
        if (currentLevel != 0) PloverMIDlet::saveGameToSlot(*this, saveSlot);
        openFrontScreen(1);
        loadedTileset = 3;
        goToFrontEnd();
    }
    // chooseDestination may have left the map and reset menuCursor for another screen, so the
    // correction below must not run then.
    if (k == 0 || gameState != screen::GalaxyMap) return;
    // The cursor never rests on a node beyond the newest destination.
    const int32_t b = menuCursor;
    // True when even the highest set bit lies below b. With newDestination 512 (bit 9), node 10
    // gives 512 < 1024 and the cursor drops back to 9, while node 9 gives 512 < 512 and stays.
    // Nodes 18 and 19 match neither branch.
    if (newDestination < (1 << (b & 31))) {
        if (b == 7 && a < 17) {
            menuCursor = a + 1;
        } else if (b >= 8 && b <= 17) {
            menuCursor = b - 1;
        }
    }
}

void Game::chooseDestination(int32_t a) {
    if (a == 18) {
        enemyAlive.at(0) = -1;
        enemyAlive.at(1) = -1;
        focusChallengeList();
        gameState = screen::ChallengeList;
        for (int32_t w = 0; w < 8; ++w) restorePoint.ammo.at(w) = ammo.at(w);
        return;
    }
    if (a == 19) {
        facingRight = true;
        playerAction = 0;
        playerRow = 2;
        playerY = 0x4C00;
        // Positions are in 1/256 pixel: 30720 is x 120, and 0x4C00 above is y 76.
        playerX = 30720;
        playerVY = 0;
        playerVX = 0;
        graceSteps = 0;
        gameState = screen::Vendor;
        // Kept because Back in vendorKeys makes this the current weapon again.
        vendorReturnWeapon = currentWeapon;
        computeRefillCost();
        menuCursor = 0;
        return;
    }
    // Caption and the hint bit that keeps it, by node.
    struct Caption {
        int32_t node, caption, hintBit;
    };
    static constexpr Caption captions[] = {
        {0, 0, 0},  {1, 1, 1},  {2, 2, 2},   {3, 3, 5},    {4, 4, 7},    {5, 5, 8},    {6, 6, 9},
        {7, 8, 11}, {8, 9, 12}, {9, 10, 13}, {10, 11, 14}, {11, 12, 15}, {12, 13, 16}, {17, 14, 17},
    };
    locationText = -1;
    for (const Caption& c : captions) {
        // A caption lasts only while its hint bit is set, and fireTrigger clears that bit when the
        // message opens. Nodes outside the table keep -1.
        if (c.node == a && bitSet(hintFlags, c.hintBit)) locationText = c.caption;
    }
    if (a == 3 && !bitSet(hintFlags, 5) && bitSet(hintFlags, 6)) locationText = 7;
    loadedTileset = 3;
    startLevel(nodeLevel.at(a), nodeRoom.at(a));
    playSound(5);
    menuCursor = 0;
}

bool Game::vendorItemSelectable(int32_t i) {
    if (i == 7) return true;
    // Items 0 to 3 can be reached even when not owned, items 4 and 6 only once weapons 5 and 7 are
    // owned, and item 5 never.
    return (i < 4 || bitSet(weaponsOwned, i + 1)) && i != 5;
}

// maxAmmo holds three entries per weapon, one for each level counted from 0: weapon 2 at level 1
// reads entry 7.
int32_t Game::weaponMaxAmmo(int32_t w) { return maxAmmo.at(w * 3 + weaponLevel.at(w)); }

void Game::vendorKeys() {
    const int32_t k = menuKey;
    if (k == menukey::Left || k == menukey::digit(4)) {
        do {
            // Item 7 is always selectable, so this loop ends whatever weapons are owned.
            menuCursor = menuCursor == 0 ? 7 : menuCursor - 1;
        } while (!vendorItemSelectable(menuCursor));
    } else if (k == menukey::Right || k == menukey::digit(6)) {
        do {
            menuCursor = menuCursor == 7 ? 0 : menuCursor + 1;
        } while (!vendorItemSelectable(menuCursor));
    } else if (k == menukey::Fire) {
        playSound(4);
        const int32_t i = menuCursor;
        // Weapons 3 and 4 are not on sale before their story message.
        if (i == 2 && bitSet(hintFlags, 5)) return;
        if (i == 3 && bitSet(hintFlags, 6)) return;
        if (i == 7) {
            if (refillCost >= 1) {
                gameState = screen::VendorConfirm;
                menuChoice = 7;
                menuCursor = 0;
            }
            return;
        }
        const int32_t w = i + 1;
        // An owned weapon sells only ammunition, so with a full one there is nothing to confirm.
        if (bitSet(weaponsOwned, w) && ammo.at(w) >= weaponMaxAmmo(w)) return;
        gameState = screen::VendorConfirm;
        menuChoice = i;
        menuCursor = 0;
    } else if (k == menukey::Back) {
        playSound(4);
        menuCursor = 0;
        menuChoice = 0;
        focusNewDestination();
        currentWeapon = vendorReturnWeapon;
        showWeapon();
        gameState = screen::GalaxyMap;
    }
}

void Game::vendorConfirmKeys() {
    const int32_t k = menuKey;
    if (k == menukey::Up) {
        menuCursor = menuCursor == 0 ? 1 : menuCursor - 1;
    } else if (k == menukey::Down) {
        menuCursor = menuCursor == 1 ? 0 : menuCursor + 1;
    } else if (k == menukey::Fire || k == menukey::LeftSoft) {
        playSound(4);
        // Answer 0 declines and answer 1 buys. purchase runs only for answer 1, and a false result
        // means too few bolts.
        if (menuCursor == 1 && !purchase(menuChoice)) {
            gameState = screen::VendorNoBolts;
            menuCursor = 0;
            return;
        }
        backToVendor();
    } else if (k == menukey::Back) {
        playSound(4);
        backToVendor();
    }
}

void Game::backToVendor() {
    menuCursor = menuChoice;
    gameState = screen::Vendor;
    computeRefillCost();
}

bool Game::purchase(int32_t i) {
    if (i == 7) {
        if (bolts < refillCost) return false;
        bolts -= refillCost;
        for (int32_t w = 1; w <= 7; ++w) {
            if (bitSet(weaponsOwned, w)) ammo.at(w) = static_cast<int16_t>(weaponMaxAmmo(w));
        }
        return true;
    }
    const int32_t w = i + 1;
    if (bitSet(weaponsOwned, w)) {
        // ammoPrice is indexed by weapon, weaponPrices further down by item, one lower.
        const int32_t price = ammoPrice.at(w);
        if (bolts < price) return false;
        bolts -= price;
        ammo.at(w) = static_cast<int16_t>(weaponMaxAmmo(w));
        return true;
    }
    const int32_t price = weaponPrices.at(i);
    if (bolts < price) return false;
    bolts -= price;
    weaponsOwned |= shl(1, w);  // it keeps the ammunition it has
    return true;
}

void Game::vendorNoBoltsKeys() {
    if (menuKey == 0) return;
    gameState = screen::Vendor;
    menuCursor = 0;
    computeRefillCost();
    playSound(4);
}

void Game::computeRefillCost() {
    int32_t sum = 0;
    for (int32_t w = 0; w < 8; ++w) {
        if (w == 0 || w == 6) {
            ammoPrice.at(w) = 0;
            continue;
        }
        // Weapon 1 is always counted; the others only when owned.
        if (w != 1 && !bitSet(weaponsOwned, w)) continue;
        // Missing rounds times the unit price: weapon 3 lacking 4 rounds costs 4 * 3 = 12.
        ammoPrice.at(w) = (weaponMaxAmmo(w) - ammo.at(w)) * ammoUnitPrice.at(w);
        sum += ammoPrice.at(w);
    }
    refillCost = sum;
}

}  // namespace tn
