// Messages, unlocked destinations and the level statistics.
#pragma once

#include <cstdint>

namespace tn {

struct ProgressState {
    int32_t messageId = 0;  // text id on screen
    int32_t messagePagesLeft = 0;
    int32_t messageFirstId = -1;
    int32_t messageLastShown = 0;
    int32_t messagePageStart = -1;  // character index of the screenful on show
    int32_t messageNextStart = -1;  // written by the message painter; -1 at the end
    bool messageFresh = true;
    int32_t hintFlags = -1;     // triggers 0..19 not yet fired
    int32_t hintFlags2 = -1;    // triggers 20..51 (bit n & 31)
    int32_t destinations = -1;  // destinations (bits 0..20) and completed challenges (21 + n)
    int32_t newDestination = 0;
    int32_t restoreHintFlags = -1;
    int32_t restoreHintFlags2 = -1;
    int32_t restoreDestinations = -1;
    int32_t reservedProgress = 0;  // kept in the save record; -1 in a new game and the bonus run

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
};

}  // namespace tn
