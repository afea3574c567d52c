/*
 * Parses press scripts and checks the timeline they produce: presses, shots, traces and the end
 * frame. A script moves a current frame forward, and commands record events at it. The other tests
 * cover the fault texts and included files, which continue the timeline of the file that names
 * them.
 */
#include "host/press_script.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tn {
namespace {

TEST(PressScript, CommandsBecomePressesOnATimeline) {
    PressScript s = parsePressScript(
        "# a comment line\n"
        "at 200\n"
        "tap fire          # a menu step: 2 frames down, 5 pass\n"
        "press right 40\n"
        "wait 10\n"
        "press up\n"
        "hold key5 3\n"
        "shot after_jump\n"
        "trace 4\n"
        "press -7 1\n"
        "hold star 1\n"
        "\n",
        "s", ".");
    ASSERT_EQ(s.error, "");
    // The tap at 200 moves time by 5 to 205. A press leaves time alone, so right starts at 205 and
    // the wait leads to 215. Up and key5 both start there, and holding for 3 frames moves on to
    // 218.
    std::vector<ScriptedPress> want = {{-5, 200, 2}, {-4, 205, 40}, {-1, 215, 2},
                                       {53, 215, 3}, {-7, 218, 1},  {42, 218, 1}};
    EXPECT_EQ(s.presses, want);
    EXPECT_EQ(s.shots, (std::vector<ScriptShot>{{218, "after_jump"}}));
    EXPECT_EQ(s.traces, (std::vector<std::pair<int32_t, int32_t>>{{218, 4}}));
    EXPECT_EQ(s.endFrame, 219);
}

TEST(PressScript, FaultsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 5\njump 3\n", "s:2: unknown command 'jump'"},
        {"press sideways 3\n", "s:1: unknown key 'sideways'"},
        {"wait -4\n", "s:1: '-4' is not a count of frames"},
        {"wait 4 5\n", "s:1: 'wait' takes 1 value(s)"},
        {"wait 100\nat 50\n", "s:2: frame 50 has passed already"},
        {"press up 0\n", "s:1: a press lasts 1 frame or more"},
        {"wait 99999999999\n", "s:1: time out of range"},
        {"wait 9999999999999\n", "s:1: '9999999999999' is not a count of frames"},
        {"wait 1999999\nwait 2\n", "s:2: time out of range"},
        {"shot Big/Name\n", "s:1: a shot's name is lower-case letters, digits, '_' and '-'"},
        {"include nowhere.txt\n", "./nowhere.txt: cannot be read"},
    };
    // Lines count from 1. The last valid frame is 2000000, so 1999999 plus 2 is out of range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsePressScript(c.text, "s", ".").error, c.error);
    }
}

TEST(PressScript, IncludesReadBesideTheIncludingFileAndCannotLoop) {
    test::TempDir dir;
    test::writeBytes(dir.file("main.txt"), "at 10\ninclude part.txt\npress fire 1\n");
    test::writeBytes(dir.file("part.txt"), "press up 3\nwait 7\n");
    PressScript s = readPressScript(dir.file("main.txt"));
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.presses, (std::vector<ScriptedPress>{{-1, 10, 3}, {-5, 17, 1}}));
    // Presses do not move time, so the end stays at 17 although fire is down during that frame.
    EXPECT_EQ(s.endFrame, 17);

    // A file that includes itself ends at the nesting limit with an error.
    test::writeBytes(dir.file("loop.txt"), "include loop.txt\n");
    EXPECT_NE(readPressScript(dir.file("loop.txt")).error.find("includes nested too deep"), std::string::npos);
}

}  // namespace
}  // namespace tn
