// Animation sets: delta decoding into the shared tables, refusal of damaged
// sets, and playback timing, loops, priorities and interpolated movement.
#include <gtest/gtest.h>

#include "runtime/animation.h"
#include "runtime/java_types.h"
#include "support/sprite_data_writer.h"

namespace tn {
namespace {

using test::AnimationDef;
using test::animationSetEntry;
using test::KeyFrameDef;
using test::PartDef;

bool load(AnimationTables& t, int32_t id, const std::vector<uint8_t>& entry) {
    return t.loadSet(id, entry.data(), static_cast<int32_t>(entry.size()));
}

// Everything a load may touch, for "left as it was" checks.
auto snapshot(const AnimationTables& t) {
    return std::make_tuple(t.setIds, t.setFirstAnim, t.setFirstFrame, t.animOffsets, t.frameOffsets, t.durations,
                           t.animData, t.frameData);
}

TEST(AnimationSet, DecodesDeltasWithTheEscape) {
    // One animation of three key frames; column 3 (dx) holds 05 03 80 01 00.
    const std::vector<uint8_t> entry = {0x80, 0x01, 0x00, 0x01, 0,    0, 0, 0, 0, 0,  // N = 1 (bit 15 ignored), M = 1
                                        0xFF,                                         // loop count -1
                                        0x03,                                         // three key frames
                                        0x80, 0x01, 0x2C, 0x00, 0x9C,                 // durations 300, 300, 200
                                        0x05, 0x03, 0x80, 0x01, 0x00,                 // dx 5, 8, 264
                                        0xFE, 0x00, 0x00,                             // dy -2, -2, -2
                                        0x41, 0x00, 0xBF,                             // flags 65, 65, 0
                                        0x00, 0x00, 0x00,                             // frames 0, 0, 0
                                        0x02,                                         // frame 0 has two parts
                                        0x80, 0x05,                                   // sprite indices as plain bytes
                                        0x80, 0xFF, 0x7F, 0x01,  // part dx -129 (kept as 127), -128
                                        0x00, 0x7F};             // part dy 0, 127
    AnimationTables t;
    ASSERT_TRUE(load(t, 1028, entry));
    EXPECT_EQ(t.setIds, std::vector<int16_t>{1028});
    EXPECT_EQ(t.durations, (std::vector<uint16_t>{300, 200}));
    EXPECT_EQ(t.animData, (std::vector<uint8_t>{0xFF, 3, 0, 5, 0xFE, 65, 0, 0, 8, 0xFE, 65, 0, 1, 8, 0xFE, 0, 0}));
    EXPECT_EQ(t.frameData, (std::vector<uint8_t>{2, 0x80, 127, 0, 0x05, 0x80, 127}));
}

TEST(AnimationSet, SetsAppendToSharedTables) {
    AnimationTables t;
    const auto a = animationSetEntry({{1, {{100, 0, 0, 0, 0}, {40, 0, 0, 0, 1}}}}, {{{0, 0, 0}}, {}});
    const auto b = animationSetEntry({{2, {{40, 1, 1, 0, 0}}}, {3, {{70, 0, 0, 0, 0}}}}, {{{1, 2, 3}}});
    ASSERT_TRUE(load(t, 1024, a));
    ASSERT_TRUE(load(t, 1025, b));
    ASSERT_TRUE(load(t, 1024, a));  // loading again appends again
    EXPECT_EQ(t.setIds, (std::vector<int16_t>{1024, 1025, 1024}));
    EXPECT_EQ(t.setFirstAnim, (std::vector<int16_t>{0, 1, 3}));
    EXPECT_EQ(t.setFirstFrame, (std::vector<int16_t>{0, 2, 3}));
    EXPECT_EQ(t.animOffsets, (std::vector<int16_t>{0, 12, 19, 26}));
    EXPECT_EQ(t.frameOffsets, (std::vector<int16_t>{0, 4, 5, 9, 13}));
    EXPECT_EQ(t.durations, (std::vector<uint16_t>{100, 40, 70}));
    // The second set's 40 ms key frame reuses duration index 1.
    EXPECT_EQ(t.animData[12 + 2], 1);

    // Lookups find the first copy of a set loaded twice.
    t.startAnimation(3, 1024, 0);
    EXPECT_EQ(t.slots.size(), 4u);
    EXPECT_EQ(t.slots[3].setIndex, 0);
    EXPECT_EQ(t.slots[3].loopsLeft, 1);
    EXPECT_EQ(t.slots[0].loopsLeft, 0);  // slots below are new and all zero
    t.startAnimation(0, 1025, 1);
    EXPECT_EQ(t.slots[0].setIndex, 1);
    EXPECT_EQ(t.slots[0].animStart, 19);
    EXPECT_EQ(t.slots[0].loopsLeft, 3);
    EXPECT_EQ(t.currentFrameStart(0), 5);
}

TEST(AnimationSet, DamagedSetsLeaveTheTablesAlone) {
    AnimationTables t;
    ASSERT_TRUE(load(t, 1, animationSetEntry({{1, {{5, 0, 0, 0, 0}}}}, {{{0, 0, 0}}})));
    const auto before = snapshot(t);

    const auto good = animationSetEntry({{1, {{100, 0, 0, 0, 0}, {300, -200, 3, 64, 1}}}, {-1, {{7, 0, 0, 0, 1}}}},
                                        {{{0, 1, 2}, {200, -1, -300}}, {{1, 0, 0}}});
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(load(t, 2, cut)) << n;
        ASSERT_EQ(snapshot(t), before) << n;
    }
    EXPECT_FALSE(t.loadSet(2, nullptr, 0));

