// The keys file: lines that rebind slots, the standard table for everything
// they leave alone, and a bad line reported and ignored as a whole.
#include "host/key_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/display_settings.h"
#include "runtime/file_io.h"
#include "runtime/key_codes.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Slot numbers as slotOfKey() returns them and padSlots stores them; -1 stands for an input bound
// to no slot.
constexpr int32_t kFire = 5, kJump = 4, kWrench = 7;
constexpr int32_t kPadA = 8, kPadB = 9;  // entries of the pad table

// Comment lines, empty lines and lines of blanks are skipped without a report. Comparing the whole
// range of 256 codes with the free function slotOfKey() also catches a key bound by mistake.
TEST(KeyBindings, WithoutLinesTheTableIsTheStandardOne) {
    std::vector<std::string> problems;
    const KeyBindings b = parseKeyBindings("# nothing here\n\n   \n", problems);
    EXPECT_TRUE(problems.empty());
    for (int32_t code = 0; code < 256; ++code) EXPECT_EQ(b.slotOfKey(code), slotOfKey(code)) << code;
    EXPECT_EQ(b.padSlots, KeyBindings().padSlots);
}

// A named input moves to the line's slot, so C leaves the wrench. Keys and pad buttons are
// replaced separately: the fire line names keys and drops X, while the jump line names a pad
// button, which drops PadA but leaves Space in place. Names are read without regard to case.
TEST(KeyBindings, ALineGivesTheSlotItsInputsAndTakesThemFromOthers) {
    std::vector<std::string> problems;
    const KeyBindings b = parseKeyBindings("Fire = j, Ctrl, Mouse1, C   # C was the wrench's\njump=PadB\n", problems);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const struct {
        int32_t code, slot;
    } keys[] = {
        {'J', kFire},       {vk::LControl, kFire}, {vk::LButton, kFire}, {'C', kFire},
        {'X', -1},           // fire's old key, not named: unbound
        {'K', kWrench},      // the wrench keeps its other keys
        {vk::Space, kJump},  // the line for jump named pad inputs only
        {vk::Left, 0},
    };
    for (const auto& k : keys) EXPECT_EQ(b.slotOfKey(k.code), k.slot) << k.code;
    EXPECT_EQ(b.padSlots[kPadB], kJump);
    EXPECT_EQ(b.padSlots[kPadA], -1) << "jump's old pad button, not named";
}

// A line is applied whole or not at all: in "fire = J, Banana" J is valid, yet the key table must
// equal the default one afterwards. Names appear in the report in lower case.
TEST(KeyBindings, BadLinesAreReportedAndChangeNothing) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"fire J", "line 1: no \"=\" (ignored)"},
        {"shoot = J", "line 1: unknown slot \"shoot\" (ignored)"},
        {"fire = J, Banana", "line 1: unknown input \"banana\" (ignored)"},
        {"fire = J, F9", "line 1: \"f9\" is a host key (ignored)"},
        {"fire = F12", "line 1: \"f12\" is a host key (ignored)"},
        {"fire = , ,", "line 1: no input (ignored)"},
        {"fire = \xC3\xA9", "line 1: unknown input \"\xC3\xA9\" (ignored)"},
    };
    // The text has no newline at its end, so this also covers an unterminated last line.
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const KeyBindings b = parseKeyBindings(c.line, problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], c.problem);
        EXPECT_EQ(b.keys, KeyBindings().keys) << c.line;
    }
    // A rejected line does not stop the parser: the lines before and after it still take effect,
    // and the report counts lines from 1.
    std::vector<std::string> problems;
    const KeyBindings b = parseKeyBindings("fire = Z\nfire = ?\nwrench = V\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("line 2:", 0), 0u);
    EXPECT_EQ(b.slotOfKey('Z'), kFire);
    EXPECT_EQ(b.slotOfKey('V'), kWrench);
}

struct PlaySink : KeySink {
    // The offset keeps the two kinds apart even for negative codes: -5 is a press, -995 its
    // release.
    std::vector<int32_t> codes;  // presses as they are, releases negated minus 1000
    void keyPressed(int32_t code) override { codes.push_back(code); }
    void keyReleased(int32_t code) override { codes.push_back(-1000 - code); }
    // Jump gives Up in a level but Select in a menu, so the codes expected below depend on this
    // answer.
    bool menuMapping() override { return false; }
};

// Going from B to A in one poll releases Up, which B had pressed, and puts nothing in its place,
// because A lost its slot when the jump line named PadB.
TEST(KeyBindings, TheRouterPressesWhatTheBindingsSay) {
    std::vector<std::string> problems;
    InputRouter router;
    PlaySink sink;
    router.setSink(&sink);
    router.setBindings(parseKeyBindings("fire = Z\njump = PadB\n", problems));
    router.translateKey('Z', true, false);
    router.translateKey('Z', false, false);
    router.translateKey('X', true, false);  // fire's old key: nothing now
    PadState pad;
    pad.connected = true;
    pad.buttons = pad::B;
    router.pollGamepad(pad);
    pad.buttons = pad::A;  // jump's old button: nothing
    router.pollGamepad(pad);
    EXPECT_EQ(sink.codes,
              (std::vector<int32_t>{keycode::Select, -1000 - keycode::Select, keycode::Up, -1000 - keycode::Up}));
}

// keys.cfg and keys-problems.log sit in the folder of display.cfg, so overriding that one path
// moves them as well. The first load runs before keys.cfg exists.
TEST(KeyBindings, TheFileBesideDisplayCfgIsReadAndItsProblemsLogged) {
    test::TempDir dir;
    const std::string cfg = dir.file("display.cfg");
    overrideDisplayConfigPath(&cfg);
    EXPECT_EQ(loadKeyBindings().keys, KeyBindings().keys) << "no file: the standard table";
    const std::string text = "fire = Z\nbogus line\n";
    ASSERT_TRUE(writeFileAtomically(dir.file("keys.cfg"), text.data(), text.size()));
    EXPECT_EQ(loadKeyBindings().slotOfKey('Z'), kFire);
    std::vector<uint8_t> log;
    ASSERT_TRUE(readWholeFile(dir.file("keys-problems.log"), log));
    EXPECT_NE(std::string(log.begin(), log.end()).find("line 2: no \"=\" (ignored)"), std::string::npos);
    // The override outlives the test body, so it is cleared to keep later tests from using this
    // test's folder.
    overrideDisplayConfigPath(nullptr);
}

}  // namespace
}  // namespace tn
