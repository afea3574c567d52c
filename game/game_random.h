// The game's random numbers: a 48-bit linear congruential generator seeded
// once from the millisecond clock during loading.
#pragma once

#include <cstdint>

namespace tn {

class GameRandom {
public:
    static constexpr int64_t multiplier = 0x5DEECE66DLL;
    static constexpr int64_t mask = (int64_t{1} << 48) - 1;

    void seed(int64_t clockMillis) { seed_ = (clockMillis ^ multiplier) & mask; }
    // One draw: the next seed, of which callers take 16 bits (seed >> 16).
    int32_t next() {
        seed_ = static_cast<int64_t>((static_cast<uint64_t>(seed_) * static_cast<uint64_t>(multiplier) + 11) &
                                     static_cast<uint64_t>(mask));
        return static_cast<int32_t>((seed_ >> 16) & 0xFFFF);
    }
    int64_t state() const { return seed_; }

private:
    int64_t seed_ = 0;
};

}  // namespace tn
