/*
 * Holds the fixed numbers of play in flat tables, and a function that sorts projectile types into
 * paint classes. Callers compute the index from a type, weapon, level or message number, so a
 * value inserted in the middle shifts all later entries of that table. Nothing here changes while
 * the game runs.
 */
#include "game/constants.h"

namespace tn {

// Ten entries per type: type 5 with action 3 reads entry 53, which is 1.
const Arr<int32_t> enemyAnimTable{
    0, 1, 2, 0, 0, 0, 0, 0, 0, 0,  // type 0
    0, 1, 2, 3, 4, 0, 0, 0, 0, 0,  // type 1
    0, 1, 2, 3, 4, 4, 0, 0, 0, 0,  // type 2
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // type 3 (the turret has no animation)
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // type 4
    0, 2, 0, 1, 0, 0, 0, 0, 0, 0,  // type 5
    2, 5, 0, 3, 1, 4, 7, 6, 8, 9,  // type 6
    0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // type 7
};

// In 256ths of a pixel: 1024 is 4 pixels, 704 is 2.75.
const Arr<int16_t> enemyWalkSpeed{1024, 1344, 704, 0, 160, 704, 704, 704};

// Three levels per weapon: weapon 2 at level 1 reads entry 7, which is 45.
const Arr<int16_t> maxAmmo{
    0,   0,   0,    // wrench
    100, 150, 200,  // 1
    35,  45,  60,   // 2
    25,  30,  40,   // 3
    40,  55,  70,   // 4
    200, 250, 300,  // 5
    1,   1,   1,    // 6
    70,  90,  110,  // 7
};

const Arr<int16_t> startAmmo{0, 50, 20, 15, 20, 100, 1, 30};
const Arr<int16_t> ammoPerPickup{0, 15, 7, 5, 8, 30, 1, 10};
const Arr<int32_t> weaponPrices{50, 800, 2500, 7500, 0};
const Arr<int8_t> wrenchDamage{3, 8, 8};
const Arr<int32_t> challengeRewards{200, 400, 400, 600, 600, 600, 800, 800, 800, 1200, 1200, 2000};

const Arr<int16_t> messageStartIds{
    117, 131, 135, 0,   0,   142, 148, 155, 156, 158, 0,   160, 167, 168, 171, 173, 176, 184,
    0,   0,   120, 123, 124, 125, 126, 127, 128, 129, 138, 151, 164, 169, 181, 183, 189, 190,
    191, 195, 198, 201, 203, 205, 207, 210, 213, 214, 217, 220, 223, 226, 229, 230,
};

const Arr<int32_t> levelRoomFiles{2067, 2067, 2075, 2076, 2077, 2078, 2079, 2080, 2081,
                                  2068, 2069, 2070, 2071, 2072, 2073, 2074, 2074};
const Arr<int32_t> levelMapFiles{2050, 2050, 2058, 2059, 2060, 2061, 2062, 2063, 2064,
                                 2051, 2052, 2053, 2054, 2055, 2056, 2057, 2057};
const Arr<int32_t> tilesetImages{2085, 2088, 2089, 1062};
const Arr<int32_t> loadingPictures{1067, 2086, 2087};
const Arr<int8_t> platformKinds{0, 2, 1, 3};

// Bombs in flight (3 to 5) fall through to 0; their explosions (21 to 23) give 2.
int32_t shotPaintClass(int32_t type) {
    if (type >= 0 && type <= 2) return 1;
    if (type >= 21 && type <= 23) return 2;
    if (type >= 24 && type <= 26) return 3;
    if (type >= 9 && type <= 11) return 4;
    if (type >= 12 && type <= 14) return 5;
    if (type >= 15 && type <= 17) return 6;
    if (type >= 27 && type <= 29) return 7;
    return 0;
}

}  // namespace tn