    // More than 256 distinct durations cannot be indexed by one byte.
    AnimationDef many{1, {}};
    for (int i = 0; i < 260; ++i) many.keys.push_back({1000 + i, 0, 0, 0, 0});
    std::vector<AnimationDef> split;
    for (size_t i = 0; i < many.keys.size(); i += 200) {
        split.push_back({1, std::vector<KeyFrameDef>(
                                many.keys.begin() + static_cast<std::ptrdiff_t>(i),
                                many.keys.begin() + static_cast<std::ptrdiff_t>(std::min(i + 200, many.keys.size())))});
    }
    EXPECT_FALSE(load(t, 3, animationSetEntry(split, {})));
    EXPECT_EQ(snapshot(t), before);

    // Start offsets must fit in 16 bits: 30 animations of 255 key frames do not.
    std::vector<AnimationDef> big(30, AnimationDef{1, std::vector<KeyFrameDef>(255, KeyFrameDef{10, 0, 0, 0, 0})});
    EXPECT_FALSE(load(t, 4, animationSetEntry(big, {})));
    EXPECT_EQ(snapshot(t), before);
    big.resize(25);
    EXPECT_TRUE(load(t, 4, animationSetEntry(big, {})));
}

TEST(AnimationSet, UnknownSetLeavesTheSlotAlone) {
    AnimationTables t;
    ASSERT_TRUE(load(t, 1024, animationSetEntry({{2, {{100, 0, 0, 0, 4}}}}, {})));
    t.startAnimation(2, 1024, 0);
    const AnimationSlot before = t.slots[2];
    t.startAnimation(2, 1999, 0);
    t.startAnimation(9, 1999, 0);
    EXPECT_EQ(t.slots.size(), 3u);
    EXPECT_EQ(t.slots[2].loopsLeft, before.loopsLeft);
    EXPECT_EQ(t.slots[2].frame, 4);
    // An animation number beyond the tables, or a negative slot, is an index fault.
    EXPECT_THROW(t.startAnimation(2, 1024, 1), JavaException);
    EXPECT_THROW(t.startAnimation(-1, 1024, 0), JavaException);
    EXPECT_THROW(t.advanceAnimation(-1, 10), JavaException);
}

class Playback : public ::testing::Test {
protected:
    // Starts an animation made of the key frames in a set of its own.
    AnimationSlot& play(int32_t loops, std::vector<KeyFrameDef> keys) {
        const int32_t id = 100 + static_cast<int32_t>(t.setIds.size());
        EXPECT_TRUE(load(t, id, animationSetEntry({{loops, std::move(keys)}}, {})));
        t.startAnimation(0, id, 0);
        return t.slots[0];
    }
    AnimationTables t;
};

TEST_F(Playback, OnePassEndsOnItsLastKeyFrame) {
    const AnimationSlot& s = play(1, {{100, 0, 0, 0, 7}, {100, 0, 0, 0, 8}});
    EXPECT_EQ(s.frame, 7);
    EXPECT_TRUE(t.advanceAnimation(0, 150));
    EXPECT_EQ(s.keyFrame, 1);
    EXPECT_EQ(s.time, 50);
    EXPECT_EQ(s.frame, 8);
    EXPECT_FALSE(t.advanceAnimation(0, 60));
    EXPECT_EQ(s.keyFrame, 1);
    EXPECT_EQ(s.time, 100);
    EXPECT_EQ(s.loopsLeft, 0);
    // A finished slot stays as it is.
    EXPECT_FALSE(t.advanceAnimation(0, 1000));
    EXPECT_EQ(s.time, 100);
    EXPECT_EQ(s.keyFrame, 1);
}

TEST_F(Playback, LoopsCountDownAndEndlessNeverFinishes) {
    const AnimationSlot& s = play(2, {{10, 0, 0, 0, 0}, {10, 0, 0, 0, 1}});
    EXPECT_TRUE(t.advanceAnimation(0, 25));  // second pass, key frame 0
    EXPECT_EQ(s.loopsLeft, 1);
    EXPECT_EQ(s.keyFrame, 0);
    EXPECT_EQ(s.time, 5);
    EXPECT_FALSE(t.advanceAnimation(0, 100));
    EXPECT_EQ(s.keyFrame, 1);
    EXPECT_EQ(s.time, 10);

    const AnimationSlot& e = play(-1, {{30, 0, 0, 0, 0}, {20, 0, 0, 0, 1}});
    for (int i = 0; i < 201; ++i) ASSERT_TRUE(t.advanceAnimation(0, 37));
    EXPECT_EQ(e.loopsLeft, -1);
    EXPECT_EQ(e.time + (e.keyFrame == 1 ? 30 : 0), (201 * 37) % 50);
}

TEST_F(Playback, LongStepShowsTheHighestPriorityPassed) {
    // Priorities 0, 5, 0, 3: passing key frames 1 to 3 in one step shows frame 1.
    const AnimationSlot& s = play(-1, {{10, 0, 0, 0, 10}, {10, 0, 0, 5, 11}, {10, 0, 0, 0, 12}, {10, 0, 0, 0xC3, 13}});
    EXPECT_TRUE(t.advanceAnimation(0, 35));
    EXPECT_EQ(s.keyFrame, 3);
    EXPECT_EQ(s.frame, 11);
    // Equal priorities: the last one passed wins (key frame 0 is priority 0 too).
    const AnimationSlot& q = play(-1, {{10, 0, 0, 0, 20}, {10, 0, 0, 0, 21}, {10, 0, 0, 0, 22}});
    EXPECT_TRUE(t.advanceAnimation(0, 25));
    EXPECT_EQ(q.keyFrame, 2);
    EXPECT_EQ(q.frame, 22);
}

TEST_F(Playback, ZeroDurationKeyFramesLastUntilTheNextAdvance) {
    const AnimationSlot& s = play(1, {{0, 0, 0, 0, 1}, {50, 0, 0, 0, 2}});
    EXPECT_TRUE(t.advanceAnimation(0, 0));
    EXPECT_EQ(s.keyFrame, 0);
    EXPECT_TRUE(t.advanceAnimation(0, 1));
    EXPECT_EQ(s.keyFrame, 1);
    EXPECT_EQ(s.time, 1);

    // An endless animation of 0 ms key frames does not spin for ever.
    const AnimationSlot& z = play(-1, {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 2}});
    EXPECT_TRUE(t.advanceAnimation(0, 40));
    EXPECT_EQ(z.loopsLeft, -1);
}

TEST_F(Playback, InterpolatedMovement) {
    const AnimationSlot& s = play(1, {{100, 0, -4, 0, 0}, {100, 10, 6, 64, 1}, {100, 2, 2, 127, 2}});
    EXPECT_TRUE(t.advanceAnimation(0, 40));
    EXPECT_EQ(s.moveX, 0);  // key frame 0 does not interpolate
    EXPECT_EQ(s.moveY, -4);
    EXPECT_TRUE(t.advanceAnimation(0, 110));  // key frame 1, time 50
    EXPECT_EQ(s.time, 50);
    EXPECT_EQ(s.moveX, 5);
    EXPECT_EQ(s.moveY, 1);
    EXPECT_TRUE(t.advanceAnimation(0, 75));  // key frame 2, time 25: 10 + (-8 * 1024 >> 12)
    EXPECT_EQ(s.moveX, 8);
    EXPECT_EQ(s.moveY, 5);
    // Flags 128 and above ask for nothing.
    const AnimationSlot& n = play(1, {{100, 0, 0, 0, 0}, {100, 10, 0, 192, 1}});
    EXPECT_TRUE(t.advanceAnimation(0, 150));
    EXPECT_EQ(n.moveX, 10);
}

}  // namespace
}  // namespace tn
