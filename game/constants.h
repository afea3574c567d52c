// Numbers the whole game agrees on: the screen states, the key bits and the
// masks the game reads them through, the room geometry, and the constant
// tables that exist before any data file is read. Game code never changes
// the tables; they are Arr values so that every index is checked.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

// Screen states (gameState).
namespace screen {
inline constexpr int32_t Playing = 0;
inline constexpr int32_t ChallengeList = 1;
inline constexpr int32_t Ending = 2;
inline constexpr int32_t GalaxyMap = 3;
inline constexpr int32_t PauseMenu = 4;
inline constexpr int32_t PauseOptions = 5;
inline constexpr int32_t ConfirmQuit = 7;
inline constexpr int32_t ConfirmLeave = 8;
inline constexpr int32_t GameSaved = 10;
inline constexpr int32_t Vendor = 11;
inline constexpr int32_t VendorConfirm = 12;
inline constexpr int32_t VendorNoBolts = 13;
inline constexpr int32_t ChallengeBriefing = 14;
inline constexpr int32_t ChallengeWon = 15;
inline constexpr int32_t NewGameReady = 17;
inline constexpr int32_t Results = 18;
inline constexpr int32_t ChallengeLost = 19;
inline constexpr int32_t SaveOrReplay = 21;
inline constexpr int32_t QuickSelect = 22;
inline constexpr int32_t AfterEnding = 23;
inline constexpr int32_t LoadingStart = 99;
inline constexpr int32_t LoadingPicture0 = 100;
inline constexpr int32_t LoadingPicture1 = 101;
inline constexpr int32_t LoadingPicture2 = 102;
inline constexpr int32_t LoadingFinish = 103;
inline constexpr int32_t LoadingDone = 104;
inline constexpr int32_t FrontEnd = 105;
}  // namespace screen

// The states in which a room is being played: the host interpolates only
// these, and the paint side lays them out wide.
inline bool isInLevelSet(int32_t state) { return state == 0 || state == 16 || state == 17 || state == 24; }

// Key bits (bit n of pressedKeys/downKeys belongs to Engine::keyCodes[n]).
namespace keybit {
inline constexpr int32_t Up = 0x2;
inline constexpr int32_t Left = 0x4;
inline constexpr int32_t Pound = 0x8;
inline constexpr int32_t Back8 = 0x10;  // code -8
inline constexpr int32_t Right = 0x20;
inline constexpr int32_t Down = 0x40;
inline constexpr int32_t Select = 0x100;
inline constexpr int32_t Star = 0x400;
inline constexpr int32_t Back11 = 0x8000;   // code -11
inline constexpr int32_t Digit0 = 0x10000;  // digit d is Digit0 << d
inline constexpr int32_t LeftSoft = 0x8000000;
inline constexpr int32_t RightSoft = 0x20000000;
inline constexpr int32_t AnyDigit = 0x3FF0000;
inline constexpr int32_t digit(int32_t d) { return Digit0 << d; }
}  // namespace keybit

// The combined masks the game reads.
namespace keymask {
inline constexpr int32_t Left = 0x120004;    // left, "1", "4"
inline constexpr int32_t Right = 0x480020;   // right, "3", "6"
inline constexpr int32_t Up = 0xE0002;       // up, "1", "2", "3"
inline constexpr int32_t Down = 0x1000040;   // down, "8"
inline constexpr int32_t Fire = 0x200100;    // select, "5"
inline constexpr int32_t Back = 0x24008010;  // -8, -11, right soft key (bit 26 has no key)
}  // namespace keymask

// Room geometry: cells of 57 x 38 pixels, rooms of 28 x 18 cells, 8.8 positions.
inline constexpr int32_t cellWidth = 57;
inline constexpr int32_t cellHeight = 38;
inline constexpr int32_t roomColumns = 28;
inline constexpr int32_t roomRows = 18;
inline constexpr int32_t rowHeight88 = 9728;     // 38 * 256
inline constexpr int32_t columnWidth88 = 14592;  // 57 * 256
inline constexpr int32_t stepMillis = 40;

// Slot of the player's animation (the engine's animation slots 0..9 are the
// enemies, 10 the action prompt, 11..19 the effects).
inline constexpr int32_t playerSpriteSlot = 21;
inline constexpr int32_t playerAnimationSet = 1028;

// Constant tables.
extern const Arr<int32_t> enemyAnimTable;    // [type * 10 + action]
extern const Arr<int16_t> enemyWalkSpeed;    // by enemy type
extern const Arr<int16_t> maxAmmo;           // [weapon * 3 + level]
extern const Arr<int16_t> startAmmo;         // by weapon
extern const Arr<int16_t> ammoPerPickup;     // by weapon
extern const Arr<int32_t> weaponPrices;      // by vendor item
extern const Arr<int8_t> wrenchDamage;       // by wrench level
extern const Arr<int32_t> challengeRewards;  // by challenge
extern const Arr<int16_t> messageStartIds;   // by message
extern const Arr<int32_t> levelRoomFiles;    // by level 0..16
extern const Arr<int32_t> levelMapFiles;     // by level 0..16
extern const Arr<int32_t> tilesetImages;     // by tileset 0..3
extern const Arr<int32_t> loadingPictures;   // for states 100..102
extern const Arr<int8_t> platformKinds;      // by map code "C".."F"

// Paint class of a projectile type (also the weapon a shot counts for).
int32_t shotPaintClass(int32_t type);

}  // namespace tn
