// The generator's sprite table and animation set encoders, read back with
// the game's own loaders.
#include <gtest/gtest.h>

#include "runtime/animation.h"
#include "runtime/sprite_table.h"
#include "tools/gen_data/formats.h"

namespace tn::gen {
namespace {

SpriteTableData decodeTable(const std::vector<uint8_t>& b) {
    SpriteTableData t;
    EXPECT_TRUE(decodeSpriteTable(b.data(), static_cast<int32_t>(b.size()), t));
    return t;
}

int16_t value(const SpriteTableData& t, int row, int col) {
    return t.values[static_cast<size_t>(row * kSpriteColumns + col)];
}

TEST(SpriteTableEncoder, ValuesComeBackWhateverWidthTheirColumnGets) {
    // Column widths: offsets fit one signed byte only in row 0's range, so the
    // second table forces two-byte offsets and sources.
    struct Case {
        std::vector<SpriteRow> rows;
        size_t wantedSize;
    };
    SpriteRow a;
    a.offX = -5, a.offY = 127, a.srcX = 255, a.srcY = 0, a.w = 12, a.h = 7;
    SpriteRow b;
    b.offX = -300, b.offY = 4, b.srcX = 1000, b.srcY = 300, b.w = 57, b.h = 38;
    b.aux[0] = 3, b.aux[3] = 255;
    const std::vector<Case> cases = {
        {{a, a}, 9 + 2 * 6},  // all one-byte columns, no aux columns
        {{a, b}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encodeSpriteTable(1234, c.rows);
        if (c.wantedSize) {
            EXPECT_EQ(bytes.size(), c.wantedSize);
        }
        SpriteTableData t = decodeTable(bytes);
        EXPECT_EQ(t.imageId, 1234);
        ASSERT_EQ(t.rows, static_cast<int32_t>(c.rows.size()));
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const SpriteRow& s = c.rows[r];
            const int want[10] = {s.offX, s.offY, s.srcX, s.srcY, s.w, s.h, s.aux[0], s.aux[1], s.aux[2], s.aux[3]};
            for (int col = 0; col < 10; ++col)
                EXPECT_EQ(value(t, static_cast<int>(r), col), want[col]) << r << "/" << col;
        }
    }
}

TEST(SpriteTableEncoder, RefusesWhatTheFormatCannotHold) {
    EXPECT_THROW(encodeSpriteTable(1, {}), std::invalid_argument);
    SpriteRow big;
    big.srcX = 70000;
    EXPECT_THROW(encodeSpriteTable(1, {big}), std::invalid_argument);
}

TEST(AnimationSetEncoder, PlaysBackAsEncoded) {
    AnimationSet set;
    set.frames = {{{0, 0, 0}}, {{1, -128, 127}, {200, 5, -3}}, {}};
    // Durations that need the 16-bit escape, and a frame number jump of 128.
    set.anims.push_back({-1, {{0, 100}, {1, 5000, 2, -2, 64}}});
    set.anims.push_back({1, {{2, 30}, {1, 90}, {0, 32767}}});
    std::vector<uint8_t> bytes = encodeAnimationSet(set);
    AnimationTables t;
    ASSERT_TRUE(t.loadSet(77, bytes.data(), static_cast<int32_t>(bytes.size())));
    ASSERT_EQ(t.animOffsets.size(), 2u);
    ASSERT_EQ(t.frameOffsets.size(), 3u);
    // Animation 1: loop 1, three key frames.
    int o = t.animOffsets[1];
    EXPECT_EQ(t.animByte(o), 1);
    EXPECT_EQ(t.animByte(o + 1), 3);
    EXPECT_EQ(t.durations[static_cast<size_t>(t.animByte(o + 2 + 5 * 2))], 32767);
    EXPECT_EQ(t.animByte(o + 2 + 5 * 0 + 4), 2);  // frame of key frame 0
    // Animation 0, key frame 1: dx 2, dy -2, flags 64, frame 1, 5000 ms.
    o = t.animOffsets[0];
    EXPECT_EQ(static_cast<int8_t>(t.animByte(o)), -1);
    EXPECT_EQ(t.durations[static_cast<size_t>(t.animByte(o + 2 + 5))], 5000);
    EXPECT_EQ(static_cast<int8_t>(t.animByte(o + 2 + 5 + 1)), 2);
    EXPECT_EQ(static_cast<int8_t>(t.animByte(o + 2 + 5 + 2)), -2);
    EXPECT_EQ(t.animByte(o + 2 + 5 + 3), 64);
    // Frame 1: two parts, sprite 200 stored as a plain byte.
    int f = t.frameOffsets[1];
    EXPECT_EQ(t.frameByte(f), 2);
    EXPECT_EQ(static_cast<int8_t>(t.frameByte(f + 2)), -128);
    EXPECT_EQ(static_cast<int8_t>(t.frameByte(f + 3)), 127);
    EXPECT_EQ(t.frameByte(f + 4), 200);
    EXPECT_EQ(t.frameByte(t.frameOffsets[2]), 0);
    // And it plays: animation 1 ends after its three key frames.
    t.startAnimation(0, 77, 1);
    EXPECT_TRUE(t.advanceAnimation(0, 100));
    EXPECT_FALSE(t.advanceAnimation(0, 40000));
}

TEST(AnimationSetEncoder, RefusesFramesThatDoNotExist) {
    AnimationSet set;
    set.frames = {{{0, 0, 0}}};
    set.anims.push_back({1, {{1, 100}}});
    EXPECT_THROW(encodeAnimationSet(set), std::invalid_argument);
}

}  // namespace
}  // namespace tn::gen
