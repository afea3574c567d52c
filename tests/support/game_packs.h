// A small, complete set of RP1..RP3 for tests of the real game: every entry
// the loading sequence reads and every level file, with simple known
// contents that tests can change before the packs are written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tn::test {

struct FixturePacks {
    std::map<int32_t, std::vector<uint8_t>> entries;  // by full identifier
    std::map<int32_t, uint8_t> types;

    void set(int32_t id, std::vector<uint8_t> bytes, uint8_t type = 0);
    // RP1..RP3 into the folder; entries not set between two set ones are empty.
    bool write(const std::string& folder) const;
};

struct FixtureOptions {
    int32_t actorHeight = 44;  // top + height of the player's first frame
    int32_t itemSprites = 8;   // sprites in table 1041
};

// What the standard packs hold, for tests that check what was loaded.
namespace fixture {
inline constexpr int32_t tableLengths[28] = {29, 29, 29, 29,  8,  31, 31, 31, 31, 20, 20, 20, 20, 8,
                                             8,  14, 52, 115, 20, 20, 15, 14, 20, 40, 14, 12, 14, 8};
inline constexpr int32_t spritesPerTable = 30;
inline constexpr int32_t fontGlyphs = 16;
inline constexpr int32_t textCount = 449;
inline constexpr uint32_t firstPictureColour = 0xFF2040A0;   // loading picture 0, 100 x 50
inline constexpr uint32_t secondPictureColour = 0xFFA0A000;  // loading picture 1, 240 x 320
// Room files 2067..2081 and map files 2050..2064; map file m belongs to room file m + 17.
inline int32_t roomsInFile(int32_t roomFile) { return roomFile == 2074 ? 12 : 3; }
inline int32_t tilesetOfFile(int32_t roomFile) { return ((roomFile - 2067) / 2) % 3; }
inline uint8_t mapByte(int32_t mapFile, int32_t m, int32_t c, int32_t r) {
    return static_cast<uint8_t>(32 + (mapFile * 11 + m * 7 + c * 3 + r) % 60);
}
}  // namespace fixture

FixturePacks standardPacks(const FixtureOptions& options = {});

// Room file: count, tileset, start room, 4 links a room, a map a room.
std::vector<uint8_t> roomFile(int32_t rooms, int32_t tileset, int32_t startRoom);

}  // namespace tn::test
