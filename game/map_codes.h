// Map codes: what a room's cell holds in the map file (the file byte less
// 32), named once for the game's room builder and cell queries and for the
// level generator. Codes are named by their unsigned value (0..255); the game
// reads them as signed bytes, so 128..255 arrive as -128..-1 (signedCode).
// The low codes (0..58) are also the collision map's cell classes after a
// room is built. No dependencies beyond <cstdint>: the generator includes it.
#pragma once

#include <cstdint>

namespace tn::mapcode {

// Background, passable; 22..25 are the animated ones.
inline constexpr int32_t Empty = 0;
inline constexpr int32_t OpenCell = 1;  // what doors, the ship's top and the marks leave in the collision map
inline constexpr int32_t BackgroundLast = 25;
inline constexpr int32_t Beacon = 22;  // animated, two codes
inline constexpr int32_t Fan = 24;     // animated, two codes
// Odd-adjusting a copy-odd cell only touches the background below this.
inline constexpr int32_t OddAdjustEnd = 12;

// Hazards: not passable, not a floor; 27..30 animated.
inline constexpr int32_t HazardFirst = 26;
inline constexpr int32_t Spikes = 26;
inline constexpr int32_t Sparks = 27;  // 27..30 are the animated hazards
inline constexpr int32_t HazardLast = 31;

// Thin floors: passable, a floor, the player can drop through.
inline constexpr int32_t ThinFloorFirst = 32;
inline constexpr int32_t Grate = 32;
inline constexpr int32_t Planks = 34;
inline constexpr int32_t ChainWalk = 36;
inline constexpr int32_t ThinFloorLast = 37;

// Solid floors; from WallFirst on they also carry turrets.
inline constexpr int32_t SolidFirst = 38;
inline constexpr int32_t Girder = 38;
inline constexpr int32_t Ground = 39;
inline constexpr int32_t Rock = 40;
inline constexpr int32_t WallFirst = 46;
inline constexpr int32_t SolidLast = 58;

// Room objects.
inline constexpr int32_t Secret = 59;       // hidden collectible
inline constexpr int32_t SwitchFirst = 60;  // switch k opens door k; 60 is the room's main switch
inline constexpr int32_t SwitchLast = 66;
inline constexpr int32_t PlatformFirst = 67;  // moving right, left, down, up
inline constexpr int32_t PlatformLast = 70;
inline constexpr int32_t CrateFirst = 71;         // G..O
inline constexpr int32_t CratePairFirst = 74;     // J, K, L: two crates side by side
inline constexpr int32_t CrateCentredFirst = 77;  // M, N, O: one crate, centred
inline constexpr int32_t CrateLast = 79;
inline constexpr int32_t GrappleFloorFirst = 80;  // floors that arm the grapple
inline constexpr int32_t GrappleFloorLast = 85;
inline constexpr int32_t ZiplineFirst = 86;  // line (code - 86) / 2: even its start, odd its end
inline constexpr int32_t ZiplineLast = 93;
inline constexpr int32_t DoorFirst = 94;  // door k = code - 94
inline constexpr int32_t DoorLast = 100;
inline constexpr int32_t MessageFirst = 101;  // trigger of message code - 101 (0..19)
inline constexpr int32_t MessageLast = 120;
inline constexpr int32_t GrapplePull = 121;
inline constexpr int32_t GrappleSwing = 122;
inline constexpr int32_t Checkpoint = 123;
inline constexpr int32_t CheckpointRight = 124;  // takes the cell to its right
inline constexpr int32_t ObjectLast = 127;       // other codes up to here copy the cell above
inline constexpr int32_t EnemyLowFirst = 128;    // variantsLow[code - 126]
inline constexpr int32_t EnemyLowVariantBase = 126;
inline constexpr int32_t EnemyLowLast = 137;
inline constexpr int32_t EnemyHighFirst = 138;  // variantsHigh[code - 138]
inline constexpr int32_t EnemyHighLast = 151;
inline constexpr int32_t EnemyThirteen = 152;  // variant 13
inline constexpr int32_t ClearCell = 153;
inline constexpr int32_t ShipTop = 154;     // upper part of the ship
inline constexpr int32_t Ship = 155;        // start point and ship; a solid floor
inline constexpr int32_t Statue = 156;      // decoration, drawn on its cell
inline constexpr int32_t DecorFirst = 157;  // decoration drawn one cell lower
inline constexpr int32_t DecorLast = 160;
inline constexpr int32_t DoorSeven = 161;         // opens with message 9
inline constexpr int32_t LateMessageFirst = 163;  // trigger of message code - 143 (20..51)
inline constexpr int32_t LateMessageOffset = 143;
inline constexpr int32_t WeaponFiveMessage = 181;  // quiet unless weapon 5 is owned
inline constexpr int32_t LateMessageLast = 194;
inline constexpr int32_t LeapMark = 195;  // for leaping enemies
inline constexpr int32_t JumpMark = 196;
inline constexpr int32_t BlankMark = 197;
inline constexpr int32_t StorySpot = 200;
inline constexpr int32_t WeakWall = 255;

// The value the game reads for a code (a signed byte).
constexpr int32_t signedCode(int32_t k) { return k >= 128 ? k - 256 : k; }

constexpr bool inRange(int32_t k, int32_t first, int32_t last) { return k >= first && k <= last; }

// Cell classes (the collision map's values, 0..255).
constexpr bool isHazard(int32_t k) { return inRange(k, HazardFirst, HazardLast); }
constexpr bool isThinFloor(int32_t k) { return inRange(k, ThinFloorFirst, ThinFloorLast); }
constexpr bool isFloor(int32_t k) { return inRange(k, ThinFloorFirst, SolidLast); }
constexpr bool isWall(int32_t k) { return inRange(k, WallFirst, SolidLast); }
constexpr bool isPassableCell(int32_t k) { return k < HazardFirst || isThinFloor(k); }
// Cells above this have no tile and are painted black.
constexpr bool isBlackCell(int32_t k) { return k > SolidLast; }

// Map code classes (unsigned codes).
constexpr bool isSwitch(int32_t k) { return inRange(k, SwitchFirst, SwitchLast); }
constexpr bool isPlatform(int32_t k) { return inRange(k, PlatformFirst, PlatformLast); }
constexpr bool isCrate(int32_t k) { return inRange(k, CrateFirst, CrateLast); }
constexpr bool isCratePair(int32_t k) { return inRange(k, CratePairFirst, CrateCentredFirst - 1); }
constexpr bool isGrappleFloor(int32_t k) { return inRange(k, GrappleFloorFirst, GrappleFloorLast); }
constexpr bool isZipline(int32_t k) { return inRange(k, ZiplineFirst, ZiplineLast); }
constexpr bool isNumberedDoor(int32_t k) { return inRange(k, DoorFirst, DoorLast); }
constexpr bool isDoor(int32_t k) { return isNumberedDoor(k) || k == DoorSeven; }
constexpr bool isMessage(int32_t k) { return inRange(k, MessageFirst, MessageLast); }
constexpr bool isLateMessage(int32_t k) { return inRange(k, LateMessageFirst, LateMessageLast); }
constexpr bool isGrapplePoint(int32_t k) { return k == GrapplePull || k == GrappleSwing; }
constexpr bool isCheckpoint(int32_t k) { return k == Checkpoint || k == CheckpointRight; }
constexpr bool isEnemyLow(int32_t k) { return inRange(k, EnemyLowFirst, EnemyLowLast); }
constexpr bool isEnemyHigh(int32_t k) { return inRange(k, EnemyHighFirst, EnemyHighLast); }
constexpr bool isEnemyCode(int32_t k) { return inRange(k, EnemyLowFirst, EnemyThirteen); }
constexpr bool isMark(int32_t k) { return inRange(k, LeapMark, BlankMark); }

// Message n's trigger code (messages 0..19 and 20..51).
constexpr int32_t messageCode(int32_t n) { return n < 20 ? MessageFirst + n : LateMessageOffset + n; }

}  // namespace tn::mapcode
