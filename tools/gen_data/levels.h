// Levels as data a person can edit: each room is 18 lines of 28 characters,
// one character per map cell. A fixed legend covers the common cells; each
// room adds its own keys for the cells that need a number (enemies by
// variant, message triggers by message, ziplines, doors).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/room_text/room_text.h"

namespace tn::gen {

struct RoomSource {
    std::string keys;               // extra legend keys (room_text.h)
    std::vector<std::string> rows;  // 18 rows of 28 characters
    std::array<int, 4> links;       // up, down, right, left; -1 for none
};

struct LevelSource {
    std::vector<int> levels;  // level numbers that use these files
    int roomFile, mapFile;    // resource ids
    int tileset;
    int startRoom;
    int finishMessage;  // message whose trigger ends the level; -1 for none (boss, arena)
    std::vector<RoomSource> rooms;
};

// Every level file pair, in the order the game numbers them.
const std::vector<LevelSource>& allLevels();

// Map codes of one room (room_text.h).
RoomCodes roomCodes(const RoomSource& room);
// The collision map the game builds from those codes (objects take the
// background of the cell above them).
RoomCodes collisionMap(const RoomCodes& codes);

// Room a level starts in (the level numbers of the game, 0..16).
int levelStartRoom(int level);

// Checks a level against the rules the game relies on (object limits,
// start points, doors with their switch or the earlier message that opens
// them, map codes that have a tile, consistent exits, a route from the
// start to the end); throws with a message naming the level and room.
void checkLevel(const LevelSource& level);

std::vector<uint8_t> roomFileBytes(const LevelSource& level);
std::vector<uint8_t> mapFileBytes(const LevelSource& level);

// The level sources, split by part of the game.
std::vector<LevelSource> earlyLevels();   // levels 1..5
std::vector<LevelSource> middleLevels();  // levels 6..10
std::vector<LevelSource> lateLevels();    // levels 11..14
LevelSource arenaLevel();                 // levels 15 and 16

}  // namespace tn::gen
