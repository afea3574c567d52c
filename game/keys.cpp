/*
 * Links three numberings: the engine's key bits, the Java ME key codes, and the single code a game
 * step acts on. fillKeyCodes writes the table from bit to key code, while menuKeyFor and
 * stepKeyFor scan a constant table of masks to reduce a pressed mask to one code. The row order of
 * those tables is the priority between keys pressed together.
 */
#include "game/keys.h"

#include <algorithm>
#include <iterator>

#include "game/constants.h"
#include "runtime/engine.h"

namespace tn {

void fillKeyCodes() {
    int8_t* codes = Engine::keyCodes;
    // Entries not assigned below, such as 0, 7 and 9, stay 0.
    std::fill(codes, codes + std::size(Engine::keyCodes), int8_t{0});
    codes[1] = keycode::Up;
    codes[2] = keycode::Left;
    codes[3] = keycode::Pound;
    codes[4] = keycode::Back8;
    codes[5] = keycode::Right;
    codes[6] = keycode::Down;
    codes[8] = keycode::Select;
    codes[10] = keycode::Star;
    codes[13] = keycode::Unread36;
    codes[14] = keycode::Unread37;
    codes[15] = keycode::Back11;
    // Digits own bits 16 to 25, so digit 5 is entry 21.
    for (int32_t d = 0; d <= 9; ++d) codes[16 + d] = static_cast<int8_t>(keycode::digit(d));
    codes[27] = keycode::LeftSoft;
    codes[29] = keycode::RightSoft;
}

namespace {

struct KeyTest {
    int32_t mask;
    int32_t code;
};

// In menuKey order: a later match overrides an earlier one.
constexpr KeyTest menuTests[] = {
    {keymask::Fire, menukey::Fire},
    {keybit::Right | keybit::digit(6), menukey::Right},
    {keybit::Left | keybit::digit(4), menukey::Left},
    {keybit::Up | keybit::digit(2), menukey::Up},
    {keymask::Down, menukey::Down},
    {keybit::digit(1), menukey::digit(1)},
    {keybit::digit(3), menukey::digit(3)},
    {keybit::digit(7), menukey::digit(7)},
    {keybit::digit(9), menukey::digit(9)},
    {keybit::digit(0), menukey::digit(0)},
    {keybit::Star, menukey::Star},
    {keybit::Pound, menukey::Pound},
    {keybit::LeftSoft, menukey::LeftSoft},
    {keymask::Back, menukey::Back},
};

// In stepKey order: the first match is taken.
constexpr KeyTest stepTests[] = {
    {keymask::Fire, menukey::Fire},        {keymask::Right, menukey::Right},
    {keymask::Left, menukey::Left},        {keybit::Up | keybit::digit(2), menukey::Up},
    {keymask::Down, menukey::Down},        {keybit::digit(7), menukey::digit(7)},
    {keybit::digit(9), menukey::digit(9)}, {keybit::digit(0), menukey::digit(0)},
    {keybit::Star, menukey::Star},         {keybit::Pound, menukey::Pound},
    {keybit::LeftSoft, menukey::LeftSoft}, {keybit::RightSoft, menukey::Back},
};

}  // namespace

// Scans the whole table without stopping: a mask that matches only the Fire and Up rows gives Up,
// the later row, where stepKeyFor gives Fire.
int32_t menuKeyFor(int32_t pressed) {
    int32_t key = menukey::None;
    for (const KeyTest& t : menuTests) {
        if ((pressed & t.mask) != 0) key = t.code;
    }
    return key;
}

// Stops at the first match, so moving a row changes which key wins. Digits 1 and 3 have no rows of
// their own here.
int32_t stepKeyFor(int32_t pressed) {
    for (const KeyTest& t : stepTests) {
        if ((pressed & t.mask) != 0) return t.code;
    }
    return menukey::None;
}

}  // namespace tn
