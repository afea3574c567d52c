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
// Reserved in-level states: nothing enters them, but they count as played rooms.
inline constexpr int32_t Reserved16 = 16;
inline constexpr int32_t Reserved24 = 24;
}  // namespace screen

// Player actions (playerAction; the same number selects the player's animation).
namespace action {
inline constexpr int32_t Standing = 0;
inline constexpr int32_t Walking = 1;
inline constexpr int32_t Jumping = 2;  // also gliding while jumpPhase is 2
inline constexpr int32_t Falling = 3;
inline constexpr int32_t Landing = 4;  // also the ledge hop
inline constexpr int32_t Grappling = 5;
inline constexpr int32_t Zipline = 6;
inline constexpr int32_t Shooting = 7;
inline constexpr int32_t WrenchSwing = 8;  // also the front end's demonstration pose
inline constexpr int32_t Hurt = 9;
inline constexpr int32_t Dying = 10;
inline constexpr int32_t Slam = 11;
inline constexpr int32_t DoubleJump = 12;
inline constexpr int32_t DoubleJumpStart = 13;
inline constexpr int32_t SlamStart = 14;
}  // namespace action

// Enemy types (Enemy::type).
namespace enemytype {
inline constexpr int32_t None = -1;
inline constexpr int32_t Exploder = 0;  // walks and explodes
inline constexpr int32_t Brawler = 1;   // walks, leaps, melee attack
inline constexpr int32_t Shooter = 2;
inline constexpr int32_t Turret = 3;
inline constexpr int32_t Critter = 4;  // made by weapon 6; harmless, not counted as alive
inline constexpr int32_t BossPart5 = 5;
inline constexpr int32_t BossPart6 = 6;
inline constexpr int32_t BossPart7 = 7;
}  // namespace enemytype

// Enemy actions (Enemy::action).
namespace enemyaction {
inline constexpr int32_t Idle = 0;
inline constexpr int32_t Walking = 1;
inline constexpr int32_t Jumping = 2;  // or falling
inline constexpr int32_t Attacking = 3;
inline constexpr int32_t Stunned = 4;  // or knocked back
inline constexpr int32_t Dying = 5;
}  // namespace enemyaction

// Projectile types (Projectile::type): the first of each group of three is
// level 0 of its weapon.
namespace shot {
inline constexpr int32_t None = -1;
inline constexpr int32_t Straight = 0;    // weapon 1
inline constexpr int32_t Bomb = 3;        // weapon 2, falls and explodes on the floor
inline constexpr int32_t Spread = 6;      // weapon 3, moves on both axes
inline constexpr int32_t Blast = 9;       // weapon 4, two steps in front of the player
inline constexpr int32_t Seeker = 12;     // weapon 5, homing, breaks weak walls
inline constexpr int32_t MorphRay = 15;   // weapon 6, three steps, turns enemies into critters
inline constexpr int32_t Homing = 18;     // weapon 7
inline constexpr int32_t BombBlast = 21;  // explosion of a bomb
inline constexpr int32_t SpreadBlast = 24;
inline constexpr int32_t HomingBlast = 27;
inline constexpr int32_t Spark = 30;  // small hit spark
}  // namespace shot

// The states in which a room is being played: the host interpolates only
// these, and the paint side lays them out wide.
inline bool isInLevelSet(int32_t state) {
    return state == screen::Playing || state == screen::Reserved16 || state == screen::NewGameReady ||
           state == screen::Reserved24;
}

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
// How long the finale's pages and screens are on show before they take keys.
inline constexpr int32_t finaleKeyWaitMillis = 500;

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
