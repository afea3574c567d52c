/*
 * Tests the reader of route plans, small text scripts of key presses, waits and conditions. Text
 * goes through parsePlan, or through readPlan when it is in a file, and comes back as a flat list
 * of commands, each with the file and line it came from. Faults come back as text in the plan's
 * error field, so the tests look at that before they trust the commands.
 */
#include "tools/route/plan.h"

#include <gtest/gtest.h>

#include "game/constants.h"
#include "runtime/key_codes.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

TEST(Plan, CommandsAndWaitsAreRead) {
    Plan p = parsePlan(
        "# a comment\n"
        "at 200\n"
        "tap fire                 # New game\n"
        "press right 40\n"
        "hold key5 3\n"
        "wait until state results and room 0 max 20\n"
        "hold right+up until x >= 300 and state != 3\n"
        "tapping fire+left until msg 0\n"
        "msgs off\n"
        "shot end\n"
        "enemies\n"
        "trace 4\n",
        "p", ".");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.commands.size(), 11u);
    const std::vector<PlanCommand>& c = p.commands;
    EXPECT_EQ(c[0].verb, "at");
    EXPECT_EQ(c[0].count, 200);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].file, "p");
    EXPECT_EQ(c[1].verb, "tap");
    EXPECT_EQ(c[1].keys, std::vector<int32_t>{keycode::Select});
    EXPECT_EQ(c[2].keys, std::vector<int32_t>{keycode::Right});
    EXPECT_EQ(c[2].count, 40);
    EXPECT_EQ(c[3].verb, "hold");
    EXPECT_EQ(c[3].keys, std::vector<int32_t>{keycode::digit(5)});
    EXPECT_EQ(c[3].count, 3);
    // An "until" changes the verb itself: wait, hold and tapping become waituntil, holduntil and
    // tapuntil. A condition without an operator, such as "room 0", means equality.
    EXPECT_EQ(c[4].verb, "waituntil");
    EXPECT_EQ(c[4].conds, (std::vector<PlanCondition>{{"state", "=", screen::Results}, {"room", "=", 0}}));
    EXPECT_EQ(c[4].max, 20);
    EXPECT_EQ(c[5].verb, "holduntil");
    EXPECT_EQ(c[5].keys, (std::vector<int32_t>{keycode::Right, keycode::Up}));
    EXPECT_EQ(c[5].conds, (std::vector<PlanCondition>{{"x", ">=", 300}, {"state", "!=", 3}}));
    // This line gives no "max", so 2000 is the default limit; the wait above sets its own limit of
    // 20.
    EXPECT_EQ(c[5].max, 2000);
    EXPECT_EQ(c[6].verb, "tapuntil");
    EXPECT_EQ(c[6].keys, (std::vector<int32_t>{keycode::Select, keycode::Left}));
    EXPECT_EQ(c[7].text, "off");
    EXPECT_EQ(c[8].text, "end");
    EXPECT_EQ(c[9].verb, "enemies");
    EXPECT_EQ(c[10].count, 4);
}

TEST(Plan, ScreensAreNamedOrNumbered) {
    struct Case {
        const char* word;
        int32_t state;
    };
    const Case cases[] = {
        {"playing", screen::Playing},
        {"galaxy-map", screen::GalaxyMap},
        {"results", screen::Results},
        {"challenge-list", screen::ChallengeList},
        {"vendor-no-bolts", screen::VendorNoBolts},
        {"front-end", screen::FrontEnd},
        {"18", 18},
        {"-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        int32_t v = 0;
        // Success is reported apart from the value, so -1 can be an ordinary state number.
        ASSERT_TRUE(readStateValue(c.word, v));
        EXPECT_EQ(v, c.state);
    }
}

TEST(Plan, FaultsNameTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The whole message is compared, so any change of wording must be made here too. Splitting
    // "right+" at the plus sign leaves an empty second key, hence the empty quotes. An include
    // that can't be read names the path it tried, without a line number.
    const Case cases[] = {
        {"wait 5\njump 3\n", "p:2: unknown command 'jump'"},
        {"tap sideways\n", "p:1: unknown key 'sideways'"},
        {"hold right+sideways until room 1\n", "p:1: unknown key 'sideways'"},
        {"hold right+ until room 1\n", "p:1: unknown key ''"},
        {"wait -4\n", "p:1: '-4' is not a count of frames"},
        {"wait 4x\n", "p:1: '4x' is not a count of frames"},
        {"at\n", "p:1: 'at' takes 1 value(s)"},
        {"press up 3 4\n", "p:1: 'press' takes 2 value(s)"},
        {"hold up 0\n", "p:1: a press lasts 1 frame or more"},
        {"wait until\n", "p:1: a condition is FIELD OP VALUE"},
        {"wait until room\n", "p:1: a condition is FIELD OP VALUE"},
        {"wait until room 1 and\n", "p:1: a condition is FIELD OP VALUE"},
        {"wait until speed 1\n", "p:1: unknown field 'speed'"},
        {"wait until room one\n", "p:1: 'one' is not a value of room"},
        {"wait until state galaxy\n", "p:1: 'galaxy' is not a value of state"},
        {"wait until room 1 max -3\n", "p:1: '-3' is not a count of frames"},
        {"press up until room 1\n", "p:1: 'until' only after wait, hold or tapping"},
        {"hold right now until room 1\n", "p:1: 'until' comes after hold KEY"},
        {"msgs maybe\n", "p:1: 'msgs' is on or off"},
        {"shot Big/Name\n", "p:1: a shot's name is lower-case letters, digits, '_' and '-'"},
        {"include nowhere.plan\n", "./nowhere.plan: cannot be read"},
        {"wait 1\ninclude a.plan b.plan\n", "p:2: 'include' takes 1 value(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsePlan(c.text, "p", ".").error, c.error);
    }
}

TEST(Plan, IncludesReadBesideTheIncludingFileAndNameTheirOwnLines) {
    test::TempDir dir;
    test::writeBytes(dir.file("main.plan"), "at 10\ninclude part.plan\ntap fire\n");
    test::writeBytes(dir.file("part.plan"), "# a part\nhold up 3\n");
    Plan p = readPlan(dir.file("main.plan"));
    ASSERT_EQ(p.error, "");
    // The included command takes the place of the include line, between "at" and "tap".
    ASSERT_EQ(p.commands.size(), 3u);
    EXPECT_EQ(p.commands[1].file, dir.file("part.plan"));
    EXPECT_EQ(p.commands[1].line, 2);
    EXPECT_EQ(p.commands[2].file, dir.file("main.plan"));
    EXPECT_EQ(p.commands[2].line, 3);

    // Line numbers carry on in the outer file after an include: the fault is on its third line,
    // however many lines the part has.
    test::writeBytes(dir.file("bad.plan"), "wait 1\ninclude part.plan\nwait until room\n");
    EXPECT_EQ(readPlan(dir.file("bad.plan")).error, dir.file("bad.plan") + ":3: a condition is FIELD OP VALUE");
    // A file that includes itself is stopped by the limit on nesting, so the test ends with an
    // error instead of endless recursion.
    test::writeBytes(dir.file("loop.plan"), "include loop.plan\n");
    EXPECT_NE(readPlan(dir.file("loop.plan")).error.find("includes nested too deep"), std::string::npos);
}

}  // namespace
}  // namespace tn
