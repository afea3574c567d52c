/*
 * Checks how a bit mask of held keys becomes a single key code. The table that fillKeyCodes()
 * fills gives the code for each bit number, while menuKeyFor() and stepKeyFor() reduce a whole
 * mask to one code. Menus and game steps settle conflicts differently, so each mask goes through
 * both.
 */
#include "game/keys.h"

#include <gtest/gtest.h>

#include "game/constants.h"
#include "runtime/engine.h"

namespace tn {
namespace {

TEST(KeyCodes, TableGivesEachKeyItsBitAndLeavesTheRestEmpty) {
    fillKeyCodes();
    // Indexed by bit number: bit 8 holds -5, the fire key. A 0 marks a bit without a key.
    const int8_t expected[32] = {0,  -1, -3, 35, -8, -4, -2, 0,  -5, 0,  42, 0,  0, -36, -37, -11,
                                 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 0,  -6, 0, -7,  0,   0};
    for (int n = 0; n < 32; ++n) EXPECT_EQ(Engine::keyCodes[n], expected[n]) << "bit " << n;
}

struct KeyCase {
    int32_t pressed;
    int32_t menuKey;
    int32_t stepKey;
};

// With up and down held together the menu key is 6, the code for down, and the step key is 1, the
// code for up.
TEST(KeyCodes, MenuKeyTakesTheLastMatchStepKeyTheFirst) {
    const KeyCase cases[] = {
        {0, 0, 0},
        {keybit::Select, 8, 8},
        {keybit::Select | keybit::digit(1), 49, 8},  // fire and "1" together
        {keybit::digit(5), 8, 8},
        {keybit::digit(1), 49, 2},  // "1" is in the left mask, not in the menu's left test
        {keybit::digit(3), 51, 5},
        {keybit::digit(6), 5, 5},
        {keybit::digit(2), 1, 1},
        {keybit::digit(8), 6, 6},
        {keybit::Up | keybit::Down, 6, 1},
        {keybit::Left | keybit::Right, 2, 5},
        {keybit::digit(7), 55, 55},
        {keybit::digit(9), 57, 57},
        {keybit::digit(0), 48, 48},
        {keybit::Star, 42, 42},
        {keybit::Pound, 35, 35},
        {keybit::LeftSoft, 27, 27},
        {keybit::RightSoft, 29, 29},
        {keybit::Back8, 29, 0},  // back for menus, nothing for the step
        {keybit::Back11 | keybit::Select, 29, 8},
        {keybit::Star | keybit::LeftSoft, 27, 42},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(menuKeyFor(c.pressed), c.menuKey) << std::hex << c.pressed;
        EXPECT_EQ(stepKeyFor(c.pressed), c.stepKey) << std::hex << c.pressed;
    }
}

}  // namespace
}  // namespace tn
