// Pickups: bolts, health and ammunition dropped by crates and enemies;
// they fall to the floor, fly to a player who comes near, and are collected.
#include <algorithm>
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"

namespace tn {

namespace {

constexpr int32_t pickupClampX = 0x61F00;  // 8.8, the right-most left edge (1567 px)

}  // namespace

// Takes a kind of drop and stores a kind of pickup, which are numbered differently: 0 becomes 0 or
// 1 (bolts), 1 becomes 2 (health) and 2 becomes 3 (ammunition). A stored -1 marks a free slot.
void Game::spawnPickup(int32_t x, int32_t y, int32_t kind) {
    int32_t i = 11;
    while (i >= 0 && pickupKind.at(i) != -1) --i;
    if (i < 0) return;  // all twelve in use: the drop is lost
    int32_t k = kind;
    if (kind == 0) k = gameRandom() & 1;  // two looks of bolts
    if (kind == 1) k = 2;
    if (kind == 2) k = 3;
    pickupKind.at(i) = static_cast<int8_t>(k);
    pickupX.at(i) = (x - pickupWidth / 2) * 256;
    pickupY.at(i) = y * 256;
    pickupVX.at(i) = 0;
    pickupVY.at(i) = 768;
}

// Moves each pickup in use down 4 pixels a step, those already flying to the player included, and
// rests it on the first floor its lower edge reaches.
void Game::pickupsFall() {
    for (int32_t i = 0; i < 12; ++i) {
        if (pickupKind.at(i) == -1) continue;
        pickupY.at(i) += 1024;
        const int32_t c = ((pickupX.at(i) >> 8) + pickupWidth / 2) / cellWidth;
        const int32_t r = (pickupY.at(i) >> 8) / cellHeight;
        int32_t floor = 684;
        // Bit r + 1 of a column's mask is the cell below the pickup's row. The range test comes
        // first so that a pickup outside the room does not index the mask; it falls to 684
        // instead.
        if (c >= 0 && c <= 27 && r >= 0 && r <= 17 && (floorMask.at(c) & (1 << (r + 1))) != 0)
            floor = (r + 1) * cellHeight;
        if ((pickupY.at(i) >> 8) + pickupHeight >= floor) pickupY.at(i) = (floor - pickupHeight) * 256;
    }
}

void Game::pickupsAttract() {
    for (int32_t i = 11; i >= 0; --i) {
        const int32_t kind = pickupKind.at(i);
        if (kind == -1 || (kind == 2 && health == 20)) continue;
        int32_t x = pickupX.at(i);
        const int32_t y = pickupY.at(i);
        if (pickupVX.at(i) == 0 &&
            !(std::abs(playerX - x) <= 36480 && std::abs((y >> 8) - playerPixelY()) <= actorHeight))
            continue;
        const int32_t vx = static_cast<int16_t>(pickupVX.at(i) + (playerX < x ? -256 : 256));
        pickupVX.at(i) = static_cast<int16_t>(vx);
        x = std::min(x + vx, pickupClampX);
        pickupX.at(i) = x;
        const int32_t d = std::abs(playerX - x);
        // Fix: a pickup held at the right-hand clamp is collected by a player beyond it, who could never come near.
        const bool heldAtClamp = x == pickupClampX && playerX > x;
        if (d <= 3648 || heldAtClamp) {
            hudDirty = true;
            if (kind == 0 || kind == 1) {
                bolts = std::min(bolts + 10 * boltMultiplier, 999999);
                levelBolts += 10 * boltMultiplier;
            } else if (kind == 2) {
                health = std::min(health + 4, 20);
            } else if (kind == 3) {
                addAmmo(1);
            }
            pickupKind.at(i) = -1;
            return;  // one pickup per step
        }
        // Close in along a straight line on the point 19 pixels below the player's y.
        pickupY.at(i) = y + (y - ((playerY & ~0xFF) + 4864)) * -std::abs(vx) / d;  // d > 3648 here
    }
}

void Game::addAmmo(int32_t n) {
    auto full = [this](int32_t w) { return ammo.at(w) >= maxAmmo.at(3 * w + weaponLevel.at(w)); };
    int32_t best = -1;
    for (int32_t w : {1, 2, 3, 4, 5, 7}) {
        if ((weaponsOwned & shl(1, w)) == 0 || full(w)) continue;
        if (best == -1 || ammo.at(w) < ammo.at(best)) best = w;
    }
    if (best == -1) best = 1;
    const int32_t w = full(currentWeapon) ? best : currentWeapon;
    const int32_t cap = maxAmmo.at(3 * w + weaponLevel.at(w));
    ammo.at(w) = static_cast<int16_t>(std::min(ammo.at(w) + n * ammoPerPickup.at(w), cap));
}

}  // namespace tn
