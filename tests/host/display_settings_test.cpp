/*
 * Pins the functions behind the display settings by tables of inputs and exact results:
 * framebuffer width, placement of the picture in the client area, stepping of option values, the
 * texts shown, and the config file. Most are called with plain values and no window. The file
 * tests go from settings to bytes on disk and back, including a missing file and a failed write.
 */
#include "host/display_settings.h"

#include <gtest/gtest.h>

#include "runtime/file_io.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Mode 1 follows the window: 320 * w / h, cut to a whole number and held within 240 to 853. For
// 1920x1080 that is 568.9, so 568; 100x1000 gives 32, raised to 240. A zero height must not be
// divided by, and INT32_MAX * 320 must not wrap in 32 bits. Modes 2 to 5 have fixed widths
// whatever the window, and modes outside 0 to 5 give 240.
TEST(DisplayGeometry, FramebufferWidthPerAspectMode) {
    struct Case {
        int32_t mode, w, h, expected;
    } cases[] = {
        {1, 960, 640, 480},   {1, 3000, 400, 853},  {1, 100, 1000, 240}, {1, 0, 0, 240},         {1, 500, 0, 240},
        {1, 1920, 1080, 568}, {0, 1920, 1080, 240}, {2, 1, 1, 427},      {3, 1, 1, 512},         {4, 1, 1, 569},
        {5, 1, 1, 747},       {6, 960, 640, 240},   {-1, 960, 640, 240}, {1, INT32_MAX, 1, 853},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framebufferWidthFor(c.mode, c.w, c.h), c.expected) << c.mode << " " << c.w << "x" << c.h;
    }
}

// With integer scaling the frame grows by whole factors: 240x320 twice is 480x640, centred in
// 1000x700 at (260, 30). Otherwise it fills the tighter side: height 700 gives width 240 * 700 /
// 320 = 525, and the left edge (1000 - 525) / 2 is cut to 237.
TEST(DisplayGeometry, TargetRectangleAndBars) {
    struct Case {
        int32_t W, H, FW, FH, integer;
        Rect target;
    } cases[] = {
        {1000, 700, 240, 320, 1, {260, 30, 740, 670}},   // k = min(4, 2) = 2
        {1000, 700, 240, 320, 0, {237, 0, 762, 700}},    // fit: 525 x 700
        {200, 700, 240, 320, 1, {0, 217, 200, 483}},     // too small for one copy: fit
        {480, 640, 240, 320, 1, {0, 0, 480, 640}},       // exact, no bars
        {1920, 1080, 853, 320, 0, {0, 180, 1920, 900}},  // wide frame: bars top and bottom
        {0, 700, 240, 320, 0, {0, 0, 0, 700}},           // empty client: whole client
    };
    for (const Case& c : cases) {
        PresentLayout l = presentLayoutFor(c.W, c.H, c.FW, c.FH, c.integer);
        EXPECT_EQ(l.target, c.target) << c.W << "x" << c.H << " int " << c.integer;
        // An empty client area has nothing to tile, so just its target is checked.
        if (c.W <= 0 || c.H <= 0) continue;
        // The bars and the target tile the client area exactly.
        int64_t area = int64_t{l.target.width()} * l.target.height();
        for (const Rect& b : l.bars) {
            if (!b.empty()) area += int64_t{b.width()} * b.height();
        }
        EXPECT_EQ(area, int64_t{c.W} * c.H);
    }
    // An area sum cannot see a gap cancelled by an equal overlap, so one layout is pinned bar by
    // bar: top and bottom span the full width, the side bars just the height of the target.
    PresentLayout l = presentLayoutFor(1000, 700, 240, 320, 1);
    EXPECT_EQ(l.bars[0], (Rect{0, 0, 1000, 30}));
    EXPECT_EQ(l.bars[1], (Rect{0, 670, 1000, 700}));
    EXPECT_EQ(l.bars[2], (Rect{0, 30, 260, 670}));
    EXPECT_EQ(l.bars[3], (Rect{740, 30, 1000, 670}));
}

