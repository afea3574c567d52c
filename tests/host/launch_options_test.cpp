/*
 * Runs parseLaunchOptions() over a table of argument lists and compares the outcome field by
 * field. A row pairs its arguments with a function that edits a default LaunchOptions, so it
 * states just what differs from the defaults. Comparing the other fields too catches an option
 * that changes something it should leave alone. The program path is put in front of the arguments
 * before parsing, since the parser skips the first entry.
 */
#include "host/launch_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "runtime/key_codes.h"

namespace tn {

// GoogleTest finds this by argument-dependent lookup, so it has to live in the namespace of
// ScriptedPress, outside the unnamed one. A failed comparison then prints a press much as --press
// takes it, for example 42@7:0, instead of raw bytes.
void PrintTo(const ScriptedPress& p, std::ostream* os) { *os << p.keyCode << "@" << p.frame << ":" << p.duration; }

namespace {

struct Case {
    std::vector<std::string> args;               // after the program path
    std::function<void(LaunchOptions&)> expect;  // changes from the defaults
};

// A field missing from this list is not checked by the table, so a new option needs a line here.
// EXPECT rather than ASSERT lets one failing row show all its differences.
void expectSame(const LaunchOptions& got, const LaunchOptions& want) {
    EXPECT_EQ(got.dataFolder, want.dataFolder);
    EXPECT_EQ(got.savesFolder, want.savesFolder);
    EXPECT_EQ(got.dumpPath, want.dumpPath);
    EXPECT_EQ(got.frameCount, want.frameCount);
    EXPECT_EQ(got.stats, want.stats);
    EXPECT_EQ(got.soundTest, want.soundTest);
    EXPECT_EQ(got.watchEnemies, want.watchEnemies);
    EXPECT_EQ(got.simFps, want.simFps);
    EXPECT_EQ(got.dumpWidth, want.dumpWidth);
    EXPECT_EQ(got.windowMode, want.windowMode);
    EXPECT_EQ(got.logicRate, want.logicRate);
    EXPECT_EQ(got.startLevel, want.startLevel);
    EXPECT_EQ(got.startRoom, want.startRoom);
    EXPECT_EQ(got.fuzzSeed, want.fuzzSeed);
    EXPECT_EQ(got.presses, want.presses);
    EXPECT_EQ(got.clockMillis, want.clockMillis);
    EXPECT_EQ(got.scriptPath, want.scriptPath);
    EXPECT_EQ(got.presenter, want.presenter);
}

// The rows fix how numbers are read: leading blanks and a plus sign are accepted, reading stops at
// the first character that does not fit ("  +12xyz" gives 12), and values out of range stop at the
// int32_t limits. What happens without a number depends on the option: --hz keeps its default,
// --frames takes 0 from a lone "-". For --fuzz, -1 and 4294967295 give the same unsigned seed.
TEST(LaunchOptions, ParsesTheCommandLine) {
    // The lowest value is written as -intMax - 1 below, which reaches it without overflow.
    const int32_t intMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {{}, [](LaunchOptions&) {}},
        {{"--data", "C:\\Games\\T data", "--windowed"},
         [](LaunchOptions& o) {
             o.dataFolder = "C:\\Games\\T data";
             o.windowMode = 0;
         }},
        {{"--data"}, [](LaunchOptions& o) { o.dataFolder = ""; }},
        {{"--data", "--windowed"}, [](LaunchOptions& o) { o.dataFolder = "--windowed"; }},  // taken as the value
        {{"--saves", "D:/s", "--saves", "E:/t"}, [](LaunchOptions& o) { o.savesFolder = "E:/t"; }},
        {{"--windowed", "--fullscreen"}, [](LaunchOptions& o) { o.windowMode = 1; }},
        {{"--fullscreen", "--windowed"}, [](LaunchOptions& o) { o.windowMode = 0; }},
        {{"--hz", "500"}, [](LaunchOptions& o) { o.logicRate = 500; }},  // clamped where it is applied
        {{"--hz", "fast"}, [](LaunchOptions&) {}},
        {{"--hz"}, [](LaunchOptions&) {}},
        {{"--frames", "  +12xyz"}, [](LaunchOptions& o) { o.frameCount = 12; }},
        {{"--frames", "-"}, [](LaunchOptions& o) { o.frameCount = 0; }},
        {{"--frames", "99999999999999"}, [&](LaunchOptions& o) { o.frameCount = intMax; }},
        {{"--frames", "-99999999999999999999999"}, [&](LaunchOptions& o) { o.frameCount = -intMax - 1; }},
        {{"--level", "3"}, [](LaunchOptions& o) { o.startLevel = 3; }},
        {{"--level", "4:2"},
         [](LaunchOptions& o) {
             // The colon splits level and room; without it the room keeps the value it had.
             o.startLevel = 4;
             o.startRoom = 2;
         }},
        {{"--level", "x:5"}, [](LaunchOptions&) {}},  // the first field fails: nothing more is read
        {{"--level", "5:2", "--level", "7"},
         [](LaunchOptions& o) {
             o.startLevel = 7;
             // The second --level names no room, so the 2 from the first one survives.
             o.startRoom = 2;
         }},
        {{"--level", "6 :1"}, [](LaunchOptions& o) { o.startLevel = 6; }},
        {{"--level", "6: 1"},
         [](LaunchOptions& o) {
             // A blank is skipped in front of a number but not in front of the colon: "6: 1" sets
             // the room, while "6 :1" in the row above ends after the level.
             o.startLevel = 6;
             o.startRoom = 1;
         }},
        {{"--press", "-5@100"},
         [](LaunchOptions& o) {
             // A press lasts 3 frames when no duration is given.
             o.presses = {{-5, 100, 3}};
         }},
        {{"--press", "nothing", "--press", "42@7:0", "--press", "1@2:9"},
         [](LaunchOptions& o) {
             // Presses pile up in the order given, where a repeated --saves keeps the last value.
             // Text that is no number still adds an entry, with code 0 at frame 0, and an explicit
             // duration of 0 is kept.
             o.presses = {{0, 0, 3}, {42, 7, 0}, {1, 2, 9}};
         }},
        {{"--press"},
         [](LaunchOptions& o) {
             o.presses = {{0, 0, 3}};
         }},
        // A key's name stands for its code; an unknown name reads as no number.
        {{"--press", "right@350:20", "--press", "soft-right@4", "--press", "key7", "--press", "sideways@3:2"},
         [](LaunchOptions& o) {
             // "sideways" fails as the first field, so its frame 3 and duration 2 are not read and
             // the entry keeps 0, 0 and 3.
             o.presses = {{keycode::Right, 350, 20}, {keycode::RightSoft, 4, 3}, {keycode::digit(7), 0, 3}, {0, 0, 3}};
         }},
        {{"--fuzz", "7"}, [](LaunchOptions& o) { o.fuzzSeed = 7; }},
        {{"--script", "play/a b.txt"}, [](LaunchOptions& o) { o.scriptPath = "play/a b.txt"; }},
        {{"--fuzz", "4294967295"}, [](LaunchOptions& o) { o.fuzzSeed = 0xFFFFFFFFu; }},
        {{"--fuzz", "-1"}, [](LaunchOptions& o) { o.fuzzSeed = 0xFFFFFFFFu; }},
        {{"--dump", "out.bmp", "--frames", "0", "--width", "320", "--sim-fps", "60", "--clock", "1000"},
         [](LaunchOptions& o) {
             o.dumpPath = "out.bmp";
             o.frameCount = 0;
             o.dumpWidth = 320;
             o.simFps = 60;
             o.clockMillis = 1000;
         }},
        {{"--stats", "--sound-test", "--watch-enemies"},
         [](LaunchOptions& o) {
             o.stats = true;
             o.soundTest = true;
             o.watchEnemies = true;
         }},
        {{"--present", "gdi", "--windowed"},
         [](LaunchOptions& o) {
             o.presenter = "gdi";
             o.windowMode = 0;
         }},
        {{"--Windowed", "-windowed", "--windowed=1", "windowed", "--data=x", ""}, [](LaunchOptions&) {}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since the checks themselves sit in the shared expectSame().
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> argv = {"C:\\bin\\tinhollow_port.exe"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        LaunchOptions want;
        c.expect(want);
        expectSame(parseLaunchOptions(argv), want);
    }
}

// An option in first place is taken for the program path, so windowMode stays at its default of
// -1. An empty list, without even a path, must give the defaults as well.
TEST(LaunchOptions, ProgramPathIsNeverAnOption) {
    EXPECT_EQ(parseLaunchOptions({"--windowed"}).windowMode, -1);
    EXPECT_EQ(parseLaunchOptions({}).dataFolder, ".");
}

}  // namespace
}  // namespace tn
