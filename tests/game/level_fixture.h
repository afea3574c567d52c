// Levels built by a test: rooms given as text rows, written as level 1's room
// and map files into the standard packs, and a loaded game playing them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game_fixture.h"
#include "support/game_packs.h"
#include "tools/pack_writer/pack_writer.h"
#include "tools/room_text/room_text.h"

namespace tn::test {

// One room, written as text rows of the level legend (tools/room_text, the
// generator's level format) with the room's extra keys. By default open, with
// a girder floor in row 14 (the player stands in row 13) and rock below it.
struct TestRoom {
    gen::RoomCodes code{};
    std::array<int32_t, 4> links{-1, -1, -1, -1};  // up, down, right, left

    TestRoom(const std::vector<std::string>& rows, const std::string& keys = "") : code(gen::roomCodes(keys, rows)) {}
    TestRoom() : TestRoom(plainRows()) {}

    // Open above a girder floor in row 14, rock below.
    static std::vector<std::string> plainRows() {
        std::vector<std::string> rows(14, std::string(28, ' '));
        rows.push_back(std::string(28, '='));
        rows.insert(rows.end(), 3, std::string(28, '#'));
        return rows;
    }
};

// The plain room with the start point in its floor under the column.
inline TestRoom startRoom(int32_t column = 10) {
    std::vector<std::string> rows = TestRoom::plainRows();
    rows.at(14).at(static_cast<size_t>(column)) = 'S';
    return TestRoom(rows);
}

// Map code bytes as stored: the code plus 32.
inline std::vector<uint8_t> levelMapBytes(const std::vector<TestRoom>& rooms) {
    std::vector<uint8_t> bytes;
    for (const TestRoom& room : rooms)
        for (int32_t c = 0; c < 28; ++c)
            for (int32_t r = 0; r < 18; ++r) bytes.push_back(static_cast<uint8_t>(room.code[c][r] + 32));
    return bytes;
}

inline std::vector<uint8_t> levelRoomBytes(const std::vector<TestRoom>& rooms, int32_t startRoom) {
    tools::ByteWriter w;
    w.s8(static_cast<int32_t>(rooms.size())).s8(0).s8(startRoom);
    for (const TestRoom& room : rooms)
        for (int32_t link : room.links) w.s8(link);
    for (size_t m = 0; m < rooms.size(); ++m) w.s8(static_cast<int32_t>(m));
    return w.take();
}

// A loaded game whose level 1 is the given rooms.
struct LevelGame {
    GameFolders folders;
    std::unique_ptr<Game> game;

    void load(const std::vector<TestRoom>& rooms) {
        FixturePacks packs = standardPacks();
        packs.set(2067, levelRoomBytes(rooms, 0));
        packs.set(2050, levelMapBytes(rooms));
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        fillKeyCodes();
        loadGame(*game);
    }
    // Starts level 1 in the room; the player stands at the room's start point.
    void start(const std::vector<TestRoom>& rooms, int32_t room = 0) {
        load(rooms);
        game->startLevel(1, room);
    }
    // One game step with these keys held (game key codes), newly pressed
    // when they were not held in the step before.
    void step(std::vector<int32_t> keys = {}) {
        auto in = [](const std::vector<int32_t>& list, int32_t k) {
            for (int32_t x : list)
                if (x == k) return true;
            return false;
        };
        for (int32_t k : held_)
            if (!in(keys, k)) game->keyEvent(k, false);
        for (int32_t k : keys)
            if (!in(held_, k)) game->keyEvent(k, true);
        held_ = keys;
        game->tickMillis = 41;
        game->update();
    }
    void steps(int32_t n, std::vector<int32_t> keys = {}) {
        for (int32_t i = 0; i < n; ++i) step(keys);
    }
    // Places the player standing in (pixel x, row).
    void place(int32_t x, int32_t row) {
        game->playerX = x * 256;
        game->playerRow = game->landingRow = row;
        game->playerY = row * 9728;
        game->playerVX = game->playerVY = 0;
        game->jumpPhase = -1;
    }

private:
    std::vector<int32_t> held_;
};

// Game key codes.
inline constexpr int32_t keyUp = -1;
inline constexpr int32_t keyDown = -2;
inline constexpr int32_t keyLeft = -3;
inline constexpr int32_t keyRight = -4;
inline constexpr int32_t keyFire = -5;

}  // namespace tn::test
