// A small, complete set of RP1..RP3 for the game's tests: every entry the
// loading sequence reads and every level file, with simple known contents
// that tests can change before the packs are written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/temp_dir.h"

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

// Sizes the standard fixture writes, for tests that check what was loaded.
namespace fixture {
inline constexpr int32_t tableLengths[28] = {29, 29, 29, 29, 8, 31, 31, 31, 31, 20, 20, 20, 20, 8,
                                            8,  14, 52, 115, 20, 20, 15, 14, 20, 40, 14, 12, 14, 8};
inline constexpr int32_t spritesPerTable = 30;
inline constexpr int32_t fontGlyphs = 16;
inline constexpr int32_t textCount = 449;
inline constexpr int32_t roomsPerLevel = 3;  // the arena file has 12
// Tileset of each level 0..16.
inline constexpr int32_t levelTilesets[17] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 2, 1, 0, 0, 1, 2, 2};
// Map byte of map m, column c, row r in the standard level files.
inline uint8_t mapByte(int32_t level, int32_t m, int32_t c, int32_t r) {
    return static_cast<uint8_t>(32 + (level * 11 + m * 7 + c * 3 + r) % 60);
}
}  // namespace fixture

FixturePacks standardPacks(const FixtureOptions& options = {});

// Room file: count, tileset, start room, 4 links a room, a map a room.
std::vector<uint8_t> roomFile(int32_t rooms, int32_t tileset, int32_t startRoom);

// Points the data and saves folders at a fresh folder for the test and puts
// them back afterwards.
class GameFolders {
public:
    GameFolders();
    ~GameFolders();
    const std::string& data() const { return data_; }
    bool writePacks(const FixturePacks& packs) const { return packs.write(data_); }

private:
    TempDir dir_;
    std::string data_;
    std::string previousData_;
    std::string previousSaves_;
};

// Runs update ticks of the given length until the state is reached or the
// tick budget is spent; returns whether the state was reached.
bool runUntilState(Game& game, int32_t state, int32_t tickMillis, int32_t maxTicks);

// Loading steps 14 to 16 (the object arrays), which need no data.
void createObjects(Game& game);

}  // namespace tn::test
