// What the loading sequence reads: the 28 tables of the main data file, the
// enemies' boxes, and the sprite tables, images and fonts that the update and
// paint sides draw with. Tables stay null until their loading step.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/image.h"
#include "runtime/java_types.h"

namespace tn {

struct Sprite;

struct GameData {
    // The 28 tables of the main data file, in the order the file holds them.
    std::array<Arr<int8_t>*, 28> dataFileTables() {
        return {&variantHitPoints, &variantDamage,  &variantBolts,   &variantBurst, &typeCooldown,      &shotDamage,
                &shotHalfWidth,    &shotHalfHeight, &shotSpeed,      &mapUp,        &mapDown,           &mapLeft,
                &mapRight,         &weaponNext,     &weaponPrevious, &secretTotals, &messagePageCounts, &portraitIndex,
                &nodeLevel,        &nodeRoom,       &roadUnlockBits, &roadCounts,   &messageTimeBonus,  &multiTapTable,
                &ringOffsets,      &variantsLow,    &variantsHigh,   &fireDelay};
    }

    // Main data file (resource 1034), in file order.
    Arr<int8_t> variantHitPoints;
    Arr<int8_t> variantDamage;
    Arr<int8_t> variantBolts;
    Arr<int8_t> variantBurst;
    Arr<int8_t> typeCooldown;
    Arr<int8_t> shotDamage;
    Arr<int8_t> shotHalfWidth;
    Arr<int8_t> shotHalfHeight;
    Arr<int8_t> shotSpeed;
    Arr<int8_t> mapUp;
    Arr<int8_t> mapDown;
    Arr<int8_t> mapLeft;
    Arr<int8_t> mapRight;
    Arr<int8_t> weaponNext;
    Arr<int8_t> weaponPrevious;
    Arr<int8_t> secretTotals;
    Arr<int8_t> messagePageCounts;
    Arr<int8_t> portraitIndex;
    Arr<int8_t> nodeLevel;
    Arr<int8_t> nodeRoom;
    Arr<int8_t> roadUnlockBits;
    Arr<int8_t> roadCounts;
    Arr<int8_t> messageTimeBonus;
    Arr<int8_t> multiTapTable;
    Arr<int8_t> ringOffsets;
    Arr<int8_t> variantsLow;
    Arr<int8_t> variantsHigh;
    Arr<int8_t> fireDelay;

    // Enemy box file (resource 2049), by enemy type; its bytes as read.
    Arr<int8_t> enemyBodyX;
    Arr<int8_t> enemyBodyY;
    Arr<int8_t> enemyBodyWidth;
    Arr<int8_t> enemyBodyHeight;
    Arr<int8_t> enemyAttackX;
    Arr<int8_t> enemyAttackY;
    Arr<int8_t> enemyAttackWidth;
    Arr<int8_t> enemyAttackHeight;
    Arr<int8_t> enemyData;

    // Sprite tables.
    Arr<Sprite*> playerFrames;      // 1049; its last sprite is the held weapon
    Arr<Sprite*> weaponFrames;      // 1052
    Arr<Sprite*> itemFrames;        // 1041
    Arr<Sprite*> crateFrames;       // 1042
    Arr<Arr<Sprite*>> enemyFrames;  // by enemy type
    Arr<Sprite*> ringFrames;        // 1058, weapon quick-select ring
    Arr<Sprite*> backgroundFrames;  // 1036, frame background pieces
    Arr<Sprite*> panelFrames;       // 1051, panel border
    Arr<Sprite*> decorFrames;       // 1046
    Arr<Sprite*> highlightFrames;   // 1056
    Arr<Sprite*> captionFrames;     // 1055
    Arr<Sprite*> effectFrames;      // 1044, explosions and sparks
    Arr<Sprite*> shotFrames;        // 1048
    Arr<Sprite*> platformFrames;    // 1047
    Arr<Sprite*> shipFrames;        // 1050
    Arr<Sprite*> mapNodeFrames;     // 1045
    Arr<Sprite*> gateFrames;        // 1043
    Arr<Sprite*> promptFrames;      // 1039, the action prompt
    Arr<Sprite*> whiteFont;         // 1040 as stored
    Arr<Sprite*> redFont;           // 1040 with the palette of 1095
    Arr<Sprite*> blackFont;         // 1040 with the palette of 1094

    // Images (owned by the engine's cache).
    const Image* portraitImage = nullptr;   // 1089
    const Image* titleLogo = nullptr;       // 1084
    const Image* statusBarImage = nullptr;  // 1087
    const Image* mapInfoImage = nullptr;    // 1082
    const Image* iconStrip = nullptr;       // 1088: 12 icons stacked vertically
    const Image* lockImage = nullptr;       // 2090

    // The galaxy map's layout (resource 1035).
    Arr<Arr<int16_t>> mapNodes;  // 49 x (node number, x, y)
    Arr<Arr<int8_t>> mapLabels;  // 28 x (node, node)

    int32_t pickupWidth = 0;  // size of item sprite 7
    int32_t pickupHeight = 0;
    int32_t crateWidth = 0;  // size of crate sprite 0
    int32_t crateHeight = 0;
    int32_t switchThird = 0;  // a third of item sprite 5's width
};

}  // namespace tn
