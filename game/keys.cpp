/*
 * Fills the engine's table of key codes and turns a mask of pressed bits into one game key by
 * walking a table of tests. The order of the rows decides which key wins when several are down.
 */
#include "game/keys.h"

#include <algorithm>
#include <iterator>

#include "game/constants.h"
#include "runtime/engine.h"

namespace tn {

void fillKeyCodes() {
    int8_t* codes = Engine::keyCodes;
    std::fill(codes, codes + std::size(Engine::keyCodes), int8_t{0});
    codes[1] = -1;  // up
    codes[2] = -3;  // left
    codes[3] = 35;  // "#"
    codes[4] = -8;
    codes[5] = -4;   // right
    codes[6] = -2;   // down
    codes[8] = -5;   // select
    codes[10] = 42;  // "*"
    codes[13] = -36;
    codes[14] = -37;
    codes[15] = -11;
    // Digits own bits 16 to 25: 9 goes to entry 25 with code 57.
    for (int32_t d = 0; d <= 9; ++d) codes[16 + d] = static_cast<int8_t>('0' + d);
    codes[27] = -6;  // left soft key
    codes[29] = -7;  // right soft key
}

namespace {

// Codes for arrows, select and soft keys are entry numbers of fillKeyCodes (1 up, 27 left soft);
// the rest are character codes (49 is "1").
struct KeyTest {
    int32_t mask;
    int32_t code;
};

// In menuKey order: a later match overrides an earlier one.
constexpr KeyTest menuTests[] = {
    {keymask::Fire, 8},
    {keybit::Right | keybit::digit(6), 5},
    {keybit::Left | keybit::digit(4), 2},
    {keybit::Up | keybit::digit(2), 1},
    {keymask::Down, 6},
    {keybit::digit(1), 49},
    {keybit::digit(3), 51},
    {keybit::digit(7), 55},
    {keybit::digit(9), 57},
    {keybit::digit(0), 48},
    {keybit::Star, 42},
    {keybit::Pound, 35},
    {keybit::LeftSoft, 27},
    {keymask::Back, 29},
};

// In stepKey order: the first match is taken.
constexpr KeyTest stepTests[] = {
    {keymask::Fire, 8}, {keymask::Right, 5},    {keymask::Left, 2},     {keybit::Up | keybit::digit(2), 1},
    {keymask::Down, 6}, {keybit::digit(7), 55}, {keybit::digit(9), 57}, {keybit::digit(0), 48},
    {keybit::Star, 42}, {keybit::Pound, 35},    {keybit::LeftSoft, 27}, {keybit::RightSoft, 29},
};

}  // namespace

// Runs through all tests without stopping, so 7 and 9 together give 57.
int32_t menuKeyFor(int32_t pressed) {
    int32_t key = 0;
    for (const KeyTest& t : menuTests) {
        if ((pressed & t.mask) != 0) key = t.code;
    }
    return key;
}

// Stops at the first hit, so 7 and 9 together give 55.
int32_t stepKeyFor(int32_t pressed) {
    for (const KeyTest& t : stepTests) {
        if ((pressed & t.mask) != 0) return t.code;
    }
    return 0;
}

}  // namespace tn
