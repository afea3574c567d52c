/*
 * Pins down keyboard input in three stages: the numbers behind the key names, the engine's table
 * from bit number to key code, and the two lookups that turn a mask of pressed bits into a single
 * key. The later tests are written in the names that the first one fixes. Each lookup is a plain
 * function of the mask, so the last test needs neither a game nor the filled table.
 */
#include "game/keys.h"

#include <gtest/gtest.h>

#include "game/constants.h"
#include "runtime/engine.h"

namespace tn {
namespace {

// The names stand for the numbers of the Java ME codes and of menuKey; the
// tables below rest on them.
TEST(KeyCodes, NamesAreTheCodesTheGameKnows) {
    struct Case {
        int32_t named, code;
    };
    const Case cases[] = {
        {keycode::Up, -1},      {keycode::Down, -2},      {keycode::Left, -3},      {keycode::Right, -4},
        {keycode::Select, -5},  {keycode::LeftSoft, -6},  {keycode::RightSoft, -7}, {keycode::Back8, -8},
        {keycode::Back11, -11}, {keycode::Unread36, -36}, {keycode::Unread37, -37}, {keycode::Pound, 35},
        {keycode::Star, 42},    {keycode::digit(0), 48},  {keycode::digit(9), 57},  {menukey::None, 0},
        {menukey::Up, 1},       {menukey::Left, 2},       {menukey::Right, 5},      {menukey::Down, 6},
        {menukey::Fire, 8},     {menukey::LeftSoft, 27},  {menukey::Back, 29},      {menukey::Pound, 35},
        {menukey::Star, 42},    {menukey::digit(0), 48},  {menukey::digit(9), 57},
    };
    for (const Case& c : cases) EXPECT_EQ(c.named, c.code);
}

TEST(KeyCodes, TableGivesEachKeyItsBitAndLeavesTheRestEmpty) {
    // The table is static in Engine, so it is filled here rather than relying on another test
    // having done it.
    fillKeyCodes();
    // The index is the bit number and the value is the key code, with 0 for a bit that has no key.
    // Bit 8 gives -5, the select key. Digit d sits in bit 16 + d, so bit 21 gives 53, the code of
    // "5".
    const int8_t expected[32] = {0,  -1, -3, 35, -8, -4, -2, 0,  -5, 0,  42, 0,  0, -36, -37, -11,
                                 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 0,  -6, 0, -7,  0,   0};
    for (int n = 0; n < 32; ++n) EXPECT_EQ(Engine::keyCodes[n], expected[n]) << "bit " << n;
}

struct KeyCase {
    int32_t pressed;
    int32_t menuKey;
    int32_t stepKey;
};

// With several keys down, the order in which a lookup tests them decides the result, so reordering
// its tests changes behaviour. Up and Down together give Down for the menu, the later match, but
// Up for the step, the earlier one.
TEST(KeyCodes, MenuKeyTakesTheLastMatchStepKeyTheFirst) {
    const KeyCase cases[] = {
        {0, menukey::None, menukey::None},
        {keybit::Select, menukey::Fire, menukey::Fire},
        {keybit::Select | keybit::digit(1), menukey::digit(1), menukey::Fire},  // fire and "1" together
        {keybit::digit(5), menukey::Fire, menukey::Fire},
        {keybit::digit(1), menukey::digit(1), menukey::Left},  // "1" is in the left mask, not in the menu's left test
        {keybit::digit(3), menukey::digit(3), menukey::Right},
        {keybit::digit(6), menukey::Right, menukey::Right},
        {keybit::digit(2), menukey::Up, menukey::Up},
        {keybit::digit(8), menukey::Down, menukey::Down},
        {keybit::Up | keybit::Down, menukey::Down, menukey::Up},
        {keybit::Left | keybit::Right, menukey::Left, menukey::Right},
        {keybit::digit(7), menukey::digit(7), menukey::digit(7)},
        {keybit::digit(9), menukey::digit(9), menukey::digit(9)},
        {keybit::digit(0), menukey::digit(0), menukey::digit(0)},
        {keybit::Star, menukey::Star, menukey::Star},
        {keybit::Pound, menukey::Pound, menukey::Pound},
        {keybit::LeftSoft, menukey::LeftSoft, menukey::LeftSoft},
        {keybit::RightSoft, menukey::Back, menukey::Back},
        {keybit::Back8, menukey::Back, menukey::None},  // back for menus, nothing for the step
        {keybit::Back11 | keybit::Select, menukey::Back, menukey::Fire},
        {keybit::Star | keybit::LeftSoft, menukey::LeftSoft, menukey::Star},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(menuKeyFor(c.pressed), c.menuKey) << std::hex << c.pressed;
        EXPECT_EQ(stepKeyFor(c.pressed), c.stepKey) << std::hex << c.pressed;
    }
}

}  // namespace
}  // namespace tn
