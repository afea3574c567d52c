// The arena challenge being played and its rules.
#pragma once

#include <cstdint>

namespace tn {

struct ChallengeState {
    bool challengeActive = false;
    bool drainRule = false;  // health drains over time
    bool noDamageRule = false;
    bool ammoRule = false;  // the challenge ends when the ammunition runs out
    int32_t drainCounter = 0;
};

}  // namespace tn