// The step from 1 to 2 lies between 699 and 700. The result stays within 1 to 3, even for heights
// of 0 and 2160.
TEST(DisplayGeometry, WindowScaleFromWorkArea) {
    EXPECT_EQ(windowScaleFor(1040), 3);
    EXPECT_EQ(windowScaleFor(1024), 3);
    EXPECT_EQ(windowScaleFor(699), 1);
    EXPECT_EQ(windowScaleFor(700), 2);
    EXPECT_EQ(windowScaleFor(600), 1);
    EXPECT_EQ(windowScaleFor(2160), 3);
    EXPECT_EQ(windowScaleFor(0), 1);
}

TEST(DisplayLadders, FpsLogicRateAndAspect) {
    EXPECT_EQ(nextFpsSetting(75, 1), 60);  // not in the ladder: counts as position 0
    EXPECT_EQ(nextFpsSetting(75, -1), -1);
    EXPECT_EQ(nextFpsSetting(-1, 1), 0);
    // Though negative, -7 is not the ladder's own -1, so it too counts as position 0.
    EXPECT_EQ(nextFpsSetting(-7, 1), 60);
    EXPECT_EQ(nextFpsSetting(240, 1), -1);
    EXPECT_EQ(nextFpsSetting(0, -1), -1);
    // A rate between rungs counts as the rung below it: 33 stands at 30, so up gives 40 and down
    // gives 25, not 30. Rates under the lowest rung count as 15, so 5 goes up to 20. Unlike the
    // other two ladders this one stops at its ends, 15 and 120.
    struct Case {
        int32_t hz, dir, expected;
    } hz[] = {{33, 1, 40}, {33, -1, 25},  {120, 1, 120}, {5, -1, 15},  {5, 1, 20},    {25, 1, 30},
              {24, 1, 25}, {119, 1, 120}, {100, -1, 75}, {15, -1, 15}, {500, -1, 100}};
    for (const Case& c : hz) EXPECT_EQ(nextLogicHz(c.hz, c.dir), c.expected) << c.hz << " " << c.dir;
    EXPECT_EQ(nextAspectMode(5, 1), 0);
    EXPECT_EQ(nextAspectMode(0, -1), 5);
    EXPECT_EQ(nextAspectMode(1, 1), 2);
}

// The rate shown is the one passed in, not settings.logicHz, so the title can follow the running
// game.
TEST(DisplayNames, TitleAndMenuRows) {
    DisplaySettings s;
    EXPECT_EQ(windowTitleFor(25, s), u"Plover: Tinhollow Port  [25 Hz logic | Original fps | Auto | Fit scaling]");
    s.fpsSetting = -3;
    s.aspectMode = 5;
    s.integerScaling = 1;
    EXPECT_EQ(windowTitleFor(0, s), u"Plover: Tinhollow Port  [0 Hz logic | Unlimited fps | 21:9 | Integer scaling]");
    s.fpsSetting = 144;
    // An aspect mode out of range must not index past the names; it leaves its place in the title
    // blank.
    s.aspectMode = 9;
    EXPECT_EQ(windowTitleFor(120, s), u"Plover: Tinhollow Port  [120 Hz logic | 144 fps |  | Integer scaling]");

    s = DisplaySettings{};
    s.aspectMode = 3;
    s.fpsSetting = 90;
    EXPECT_EQ(displayOptionText(0, false, 25, s), u"Resolution: 16:10");
    EXPECT_EQ(displayOptionText(1, true, 25, s), u"Fullscreen: ON");
    EXPECT_EQ(displayOptionText(1, false, 25, s), u"Fullscreen: OFF");
    EXPECT_EQ(displayOptionText(2, false, 40, s), u"Speed: 40 Hz");
    EXPECT_EQ(displayOptionText(3, false, 25, s), u"FPS: 90");
    // Rows other than 0, 1 and 2 are shown as the frame rate, so a negative row gives text as
    // well.
    EXPECT_EQ(displayOptionText(-4, false, 25, s), u"FPS: 90");
}

