/*
 * Checks how a text of commands becomes presses, shots and traces on one frame clock, and how
 * faults are reported. The parser is given the text, a name to use in messages and the folder for
 * includes; readPressScript takes all this from a file. The results hold absolute frames, while a
 * fault leaves a message in error, which the tests check before they trust the rest.
 */
#include "host/press_script.h"

#include <gtest/gtest.h>

#include "host/script_words.h"
#include "runtime/key_codes.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

TEST(PressScript, CommandsBecomePressesOnATimeline) {
    // The clock runs 200, 205 after the tap, 215 after the wait, 218 after the hold of 3 and 219
    // after the last hold. press leaves the clock alone, so "up" and key5 both start at 215, while
    // tap moves it by 5 and hold by its own length. Without a count a press lasts 2 frames.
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
    std::vector<ScriptedPress> want = {{keycode::Select, 200, 2},    {keycode::Right, 205, 40},
                                       {keycode::Up, 215, 2},        {keycode::digit(5), 215, 3},
                                       {keycode::RightSoft, 218, 1}, {keycode::Star, 218, 1}};
    EXPECT_EQ(s.presses, want);
    EXPECT_EQ(s.shots, (std::vector<ScriptShot>{{218, "after_jump"}}));
    EXPECT_EQ(s.traces, (std::vector<std::pair<int32_t, int32_t>>{{218, 4}}));
    // The end is where the clock stands, not the last release: the press of "right" from 205 for
    // 40 frames would reach 245.
    EXPECT_EQ(s.endFrame, 219);
}

TEST(PressScript, KeysAreNamedOrGivenAsCodes) {
    struct Case {
        const char* word;
        int32_t key;
    };
    // Several words may mean one key, and a plain number is taken as the key code itself.
    const Case cases[] = {
        {"up", keycode::Up},          {"down", keycode::Down},
        {"left", keycode::Left},      {"right", keycode::Right},
        {"fire", keycode::Select},    {"select", keycode::Select},
        {"soft", keycode::LeftSoft},  {"soft-left", keycode::LeftSoft},
        {"back", keycode::RightSoft}, {"soft-right", keycode::RightSoft},
        {"star", keycode::Star},      {"pound", keycode::Pound},
        {"key0", keycode::digit(0)},  {"key9", keycode::digit(9)},
        {"-8", keycode::Back8},       {"53", keycode::digit(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        PressScript s = parsePressScript(std::string("tap ") + c.word + "\n", "s", ".");
        ASSERT_EQ(s.error, "");
        ASSERT_EQ(s.presses.size(), 1u);
        EXPECT_EQ(s.presses[0].keyCode, c.key);
    }
}

TEST(PressScript, KeysAreWrittenByTheirFirstName) {
    // What tn_route writes must read back as the same key.
    for (int32_t key = -128; key <= 127; ++key) {
        int32_t back = 0;
        ASSERT_TRUE(script::readKey(script::keyName(key), back)) << key;
        EXPECT_EQ(back, key);
    }
    // Where a key has two names, such as fire and select, one is fixed for writing; a key without
    // a name is written as its number, like -11 below.
    EXPECT_EQ(script::keyName(keycode::Select), "fire");
    EXPECT_EQ(script::keyName(keycode::LeftSoft), "soft");
    EXPECT_EQ(script::keyName(keycode::RightSoft), "back");
    EXPECT_EQ(script::keyName(keycode::digit(3)), "key3");
    EXPECT_EQ(script::keyName(keycode::Back11), "-11");
}

TEST(PressScript, FaultsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank and comment lines count, hence s:4 for the fourth line. Eleven nines still read as a
    // count and fail as a time, while thirteen are no count at all. The limit holds for the sum:
    // 1999999 passes, and 2 more do not.
    const Case cases[] = {
        {"wait 5\njump 3\n", "s:2: unknown command 'jump'"},
        {"press sideways 3\n", "s:1: unknown key 'sideways'"},
        {"tap key10\n", "s:1: unknown key 'key10'"},
        {"wait 1\n\n  # a comment\ntap Fire\n", "s:4: unknown key 'Fire'"},
        {"tap 128\n", "s:1: unknown key '128'"},
        {"wait -4\n", "s:1: '-4' is not a count of frames"},
        {"wait 4 5\n", "s:1: 'wait' takes 1 value(s)"},
        {"wait 100\nat 50\n", "s:2: frame 50 has passed already"},
        {"press up 0\n", "s:1: a press lasts 1 frame or more"},
        {"wait 99999999999\n", "s:1: time out of range"},
        {"wait 9999999999999\n", "s:1: '9999999999999' is not a count of frames"},
        {"wait 1999999\nwait 2\n", "s:2: time out of range"},
        {"shot Big/Name\n", "s:1: a shot's name is lower-case letters, digits, '_' and '-'"},
        {"include nowhere.txt\n", "./nowhere.txt: cannot be read"},
        {"include\n", "s:1: 'include' takes 1 value(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsePressScript(c.text, "s", ".").error, c.error);
    }
}

TEST(PressScript, IncludesReadBesideTheIncludingFileAndCannotLoop) {
    test::TempDir dir;
    // The included file shares the clock: it starts at 10, its wait moves on to 17, and the press
    // after the include starts there.
    test::writeBytes(dir.file("main.txt"), "at 10\ninclude part.txt\npress fire 1\n");
    test::writeBytes(dir.file("part.txt"), "press up 3\nwait 7\n");
    PressScript s = readPressScript(dir.file("main.txt"));
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.presses, (std::vector<ScriptedPress>{{-1, 10, 3}, {-5, 17, 1}}));
    EXPECT_EQ(s.endFrame, 17);

    // A file that includes itself ends with an error at the depth limit instead of recursing for
    // ever.
    test::writeBytes(dir.file("loop.txt"), "include loop.txt\n");
    EXPECT_NE(readPressScript(dir.file("loop.txt")).error.find("includes nested too deep"), std::string::npos);
}

}  // namespace
}  // namespace tn
