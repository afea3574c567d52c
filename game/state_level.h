// The level being played: its room file and maps, the tile layer it is drawn
// with, the current room's cells and masks, the checkpoint, doors and
// switches, the story spot and the hidden collectibles.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

// What a replay of a level puts back: the progress and the weapons as they
// were when the level started (its start room is kept in previousStartRoom).
// A value: taking one copies the fields, so later play cannot reach into it.
struct RestorePoint {
    int32_t doorBits = -1;
    std::array<int32_t, 3> switchMasks{-1, -1, -1};
    int32_t secretItems = -1;
    int32_t hintFlags = -1;
    int32_t hintFlags2 = -1;
    int32_t destinations = -1;
    int32_t reservedProgress = 0;
    int32_t newDestination = 0;
    int32_t bolts = 0;
    int32_t currentWeapon = 0;
    int32_t weaponsOwned = 0;  // also weaponsOwned from before a challenge replaced it
    std::array<int16_t, 8> weaponKills{};
    std::array<int16_t, 8> ammo{};
    std::array<int8_t, 8> weaponLevel{};
};

struct LevelState {
    int32_t currentLevel = 1;  // 0..16; 0 the opening level, 16 the challenge arena
    int32_t currentRoom = -1;  // in a challenge, the challenge number
    int32_t saveSlot = -1;
    int32_t roomCount = 0;
    int32_t levelTileset = 0;
    int32_t levelStartRoom = 0;
    int32_t previousStartRoom = 0;
    Arr<int8_t> roomLinks;        // 48: per room up, down, right, left; -1 none
    Arr<int8_t> roomMaps;         // 12: map number of each room
    Arr<Arr<int8_t>> mapColumns;  // 336 x 18: map m, column c at m * 28 + c
    Arr<int32_t> floorMask;       // 28: bit r of entry c set for a floor cell
    int32_t checkpointRoom = 0;
    int32_t checkpointColumn = 0;
    int32_t checkpointRow = 0;
    int32_t checkpointCameraX = 0;
    int32_t checkpointCameraY = 0;
    int32_t doorBits = -1;                 // bit 0 also stands for the main switch not yet thrown
    Arr<int32_t> switchMasks{-1, -1, -1};  // levels 1..5, 6..10, 11..15
    // Taken when a level starts.
    RestorePoint restorePoint;
    int32_t secretItems = -1;  // bit l: the collectible of level l is still there
    int32_t secretsForReward = 13;
    int32_t secretBitCount = 60;
    bool storySpotArmed = true;
    int32_t secretColumn = 0;  // -1 when the room has none
    int32_t secretRow = 0;
    int32_t storySpotColumn = -1;
    int32_t storySpotRow = -1;
    Arr<int8_t> roomFlags;  // 12

    // The current room.
    Arr<Arr<int8_t>> cellMap;  // [column][row] collision codes
    // Doors (gates) and switches of the room, up to 3 each.
    Arr<int8_t> doorBit;
    Arr<int8_t> doorColumn;
    Arr<int8_t> doorRow;
    Arr<int8_t> switchColumn;
    Arr<int8_t> switchRow;

    // The tileset's tile layer.
    int32_t loadedTileset = 3;  // 3: none, forces a rebuild
    // Fix: -1, nothing built yet; with 0 a first level on tileset 0 would never get its tile layer.
    int32_t lastBuiltTileset = -1;
    // Animated tile handles of the tileset (0 when it has none).
    int32_t tileAnim22 = 0;
    int32_t tileAnim24 = 0;
    int32_t tileAnim27 = 0;
    int32_t tileAnim28 = 0;
    int32_t tileAnim29 = 0;
    int32_t tileAnim30 = 0;
};

}  // namespace tn
