// The one box test every collision of the game uses: pixel boxes that
// overlap strictly on all four sides.
#pragma once

#include <cstdint>

namespace tn {

inline bool boxesOverlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by, int32_t bw,
                         int32_t bh) {
    return bx < ax + aw && ax < bx + bw && by < ay + ah && ay < by + bh;
}

}  // namespace tn
