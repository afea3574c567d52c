#include "runtime/pixel_transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tn::blit {
namespace {

using RowsFn = std::function<void(const Rows&)>;

struct Path {
    std::string name;
    RowsFn forward, mirrored;
};

// Every vector path this processor can run, and the choice among them by row
// length, each checked against the scalar rows.
std::vector<Path> vectorPaths() {
    std::vector<Path> out;
#if defined(__SSE2__)
    out.push_back({"sse2", transferRowsSse2<1>, transferRowsSse2<-1>});
#endif
#if defined(TN_BLIT_AVX2)
    if (kHaveAvx2) out.push_back({"avx2", transferRowsAvx2<1>, transferRowsAvx2<-1>});
#endif
    // What drawing calls: a path picked by processor and row length.
    out.push_back({"chosen", transferRows<1>, transferRows<-1>});
    return out;
}

// (s * a + d * (255 - a)) / 255 for one channel.
uint32_t channel(uint32_t s, uint32_t d, uint32_t a) { return (s * a + d * (255u - a)) / 255u; }

// Every alpha with every pair of source and destination channel values: red
// and green each see all 65536 pairs (green with the roles swapped), blue a
// mix, and the destination alpha varies because alpha 0 must leave it.
TEST(PixelTransfer, EveryAlphaAndChannelPairMatchesTheFormula) {
    const std::vector<Path> paths = vectorPaths();
    std::vector<uint32_t> src(65536), dst(65536), want(65536), got(65536);
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t i = 0; i < 65536; ++i) {
            const uint32_t sv = i >> 8, dv = i & 255u;
            src[i] = a << 24 | sv << 16 | dv << 8 | (sv ^ dv);
            dst[i] = (i * 0x9E3779B9u >> 24) << 24 | dv << 16 | sv << 8 | (255u - dv);
            uint32_t s = src[i], d = dst[i];
            if (a == 255u) {
                want[i] = s;
            } else if (a == 0u) {
                want[i] = d;
            } else {
                want[i] =
                    0xFF000000u | channel(sv, dv, a) << 16 | channel(dv, sv, a) << 8 | channel(s & 255u, d & 255u, a);
            }
        }
        got = dst;
        transferRowsScalar<1>({got.data(), 256, src.data(), 256, 256, 256});
        ASSERT_EQ(got, want) << "scalar, alpha " << a;
        for (const Path& p : paths) {
            got = dst;
            p.forward({got.data(), 256, src.data(), 256, 256, 256});
            ASSERT_EQ(got, want) << p.name << ", alpha " << a;
        }
    }
}

// Random rectangles of every narrow width and some wide ones, both column
// directions, rows top to bottom and bottom to top, with sprite-like runs of
// clear, opaque and soft pixels, against the scalar rows.
TEST(PixelTransfer, RandomRectanglesMatchTheScalarRows) {
    const std::vector<Path> paths = vectorPaths();
    ASSERT_FALSE(paths.empty());
    std::mt19937 rng(2024);
    auto rnd = [&](uint32_t lo, uint32_t hi) { return std::uniform_int_distribution<uint32_t>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int64_t n = round < 40 ? round : rnd(0, 200);
        const int64_t count = rnd(1, 5);
        const int64_t stride = n + rnd(0, 9);
        std::vector<uint32_t> src(static_cast<size_t>(stride * count)), dst(src.size());
        uint32_t alpha = 0;
        for (uint32_t& p : src) {
            if (rnd(0, 3) == 0) alpha = std::vector<uint32_t>{0u, 255u, rnd(1, 254)}[rnd(0, 2)];
            p = alpha << 24 | rnd(0, 0xFFFFFF);
        }
        for (uint32_t& p : dst) p = rnd(0, 0xFFFFFFFF);
        const bool mirror = rnd(0, 1) == 1, upward = rnd(0, 1) == 1;
        // The first pixel read: the row's last column when mirrored, the last row when upward.
        const uint32_t* s = src.data() + (upward ? (count - 1) * stride : 0) + (mirror && n > 0 ? n - 1 : 0);
        const int64_t sStride = upward ? -stride : stride;
        std::vector<uint32_t> want = dst;
        Rows rows{want.data(), stride, s, sStride, n, count};
        mirror ? transferRowsScalar<-1>(rows) : transferRowsScalar<1>(rows);
        for (const Path& p : paths) {
            std::vector<uint32_t> got = dst;
            rows.d = got.data();
            (mirror ? p.mirrored : p.forward)(rows);
            ASSERT_EQ(got, want) << p.name << " round " << round << " n " << n << (mirror ? " mirrored" : "")
                                 << (upward ? " upward" : "");
        }
    }
}

// Sixteen-pixel groups whose two halves differ: each half of one kind, every
// pair of kinds, at each offset in a row long enough for all the vector steps.
TEST(PixelTransfer, GroupsOfUnlikeHalvesMatchTheScalarRows) {
    const std::vector<Path> paths = vectorPaths();
    ASSERT_FALSE(paths.empty());
    // The alphas of the eight pixels of a half.
    const std::vector<std::vector<uint32_t>> kinds = {
        {0, 0, 0, 0, 0, 0, 0, 0},                  // clear
        {255, 255, 255, 255, 255, 255, 255, 255},  // opaque
        {0, 255, 255, 0, 0, 255, 0, 255},          // hard edges
        {128, 1, 254, 77, 200, 3, 128, 90},        // soft
        {0, 128, 0, 40, 0, 0, 250, 0},             // soft and clear
        {255, 128, 0, 255, 9, 255, 0, 130},        // everything
    };
    std::mt19937 rng(77);
    for (size_t left = 0; left < kinds.size(); ++left) {
        for (size_t right = 0; right < kinds.size(); ++right) {
            for (int64_t offset = 0; offset < 9; ++offset) {
                const int64_t n = 16 + offset + 3;
                std::vector<uint32_t> src(static_cast<size_t>(n)), dst(src.size());
                for (int64_t k = 0; k < n; ++k) {
                    const int64_t g = k - offset;
                    const uint32_t a = g < 0 || g >= 16 ? rng() & 0xFFu : kinds[g < 8 ? left : right][g % 8];
                    src[static_cast<size_t>(k)] = a << 24 | (rng() & 0xFFFFFFu);
                    dst[static_cast<size_t>(k)] = rng();
                }
                for (const bool mirror : {false, true}) {
                    const Rows rows{nullptr, n, src.data() + (mirror ? n - 1 : 0), n, n, 1};
                    std::vector<uint32_t> want = dst;
                    Rows r = rows;
                    r.d = want.data();
                    mirror ? transferRowsScalar<-1>(r) : transferRowsScalar<1>(r);
                    for (const Path& p : paths) {
                        std::vector<uint32_t> got = dst;
                        r.d = got.data();
                        (mirror ? p.mirrored : p.forward)(r);
                        ASSERT_EQ(got, want) << p.name << " halves " << left << "/" << right << " offset " << offset
                                             << (mirror ? " mirrored" : "");
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tn::blit
