// Unlocked destinations, message triggers, the level statistics and score.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct ProgressState {
    int32_t hintFlags = -1;     // triggers 0..19 not yet fired
    int32_t hintFlags2 = -1;    // triggers 20..51 (bit n & 31)
    int32_t destinations = -1;  // destinations (bits 0..20) and completed challenges (21 + n)
    int32_t newDestination = 0;
    int32_t reservedProgress = 0;  // kept in the save record; -1 in a new game and the bonus run
    int32_t resultsText = 0;       // text id of the results' first page
    int32_t finishTrigger = 0;     // trigger that ended the level

    // Statistics and score.
    int32_t levelKills = 0;
    int32_t levelHits = 0;
    int32_t levelShots = 0;
    int32_t levelMorphs = 0;
    int32_t levelSecrets = 0;
    int32_t levelBolts = 0;
    int32_t levelScore = 0;
    int32_t timeBonus = 0;
    int32_t totalScore = 0;
    bool noKillAward = false;
    bool accuracyAward = false;
    bool specialAward = false;
    bool damageTaken = false;
    Arr<int32_t> roomEnemiesLeft;     // 12, by room
    int32_t enemySumStored = 0;       // roomEnemiesLeft summed by the results, kept between pages
    int32_t resultsPage = 0;          // 0..2
    Arr<Arr<Arr<int8_t>>> rowTables;  // six 2 x 10 tables, stored in the save record
};

}  // namespace tn
