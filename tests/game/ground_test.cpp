// The ground under the player, which the camera reads during a ledge hop.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game_fixture.h"

namespace tn {
namespace {

struct GroundTest : ::testing::Test {
    test::GameFolders folders;
    Game game{nullptr};

    void SetUp() override {
        test::createObjects(game);
        for (int32_t i = 0; i < 50; ++i) game.crateY.at(i) = -1000;  // no crates under anyone
        for (int32_t k = 0; k < 4; ++k) game.platformKind.at(k) = -1;
        game.crateWidth = 20;
        game.playerRow = 5;
        game.playerX = 200 * 256;  // columns 3 ahead and behind
        game.playerY = 5 * 9728;
        game.floorMask.at(3) = 1 << 6;  // the floor of row 5
    }
};

TEST_F(GroundTest, FloorOfTheRowOrNone) {
    EXPECT_EQ(game.groundBelow(0), 190);
    game.floorMask.at(3) = 0;
    EXPECT_EQ(game.groundBelow(0), 646);
}

TEST_F(GroundTest, BelowTheRowLineTheNextFloorCountsSoonerInModeZero) {
    game.playerY += 1000;
    game.floorMask.at(3) = (1 << 6) | (1 << 7);
    EXPECT_EQ(game.groundBelow(0), 228);
    EXPECT_EQ(game.groundBelow(1), 190);
}

TEST_F(GroundTest, CratesAndPlatformsRaiseTheGround) {
    game.crateX.at(4) = 190;
    game.crateY.at(4) = 200;
    EXPECT_EQ(game.groundBelow(0), 150);
    game.crateKind.at(4) = -1;  // broken: the floor again
    EXPECT_EQ(game.groundBelow(0), 190);
    game.crateY.at(4) = -1000;

    game.platformKind.at(1) = 2;  // moving left
    game.platformBaseX.at(1) = 195;
    game.platformBaseY.at(1) = 220;
    EXPECT_EQ(game.groundBelow(0), 182);
    EXPECT_TRUE(game.onPlatform);
    EXPECT_EQ(game.platformCarry, -2);

    game.platformBaseY.at(1) = 250;  // below the floor: the floor wins
    EXPECT_EQ(game.groundBelow(0), 190);
    EXPECT_FALSE(game.onPlatform);

    game.platformBaseY.at(1) = 220;
    game.jumpLock = 5;  // just jumped off a platform
    EXPECT_EQ(game.groundBelow(0), 190);
    EXPECT_FALSE(game.onPlatform);
}

}  // namespace
}  // namespace tn
