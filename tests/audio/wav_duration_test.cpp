/*
 * Checks the play time worked out from WAV bytes held in memory. Each table row builds a small
 * file, and durationOf hands its bytes to wavDurationMillis, whose result must equal the row's
 * milliseconds. Files that are malformed or lack a needed chunk must give 0.
 */
#include "audio/wav_duration.h"

#include <gtest/gtest.h>

#include "support/wav_bytes.h"

namespace tn {
namespace {

using test::RiffBuilder;

// Views the vector's bytes as signed without copying them. The length is narrowed to int32_t, so a
// case must stay below 2^31 bytes.
int64_t durationOf(const std::vector<uint8_t>& b) {
    return wavDurationMillis(reinterpret_cast<const int8_t*>(b.data()), static_cast<int32_t>(b.size()));
}

TEST(WavDuration, RiffWalk) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int64_t millis;
    };
    // The fmt argument is the byte rate, so 4000 data bytes at 16000 give 4000 * 1000 / 16000 =
    // 250 ms. A chunk takes the size its header claims, then the bytes really there: 3 and 4 is an
    // odd chunk with its pad byte.
    const Case cases[] = {
        {"one second", RiffBuilder().fmt(8000).data(8000).bytes(), 1000},
        {"chunk before fmt", RiffBuilder().chunk("LIST", 4, 4).fmt(16000).data(4000).bytes(), 250},
        {"odd chunk is padded", RiffBuilder().fmt(1000).chunk("junk", 3, 4).data(500).bytes(), 500},
        // Only the bytes present count: a pipe-written or truncated file.
        {"data size beyond the bytes present", RiffBuilder().fmt(1000).chunk("data", 2000, 10).bytes(), 10},
        {"written to a pipe", RiffBuilder().fmt(1000).chunk("data", 0xFFFFFFFFu, 1500).bytes(), 1500},
        {"written to a pipe by another tool", RiffBuilder().fmt(1000).chunk("data", 0x7FFFF000u, 333).bytes(), 333},
        {"data chunk header only", RiffBuilder().fmt(1000).chunk("data", 0x7FFFF000u, 0).bytes(), 0},
        {"no fmt chunk", RiffBuilder().chunk("LIST", 20, 20).data(8000).bytes(), 0},
        {"shorter than a header", RiffBuilder().fmt(8000).bytes(), 0},
        {"no data chunk", RiffBuilder().fmt(8000).chunk("LIST", 40, 40).bytes(), 0},
        {"chunk runs past the end", RiffBuilder().fmt(8000).chunk("LIST", 100, 20).data(8000).bytes(), 0},
        // No division by zero: the length is unknown.
        {"byte rate 0", RiffBuilder().fmt(0).data(8000).bytes(), 0},
        // 10 MB * 1000 does not fit in 32 bits.
        {"large data chunk", RiffBuilder().fmt(8000).data(10'000'000).bytes(), 1'250'000},
        // 12 + 8 + 0xFFFFFFF8 wraps to 12 in 32 bits: the walk would never end.
        {"chunk size near 2^32", RiffBuilder().chunk("LIST", 0xFFFFFFF8u, 40).fmt(8000).data(8).bytes(), 0},
        {"odd chunk size near 2^32", RiffBuilder().fmt(8000).chunk("LIST", 0xFFFFFFFFu, 40).data(8).bytes(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(durationOf(c.bytes), c.millis) << c.name;
    // Called directly because an empty vector's data() need not be null.
    EXPECT_EQ(wavDurationMillis(nullptr, 0), 0);
}

}  // namespace
}  // namespace tn
