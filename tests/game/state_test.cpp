/*
 * Checks a fresh Game's starting values and three helpers with exact numbers: the player's column
 * lookup, the box overlap test and the random generator. The tests are independent and build their
 * own objects, with an empty GameFolders made before each Game. Positions are pixels times 256,
 * and a column is 57 pixels wide.
 */
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game_fixture.h"
#include "runtime/key_codes.h"

namespace tn {
namespace {

TEST(GameState, NewGameObjectStartsWithTheProgramStartValues) {
    test::GameFolders folders;  // no packs: the engine is empty but valid
    Game game(nullptr);
    EXPECT_EQ(game.minFrameMillis, 50);
    EXPECT_EQ(game.maxFrameMillis, 100);
    EXPECT_EQ(game.screenCentreX, 120);
    EXPECT_EQ(game.screenWidth, 240);
    EXPECT_EQ(game.loadedTileset, 3);
    EXPECT_EQ(game.boltMultiplier, 1);
    EXPECT_EQ(game.gameState, 0);
    EXPECT_EQ(game.currentLevel, 1);
    EXPECT_EQ(game.currentRoom, -1);
    EXPECT_EQ(game.saveSlot, -1);
    EXPECT_EQ(game.weaponsOwned, 3);
    EXPECT_EQ(game.currentWeapon, 1);
    EXPECT_EQ(game.playerAnimSlot, 20);
    EXPECT_EQ(game.doorBits, -1);
    EXPECT_EQ(game.switchMasks.at(2), -1);
    // A find clears its bit, so -1, with every bit set, means that nothing is found yet.
    EXPECT_EQ(game.secretItems, -1);
    EXPECT_EQ(game.secretsForReward, 13);
    EXPECT_EQ(game.secretBitCount, 60);
    EXPECT_TRUE(game.storySpotArmed);
    EXPECT_EQ(game.enemySlotCount, 10);
    EXPECT_EQ(game.messageFirstId, -1);
    EXPECT_EQ(game.messagePageStart, -1);
    EXPECT_EQ(game.messageNextStart, -1);
    EXPECT_TRUE(game.messageFresh);
    EXPECT_EQ(game.hintFlags, -1);
    EXPECT_EQ(game.hintFlags2, -1);
    EXPECT_EQ(game.destinations, -1);
    EXPECT_EQ(game.effectSlotCount, 10);
    EXPECT_EQ(game.previousSnapshot.length, 292);
    EXPECT_EQ(game.nameBuffer.length, 15);
    EXPECT_EQ(game.numberBuffer.at(9), ' ');
    EXPECT_TRUE(game.enemies.isNull());  // created by loading step 15
    EXPECT_EQ(Engine::keyCodes[8], keycode::Select);
    Projectile p;
    // Type -1 marks a free shot slot, so a default Projectile starts out free.
    EXPECT_EQ(p.effectSlot, -1);
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.target, -1);
}

TEST(GameState, PlayerColumnsBringThePlayerBackIntoTheRoom) {
    test::GameFolders folders;
    Game game(nullptr);
    struct Case {
        int32_t pixelX, ahead, behind, aheadX;
    };
    const Case cases[] = {
        {100, 1, 1, 100},     {49, 1, 0, 49}, {-30, 0, 0, -30},  // (x + 8) / 57 truncates to 0: inside
        {-100, 0, 0, -43},                                       // one column to the right
        {-200, 0, 0, -29},                                       // three columns
        {1600, 27, 27, 1543},                                    // right of column 27
        {1595, 27, 27, 1538},
    };
    for (const Case& c : cases) {
        // The 77 is a fraction of a pixel. Bringing the player back moves whole columns only, so
        // it has to survive: for -200, (-200 + 8) / 57 gives -3, and 3 * 57 = 171 added gives -29.
        game.playerX = c.pixelX * 256 + 77;
        EXPECT_EQ(game.playerColumnAhead(), c.ahead) << c.pixelX;
        EXPECT_EQ(game.playerX, c.aheadX * 256 + 77) << c.pixelX;
        // The first call may have moved the player, so the position is set again.
        game.playerX = c.pixelX * 256 + 77;
        EXPECT_EQ(game.playerColumnBehind(), c.behind) << c.pixelX;
    }
}

TEST(GameState, BoxesOverlapOnlyWhenTheyShareAnInnerPixel) {
    EXPECT_TRUE(boxesOverlap(0, 0, 10, 10, 9, 9, 10, 10));
    EXPECT_FALSE(boxesOverlap(0, 0, 10, 10, 10, 0, 10, 10));  // touching edges
    EXPECT_FALSE(boxesOverlap(0, 0, 10, 10, 0, 10, 10, 10));
    EXPECT_FALSE(boxesOverlap(0, 0, 0, 10, 0, 0, 10, 10));  // empty box
    EXPECT_TRUE(boxesOverlap(5, 5, 1, 1, 0, 0, 10, 10));    // inside
}

TEST(GameState, RandomNumbersFollowTheJavaGenerator) {
    GameRandom r;
    r.seed(1234567);
    // The expected seed is scrambled with the multiplier and cut to 48 bits, as java.util.Random
    // does it.
    int64_t seed = (1234567 ^ 0x5DEECE66DLL) & ((int64_t{1} << 48) - 1);
    for (int i = 0; i < 5; ++i) {
        seed = (seed * 0x5DEECE66DLL + 11) & ((int64_t{1} << 48) - 1);
        // Each draw is bits 16 to 31 of the state, so it lies between 0 and 65535.
        EXPECT_EQ(r.next(), static_cast<int32_t>((seed >> 16) & 0xFFFF));
    }
    EXPECT_EQ(r.state(), seed);
}

}  // namespace
}  // namespace tn
