// Java ME key codes, as the host hands them to Engine::keyEvent: negative
// codes for a phone's navigation and soft keys, the character codes of
// "0".."9", "*" and "#" for the keypad.
#pragma once

#include <cstdint>

namespace tn::keycode {

inline constexpr int32_t Up = -1;
inline constexpr int32_t Down = -2;
inline constexpr int32_t Left = -3;
inline constexpr int32_t Right = -4;
inline constexpr int32_t Select = -5;  // fire
inline constexpr int32_t LeftSoft = -6;
inline constexpr int32_t RightSoft = -7;  // back
// Codes of other handsets the game's key table still lists: -8 and -11 count
// as back, -36 and -37 own bits nothing reads.
inline constexpr int32_t Back8 = -8;
inline constexpr int32_t Back11 = -11;
inline constexpr int32_t Unread36 = -36;
inline constexpr int32_t Unread37 = -37;
inline constexpr int32_t Pound = '#';   // 35
inline constexpr int32_t Star = '*';    // 42
inline constexpr int32_t Digit0 = '0';  // 48; digit d is Digit0 + d
inline constexpr int32_t Digit9 = '9';
inline constexpr int32_t digit(int32_t d) { return Digit0 + d; }

}  // namespace tn::keycode
