// Rooms as text a person can edit: 18 lines of 28 characters, one character
// per map cell. A fixed legend covers the common cells; each room adds its
// own keys for the cells that need a number (enemies by variant, message
// triggers by message, ziplines, doors).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tn::gen {

constexpr int kRoomColumns = 28;
constexpr int kRoomRows = 18;

// Map codes of one room, [column][row].
using RoomCodes = std::array<std::array<int, kRoomRows>, kRoomColumns>;

// Map code that places an enemy of a variant (variant 24 is only ever made
// by the morph ray, so no code places it).
int enemyCode(int variant);

// Decodes rows (top first) with the fixed legend and the extra keys: "c=V"
// separated by blanks, V a map code number, E<variant> for an enemy or
// M<message> for a message trigger. Throws on a bad key, a row count other
// than 18, a row width other than 28 or an unknown character.
RoomCodes roomCodes(const std::string& keys, const std::vector<std::string>& rows);

}  // namespace tn::gen
