// From key bits to the game's key codes. The engine keeps the bits; each
// game step turns the pressed bits into one code: menuKey with the last
// matching test winning, stepKey with the first.
#pragma once

#include <cstdint>

#include "runtime/key_codes.h"

namespace tn {

// The codes of menuKey and stepKey, which the menus read and the player's
// moveIntent and heldIntent carry. The keypad's codes are the key codes of
// its characters.
namespace menukey {
inline constexpr int32_t None = 0;
inline constexpr int32_t Up = 1;
inline constexpr int32_t Left = 2;
inline constexpr int32_t Right = 5;
inline constexpr int32_t Down = 6;
inline constexpr int32_t Fire = 8;
inline constexpr int32_t LeftSoft = 27;  // a second select
inline constexpr int32_t Back = 29;      // the right soft key, -8 and -11
inline constexpr int32_t Pound = keycode::Pound;
inline constexpr int32_t Star = keycode::Star;
inline constexpr int32_t digit(int32_t d) { return keycode::digit(d); }
}  // namespace menukey

// Fills Engine::keyCodes: entry n is the Java ME key code that owns bit n.
void fillKeyCodes();

// menuKey of a pressed mask (0 when nothing the game reads is pressed).
int32_t menuKeyFor(int32_t pressed);
// stepKey of a pressed mask.
int32_t stepKeyFor(int32_t pressed);

}  // namespace tn
