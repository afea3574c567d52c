// The three parts of the boss (enemy types 5, 6 and 7).
#pragma once

#include <cstdint>

namespace tn {

struct BossState {
    int32_t bossSlot5 = 0;  // enemy slot of the part
    int32_t bossSlot6 = 0;
    int32_t bossSlot7 = 0;
    bool bossActive5 = false;
    bool bossActive6 = false;
    bool bossActive7 = false;
    bool bossCharging = false;  // part 7 is charging
};

}  // namespace tn
