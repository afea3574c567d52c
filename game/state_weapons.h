// Weapons, the shots in flight and the economy, with the restore point a
// replayed level goes back to.
#pragma once

#include <cstdint>

#include <memory>
#include <vector>

#include "game/projectile.h"
#include "runtime/java_types.h"

namespace tn {

struct WeaponState {
    int32_t weaponsOwned = 3;  // bit w: weapon w owned (0 the wrench, 1..7 guns)
    int32_t currentWeapon = 1;
    Arr<int16_t> ammo;         // 8, created by loading step 16
    Arr<int8_t> weaponLevel;   // 8, upgrade level 0..2
    Arr<int16_t> weaponKills;  // 8, kills since the last upgrade
    Arr<int32_t> ammoPrice;    // 8, vendor refill price per weapon
    int32_t refillCost = 0;
    int32_t fireRepeat = 0;  // auto-fire counter (low 6 bits) with latch bit 0x80
    bool bonusMode = false;
    int32_t boltMultiplier = 1;  // 1..10
    // Shots, explosions and sparks; their objects live in projectileStore.
    Arr<Projectile*> playerShots;  // 10
    Arr<Projectile*> enemyShots;   // 10
    std::vector<std::unique_ptr<Projectile>> projectileStore;
};

}  // namespace tn