TEST(DisplayConfig, ParsingFallsBackFieldByField) {
    struct Case {
        const char* text;
        DisplaySettings expected;
    };
    // Its aspect 4 and frame rate 144 differ from the values used for absent fields, so a kept
    // field can be told from a defaulted one.
    DisplaySettings before{false, 0, 60, 4, 144};  // what the settings held before reading
    // Absent and bad fields are treated differently. In "1 1 30" the aspect is absent and becomes
    // 1, while the 7 in "0 0 200 7 -5" is out of range and leaves the earlier 4. A bad rate
    // becomes 25 instead of keeping the earlier 60.
    Case cases[] = {
        {"1 1 30\n", {true, 1, 30, 1, 0}},          // three values: aspect Auto, frame rate Original
        {"0 0 200 7 -5\n", {false, 0, 25, 4, -5}},  // bad rate -> 25, bad aspect kept, any negative fps
        {"1 2 5 0 165", {true, 0, 5, 0, 165}},      // integer scaling only when exactly 1
        {"  -3 1 120 5 -1 99\n", {true, 1, 120, 5, -1}},
        {"0 1", before},  // fewer than three: nothing applied
        {"", before},
        {"x 1 30 1 0", before},
        {"1 1 4 2 60", {true, 1, 25, 2, 60}},
        {"0 0 121 3 0", {false, 0, 25, 3, 0}},
        {"1 1 30 abc", {true, 1, 30, 1, 0}},
        {"0 0 99999999999 1 0", {false, 0, 25, 1, 0}},
    };
    for (const Case& c : cases) {
        DisplaySettings s = before;
        parseDisplayConfig(c.text, s);
        EXPECT_EQ(s.startFullscreen, c.expected.startFullscreen) << c.text;
        EXPECT_EQ(s.integerScaling, c.expected.integerScaling) << c.text;
        EXPECT_EQ(s.logicHz, c.expected.logicHz) << c.text;
        EXPECT_EQ(s.aspectMode, c.expected.aspectMode) << c.text;
        EXPECT_EQ(s.fpsSetting, c.expected.fpsSetting) << c.text;
    }
}

TEST(DisplayConfig, WritesOneLineThroughAFolderItCreates) {
    test::TempDir dir;
    std::string path = dir.file("tbx-tn-port/display.cfg");
    DisplaySettings s{true, 1, 40, 0, -1};
    ASSERT_TRUE(saveDisplaySettingsTo(path, s));
    EXPECT_EQ(test::readBytes(path), "1 1 40 0 -1\n");
    // The temporary file must not be left behind after a successful save.
    EXPECT_FALSE(pathExists(path + ".tmp"));

    s.integerScaling = 7;  // only exactly 1 is written as 1
    ASSERT_TRUE(saveDisplaySettingsTo(path, s));
    EXPECT_EQ(test::readBytes(path), "1 0 40 0 -1\n");

    DisplaySettings read;
    loadDisplaySettingsFrom(path, read);
    EXPECT_TRUE(read.startFullscreen);
    EXPECT_EQ(read.logicHz, 40);
    EXPECT_EQ(read.aspectMode, 0);
    EXPECT_EQ(read.fpsSetting, -1);

    // None of these are the defaults, so a load that reset the settings on a missing file would
    // show: 33 would turn into 25.
    DisplaySettings untouched{false, 1, 33, 2, 90};
    loadDisplaySettingsFrom(dir.file("missing.cfg"), untouched);
    EXPECT_EQ(untouched.logicHz, 33);
}

TEST(DisplayConfig, AFailedWriteKeepsTheOldFile) {
    test::TempDir dir;
    std::string path = dir.file("display.cfg");
    test::writeBytes(path, "1 0 30 2 60\n");
    // A folder standing where the temporary file goes makes the write fail.
    ASSERT_TRUE(makeFolder(path + ".tmp"));
    // The new text goes to the temporary name first, so the failure comes before the old file is
    // touched.
    EXPECT_FALSE(saveDisplaySettingsTo(path, DisplaySettings{}));
    EXPECT_EQ(test::readBytes(path), "1 0 30 2 60\n");
}

}  // namespace
}  // namespace tn
