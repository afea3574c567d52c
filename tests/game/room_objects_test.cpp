// Room objects on rooms built by the test, on the paths the shipped levels
// avoid: ziplines with one end or no slope, tall crate stacks, shots left over
// from the room before, pickups at the room's right edge.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace tn {
namespace {

using test::TestRoom;

struct RoomObjectsTest : ::testing::Test {
    test::LevelGame level;
    Game& game() { return *level.game; }
    int32_t pixelX() { return game().playerX >> 8; }

    // Puts the player falling at pixel x, its feet a little above the line.
    void fallOnto(int32_t x, int32_t lineY) {
        Game& g = game();
        g.playerX = x * 256;
        g.playerY = lineY - 22 * 256 - 200;
        g.playerRow = (g.playerY >> 8) / 38;
        g.jumpPhase = 0;
        g.playerVY = -512;
    }
};

TEST_F(RoomObjectsTest, ALoneZiplineStartIsNoLineAndTheRoomsLinesGoWithIt) {
    TestRoom withLine(
        {
            "                            ",  //  0
            "                            ",  //  1
            "                            ",  //  2
            "                            ",  //  3
            "                            ",  //  4
            "                            ",  //  5
            "     W                      ",  //  6
            "                            ",  //  7
            "                            ",  //  8
            "                            ",  //  9
            "               Y            ",  // 10
            "                            ",  // 11
            "                            ",  // 12
            "                            ",  // 13
            "============================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=86 Y=87");
    TestRoom loneStart(
        {
            "                            ",  //  0
            "                            ",  //  1
            "                            ",  //  2
            "                            ",  //  3
            "                            ",  //  4
            "                            ",  //  5
            "               W            ",  //  6
            "                            ",  //  7
            "                            ",  //  8
            "                            ",  //  9
            "                            ",  // 10
            "                            ",  // 11
            "                            ",  // 12
            "                            ",  // 13
            "============================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=86");
    level.start({withLine, loneStart});
    Game& g = game();
    ASSERT_EQ(g.ziplineRun.at(0), 570);
    g.buildRoom(1, false);
    EXPECT_EQ(g.ziplineStartX.at(0), 15 * 57 + 28);
    EXPECT_EQ(g.ziplineEndX.at(0), -1);
    EXPECT_EQ(g.ziplineRun.at(0), 0);
    EXPECT_EQ(g.ziplineRise.at(0), 0);
    EXPECT_EQ(g.ziplineBase.at(0), 0);
    // Falling left of the start, and right of it: nothing to catch.
    for (int32_t x : {8 * 57, 20 * 57}) {
        fallOnto(x, (6 * 38 + 19) * 256);
        const int32_t action = g.playerAction;
        g.catchZipline();
        EXPECT_EQ(g.playerAction, action) << x;
        EXPECT_EQ(g.jumpPhase, 0) << x;
    }
}

// A line without slope never reaches a lower end; the ride ends past its end
// x, in either direction, before the wall beyond it.
TEST_F(RoomObjectsTest, AFlatZiplineRideEndsPastItsEnd) {
    struct Case {
        const char* keys;  // the line's ends in columns 5 and 15
        int32_t endColumn;
    };
    for (const Case& k : {Case{"Y=86 W=87", 15}, Case{"Y=87 W=86", 5}}) {
        const TestRoom room(
            {
                "#                          #",  //  0
                "#                          #",  //  1
                "#                          #",  //  2
                "#                          #",  //  3
                "#                          #",  //  4
                "#                          #",  //  5
                "#                          #",  //  6
                "#                          #",  //  7
                "#    Y         W           #",  //  8
                "#                          #",  //  9
                "#                          #",  // 10
                "#                          #",  // 11
                "#                          #",  // 12
                "#                          #",  // 13
                "==========S=================",  // 14
                "############################",  // 15
                "############################",  // 16
                "############################",  // 17
            },
            k.keys);
        level.start({room});
        level.steps(2);
        Game& g = game();
        ASSERT_EQ(g.ziplineRise.at(0), 0);
        const int32_t endX = k.endColumn * 57 + 28;
        fallOnto(10 * 57, (8 * 38 + 19) * 256);
        g.catchZipline();
        ASSERT_EQ(g.playerAction, action::Zipline) << k.keys;
        for (int32_t i = 0; i < 200 && g.playerAction == action::Zipline; ++i) level.step();
        EXPECT_NE(g.playerAction, action::Zipline) << k.keys;
        EXPECT_LE(std::abs(pixelX() - endX), 16) << k.keys;
    }
}

// A crate breaking while it falls: every crate above takes the rest the one
// below it had, so the stack stays one crate apart.
TEST_F(RoomObjectsTest, BreakingAFallingCrateLowersTheStackOneCrateEach) {
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                            ",  //  4
        "                            ",  //  5
        "                            ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "        G                   ",  // 10
        "        G                   ",  // 11
        "        G                   ",  // 12
        "        G                   ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    Game& g = game();
    ASSERT_EQ(g.crateY.at(0), 13 * 38 + 12);
    ASSERT_EQ(g.crateAbove.at(2), 3);
    g.breakCrate(0);
    g.crateKind.at(0) = -1;
    ASSERT_EQ(g.crateFalling.at(1), 1);
    g.breakCrate(1);  // on its way down
    g.crateKind.at(1) = -1;
    EXPECT_EQ(g.crateRestY.at(2), 13 * 38 + 12);
    EXPECT_EQ(g.crateRestY.at(3), 12 * 38 + 12);
    for (int32_t i = 0; i < 60; ++i) g.crateStep();
    EXPECT_EQ(g.crateY.at(2), 13 * 38 + 12);
    EXPECT_EQ(g.crateY.at(3), 12 * 38 + 12);
    EXPECT_EQ(g.crateFalling.at(2) + g.crateFalling.at(3), 0);
}

// Shots of the room before are freed wholly: the slot's next shot flies,
// has no target and takes a fresh effect slot.
TEST_F(RoomObjectsTest, BuildingARoomFreesEveryShotWithItsEffectSlot) {
    level.start({TestRoom()});
    Game& g = game();
    for (Arr<Projectile*>* shots : {&g.playerShots, &g.enemyShots}) {
        Projectile& p = *shots->at(9);
        p.type = 24;
        p.spent = true;
        p.target = 3;
        ASSERT_TRUE(g.takeEffectSlot(p));
    }
    g.buildRoom(0, false);
    for (Arr<Projectile*>* shots : {&g.playerShots, &g.enemyShots}) {
        const Projectile& p = *shots->at(9);
        EXPECT_EQ(p.type, -1);
        EXPECT_FALSE(p.spent);
        EXPECT_EQ(p.target, -1);
        EXPECT_EQ(p.effectSlot, -1);
    }
    for (int32_t i = 1; i < g.effectSlotCount; ++i) EXPECT_EQ(g.effectOwners.at(i), -1) << i;
    g.spawnPlayerShot(g.playerX, g.playerY, 0, false);
    Projectile& next = *g.playerShots.at(9);
    ASSERT_EQ(next.type, 0);
    next.shotStep(g, false);
    EXPECT_EQ(next.type, 0);  // still flying
}

// A pickup held at its clamp, 1567 px, with the player beyond it against the
// right edge: it is collected, not left hovering until its speed wraps.
TEST_F(RoomObjectsTest, APickupAtTheRightEdgeReachesAPlayerBeyondIt) {
    level.start({TestRoom()});
    Game& g = game();
    for (int32_t x : {1575, 1587}) {
        level.place(x, 13);
        g.bolts = 0;
        g.boltMultiplier = 1;
        g.spawnPickup(1590, 13 * 38 + 20, 0);
        int32_t steps = 0;
        while (steps < 40 && g.bolts == 0) {
            g.pickupsAttract();
            ++steps;
        }
        EXPECT_EQ(g.bolts, 10) << x;
        EXPECT_LE(steps, 5) << x;
    }
}

}  // namespace
}  // namespace tn
