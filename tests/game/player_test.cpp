// The player in rooms built by the test: walking, jumps and the glide, the
// thin-floor drop, the wall hop, the grapple, the zipline, platforms, the
// room edges, hazards, death and the respawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "level_fixture.h"

namespace tn {
namespace {

using test::keyDown;
using test::keyLeft;
using test::keyRight;
using test::keyUp;
using test::TestRoom;

// Positions are fixed point with 8 fraction bits, so a shift by 8 gives pixels. A map cell is 57
// by 38 pixels, which is 0x3900 by 9728 in raw units. playerY grows downward, but a positive
// playerVY means rising. A player standing in row 13 has the floor in row 14 and a pixel y of 13 *
// 38 = 494.
struct PlayerTest : ::testing::Test {
    test::LevelGame level;
    Game& game() { return *level.game; }
    int32_t pixelY() { return game().playerY >> 8; }
    int32_t pixelX() { return game().playerX >> 8; }

    // Rooms started here have their start point under column 10, as startRoom.
    void startPlain(const TestRoom& room = test::startRoom()) {
        level.start({room});
        level.steps(2);  // settle: the start step and the first animation
    }
};

TEST_F(PlayerTest, StandingOnTheStartFloorTheStepsLeaveThePlayerPut) {
    startPlain();
    level.steps(20);
    EXPECT_EQ(pixelY(), 13 * 38);
    EXPECT_EQ(game().playerRow, 13);
    // A jumpPhase of -1 means on the ground; 0 is the first jump or a fall, 1 the double jump and
    // 2 the glide.
    EXPECT_EQ(game().jumpPhase, -1);
    EXPECT_EQ(game().playerAction, action::Standing);
}

TEST_F(PlayerTest, WalkingMovesEightPixelsAStepAndStopsWithTheKey) {
    startPlain();
    const int32_t x0 = pixelX();
    level.step({keyRight});
    EXPECT_EQ(game().playerAction, action::Walking);
    // 2048 raw units are 8 pixels, so the five held steps up to the next check cover 40.
    EXPECT_EQ(game().playerVX, 2048);
    EXPECT_TRUE(game().facingRight);
    level.steps(4, {keyRight});
    EXPECT_EQ(pixelX(), x0 + 5 * 8);
    // The step the key comes up still walks on what was held; the next stops.
    level.step();
    level.step();
    EXPECT_EQ(game().playerVX, 0);
    EXPECT_EQ(game().playerAction, action::Standing);
    // Six steps in all: five with the key down and the one after its release, 48 pixels from the
    // start.
    EXPECT_EQ(pixelX(), x0 + 6 * 8);
    level.steps(3, {keyLeft});
    EXPECT_FALSE(game().facingRight);
    EXPECT_EQ(pixelX(), x0 + 6 * 8 - 3 * 8);
}

TEST_F(PlayerTest, ACrateBlocksTheWayUntilItIsBroken) {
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
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "            G               ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    // The crate stands in column 12, whose left edge is at 12 * 57 = 684. Twenty free steps would
    // cover 160 pixels and carry the player from column 10 well past it.
    startPlain(room);
    Game& g = game();
    level.steps(20, {keyRight});
    const int32_t blocked = pixelX();
    // With the next check this allows 665 to 676. The player moves 8 pixels at a time, so the
    // exact stop depends on where the walk began.
    EXPECT_LT(blocked + 8, 12 * 57 + 1);
    EXPECT_GT(blocked, 12 * 57 - 20);
    g.breakCrate(0);
    g.crateKind.at(0) = -1;
    level.steps(10, {keyRight});
    // Ten steps add 80 pixels: even from 665 that gives 745, beyond the 724 asked for here.
    EXPECT_GT(pixelX(), 12 * 57 + 40);
    EXPECT_EQ(pixelY(), 13 * 38);  // and the floor where it stood holds the player
}

TEST_F(PlayerTest, WalkingIntoAnEnemyPushesThePlayerBackByHalfAStep) {
    startPlain();
    Game& g = game();
    level.steps(12);
    Enemy* e = g.enemies.at(3);
    // The fixture's body box of this type: x from ex + 15, 1 wide; y from the box top - 7, 9 high.
    e->type = enemytype::BossPart5;
    // The body box begins 15 pixels right of the enemy's x and is 1 wide, so this puts the box
    // exactly on the player's x.
    e->x = g.playerX - 15 * 256;
    e->y = g.playerY;
    e->row = g.playerRow;
    e->action = enemyaction::Idle;
    // An index of -1 does not tie the check to one enemy, while 3 and 2 ask about that enemy
    // alone. Both forms must agree before the walk below means anything.
    ASSERT_TRUE(g.enemyContact(-1));
    ASSERT_TRUE(g.enemyContact(3));
    EXPECT_FALSE(g.enemyContact(2));
    const int32_t x = g.playerX;
    level.step({keyRight});
    // The step adds 2048 and the contact takes 3072 away, which leaves -1024: 4 pixels back, half
    // of the 8 a step normally gains.
    EXPECT_EQ(g.playerX, x + 2048 - 3 * 2048 / 2);
    e->row = g.playerRow + 4;  // more than three rows away: no contact
    EXPECT_FALSE(g.enemyContact(-1));
}

TEST_F(PlayerTest, FallingOntoAnEnemyBouncesOffItsHead) {
    startPlain();
    Game& g = game();
    // The box tables are indexed by enemy type, so entry 1 here belongs to the type 1 enemy set up
    // below.
    g.enemyBodyX.at(1) = 10;  // a box 20 wide and 30 high from the enemy's box top
    g.enemyBodyY.at(1) = 0;
    g.enemyBodyWidth.at(1) = 20;
    g.enemyBodyHeight.at(1) = 30;
    level.place(10 * 57 + 20, 10);
    Enemy* e = g.enemies.at(0);
    e->type = 1;
    e->x = g.playerX - 5 * 256;  // the player is right of it
    e->y = g.playerY + 10 * 256;
    e->row = 10;
    e->action = enemyaction::Walking;
    // In the air and falling at 4 pixels a step, with the enemy's box top 10 pixels lower: the
    // state a stomp needs. stomp is called directly, so no gravity or movement alters the numbers
    // checked afterwards.
    g.jumpPhase = 0;
    g.playerVY = -1024;
    const int32_t x = g.playerX;
    g.stomp();
    EXPECT_EQ(g.playerAction, action::Falling);
    EXPECT_EQ(e->knockback, -10);
    EXPECT_EQ(g.playerVY, 0);
    EXPECT_EQ(g.jumpPhase, 0);
    // 510 raw units are just under 2 pixels, and facing right is not what is tested here but the
    // side of the enemy the player is on.
    EXPECT_EQ(g.playerX, x + 510);  // on over its head

    // Rising, or already below its head: no stomp.
    e->knockback = 0;
    // Positive is upward, so the same overlap must be ignored while rising. The knockback was
    // cleared first because the stomp before left -10 in it.
    g.playerVY = 100;
    g.stomp();
    EXPECT_EQ(e->knockback, 0);
    g.playerVY = -1024;
    // Falling again, but now the enemy's y is 20 pixels above the player's, so there is no head
    // left to land on.
    e->y = g.playerY - 20 * 256;
    g.stomp();
    EXPECT_EQ(e->knockback, 0);
}

TEST_F(PlayerTest, AJumpRisesNineStepsToEightyOnePixelsAndLandsAfterEighteen) {
    startPlain();
    // Pixels above the floor after each step, so index i holds the height after step i + 1.
    std::vector<int32_t> heights;
    level.step({keyUp});
    heights.push_back(13 * 38 - pixelY());
    for (int32_t i = 0; i < 19; ++i) {
        level.step();
        heights.push_back(13 * 38 - pixelY());
    }
    const auto top = std::max_element(heights.begin(), heights.end());
    // The speed starts at 4864 and loses 512 before each move, giving 17, 15, 13 and so on down to
    // 1 pixel. Those nine odd numbers add up to 81.
    EXPECT_EQ(*top, 81);
    EXPECT_EQ(top - heights.begin(), 8);  // the ninth step
    EXPECT_EQ(heights[0], 17);            // 4864 - 512 on the first step
    EXPECT_EQ(heights[16], 17);           // the fall mirrors the rise
    // After eighteen steps the speed is 4864 - 18 * 512 = -4352, the 17 pixels of the first step
    // taken back.
    EXPECT_EQ(heights[17], 0);            // down on the eighteenth
    EXPECT_EQ(game().jumpPhase, -1);
    EXPECT_EQ(game().playerVY, 0);
}

TEST_F(PlayerTest, TheDoubleJumpNeedsTheFirstJumpsAnimationAndEndsInAGlide) {
    startPlain();
    level.step({keyUp});
    level.step();
    level.step({keyUp});  // the jump animation (100 ms) still runs
    EXPECT_EQ(game().jumpPhase, 1);
    // The second jump does not add to the speed left over: it sets 4096, and the same step already
    // takes its 512 of gravity.
    EXPECT_EQ(game().playerVY, 4096 - 512);
    // Up to the top of the double jump, then the glide: 4 pixels down a step
    // and 1024 sideways without a key.
    for (int32_t i = 0; i < 12 && game().jumpPhase != 2; ++i) level.step();
    // From 3584 the speed reaches 0 after seven more steps, so the limit of 12 is ample. Without
    // the glide the checks below would measure an ordinary fall.
    ASSERT_EQ(game().jumpPhase, 2);
    // One step is let pass first so that the measured one lies wholly inside the glide.
    level.step();
    const int32_t y = pixelY();
    const int32_t x = game().playerX;
    level.step();
    EXPECT_EQ(pixelY(), y + 4);
    EXPECT_EQ(game().playerX, x + 1024);
    // Down ends the glide.
    level.step({keyDown});
    // The phase goes back to 1, not 0, so the player is in the double jump's fall again and has
    // not regained a jump.
    EXPECT_EQ(game().jumpPhase, 1);
    EXPECT_EQ(game().playerAction, action::SlamStart);  // the wrench is owned

    // Too late: once the first jump's animation has run out, up does nothing.
    startPlain();
    level.step({keyUp});
    // Five steps into the jump the speed is 4864 - 5 * 512 = 2304, so the player is still rising
    // when up is pressed again.
    level.steps(4);
    const int32_t vy = game().playerVY;
    level.step({keyUp});
    EXPECT_EQ(game().jumpPhase, 0);
    // Gravity alone has changed the speed; a second jump would have put 3584 here.
    EXPECT_EQ(game().playerVY, vy - 512);
}

// A glide at a closed door standing free in the room, from every height and
// distance: the player is stopped beside it, comes down on its top or
// passes over it, but is never inside it.
TEST_F(PlayerTest, AGlideAtAClosedDoorNeverSinksIntoIt) {
    // Door 1 in column 14 closes rows 12 and 13.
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
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "              }             ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    const int32_t doorLeft = 14 * 57;
    const int32_t doorRight = 15 * 57;
    // Heights run from 304 to 493 in threes and distances from 684 to 783 in nines. That is 64 by
    // 12 starts, at many different offsets within a row, because a stop that works on whole rows
    // can still fail between them.
    for (int32_t y0 = 8 * 38; y0 < 13 * 38; y0 += 3) {
        for (int32_t x0 = 12 * 57; x0 < doorLeft - 8; x0 += 9) {
            // The room is rebuilt for each start so that nothing from the previous glide carries
            // over.
            g.buildRoom(0, false);
            g.doorBits = -1;
            g.playerX = x0 * 256;
            g.playerY = y0 * 256;
            // The row is stored apart from playerY and has to agree with it: 304 / 38 = 8.
            g.playerRow = y0 / 38;
            // Phase 2 with a speed of -1024 and the double jump action starts the player directly
            // in a glide, sinking 4 pixels a step, without a jump having to lead there.
            g.jumpPhase = 2;
            g.playerVY = -1024;
            g.facingRight = true;
            g.setAction(action::DoubleJump);
            bool inside = false;
            // At 4 pixels a step, forty steps would take even the farthest start from 684 to 844,
            // well beyond the door's left edge at 798.
            for (int32_t i = 0; i < 40; ++i) {
                level.step();
                // Kept once set, so a single bad step fails the case even if the player gets out
                // again. Row 11 over the door is allowed, since that is standing on its top or
                // passing above it.
                inside = inside || (pixelX() >= doorLeft && pixelX() < doorRight && g.playerRow >= 12);
            }
            EXPECT_FALSE(inside) << y0 << " " << x0;
        }
    }
}

TEST_F(PlayerTest, DownDropsThroughAThinFloorToTheFloorBelow) {
    // A grate across row 9, the start point on it.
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
        "---S------------------------",  //  9
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    level.steps(2);
    // Row 8 is the row above the grate, so the player is standing on it and not already falling.
    ASSERT_EQ(game().playerRow, 8);
    level.place(10 * 57 + 20, 8);
    level.step();
    level.step({keyDown});
    // The row changes in the very step of the key press: the player is moved into the grate's own
    // row, past the surface that would hold it.
    EXPECT_EQ(game().playerRow, 9);
    level.steps(40);
    // The solid floor in row 14 stops the fall one row above it. Forty steps are more than the
    // drop of five rows takes.
    EXPECT_EQ(game().playerRow, 13);
    EXPECT_EQ(pixelY(), 13 * 38);
    EXPECT_EQ(game().jumpPhase, -1);
}

TEST_F(PlayerTest, UpInTheAirBesideAWallHopsOffIt) {
    TestRoom room({
        "         #                  ",  //  0
        "         #                  ",  //  1
        "         #                  ",  //  2
        "         #                  ",  //  3
        "         #                  ",  //  4
        "         #                  ",  //  5
        "         #                  ",  //  6
        "         #                  ",  //  7
        "         #                  ",  //  8
        "         #                  ",  //  9
        "         #                  ",  // 10
        "         #                  ",  // 11
        "         #                  ",  // 12
        "         #                  ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    // The wall fills column 9, so its right side is at 570 and the player is 10 pixels away from
    // it. The small remainder of 2 counts as near enough.
    g.playerX = (57 * 10 + 10) * 256;  // (570 + 10 - 8) mod 57 = 2
    g.playerRow = 10;
    g.playerY = 10 * 9728;
    g.jumpPhase = 0;
    g.facingRight = false;
    // The flag is set by hand and inLevelKeys called without a whole step, so the speed and
    // position checked below are the hop's own, before any movement uses them.
    g.upPressed = true;
    g.inLevelKeys(1);
    EXPECT_TRUE(g.facingRight);
    // 3200 is 12.5 pixels a step, to the right and away from the wall, faster than the 8 of
    // walking.
    EXPECT_EQ(g.playerVX, 3200);
    EXPECT_TRUE(g.ledgeHop);
    EXPECT_EQ(g.ledgeHopX, 600);
    EXPECT_EQ(g.playerAction, action::Landing);
    EXPECT_EQ(g.jumpPhase, 0);
    EXPECT_EQ(g.moveIntent, 1);

    // Facing the wall, or too far from it: no hop.
    struct Case {
        int32_t x;
        bool facingRight;
    };
    // The first case changes just the facing. The second changes just the distance: (570 + 30 - 8)
    // mod 57 = 22, against 2 for the hop above.
    for (const Case k : {Case{57 * 10 + 10, true}, Case{57 * 10 + 30, false}}) {
        // The hop before left this flag and the speed set; both are cleared so that a refused hop
        // is seen to leave the speed at 0.
        g.ledgeHop = false;
        g.playerX = k.x * 256;
        g.playerVX = 0;
        g.facingRight = k.facingRight;
        EXPECT_FALSE(g.wallHop()) << k.x;
        EXPECT_EQ(g.playerVX, 0);
    }
}

TEST_F(PlayerTest, GrappleFindsAPointAheadAndUpAndPullsThePlayerToIt) {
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
        "            &               ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    struct Case {
        int32_t x;
        bool facingRight;
        int32_t phase;
    };
    // The point is in column 12 of row 10. An expected phase of 0 means the hook was launched, and
    // -1 that the scan found nothing and left the phase as it was.
    const Case scans[] = {
        {10 * 57 + 20, true, 0},    // two columns ahead, three rows up
        {10 * 57 + 20, false, -1},  // behind the player
        {8 * 57 + 20, true, -1},    // four columns ahead
    };
    for (const Case& k : scans) {
        level.place(k.x, 13);
        g.facingRight = k.facingRight;
        g.grapplePhase = -1;
        g.grappleScan();
        EXPECT_EQ(g.grapplePhase, k.phase) << k.x << " " << k.facingRight;
    }
    // A point in the player's own row is below the hook: no grapple.
    g.mapColumns.at(12).at(13) = 121;
    level.place(11 * 57 + 20, 13);
    g.facingRight = true;
    g.grapplePhase = -1;
    g.grappleScan();
    EXPECT_EQ(g.grapplePhase, -1);
    // Removed again so that the scan that follows can only find the point in row 10.
    g.mapColumns.at(12).at(13) = 0;

    level.place(10 * 57 + 20, 13);
    g.facingRight = true;
    g.grapplePhase = -1;
    g.grappleScan();
    ASSERT_EQ(g.grapplePhase, 0);
    EXPECT_EQ(g.playerAction, action::Grappling);
    // The target lies inside the point's cell: 5888 is 23 pixels across and 4352 is 17 down, which
    // makes pixel (707, 397).
    EXPECT_EQ(g.grappleTargetX, 12 * 0x3900 + 5888);
    EXPECT_EQ(g.grappleTargetY, 10 * 9728 + 4352);
    std::vector<int32_t> phases;
    for (int32_t i = 0; i < 40 && g.grapplePhase != -2; ++i) {
        level.step();
        // A phase is stored when it differs from the last one, so the list shows the order of
        // phases however many steps each takes.
        if (phases.empty() || phases.back() != g.grapplePhase) phases.push_back(g.grapplePhase);
    }
    // The hook flies out in phase 0, the player is pulled in phase 1, and -2 follows the release.
    EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, -2}));
    EXPECT_EQ(g.playerAction, action::Falling);
    // The player is let go near a spot 11 pixels left of the target and 5 above it. The tolerance
    // is 5 pixels plus less than one pixel of fraction, because the pull moves in steps and need
    // not land exactly.
    EXPECT_LE(std::abs(g.playerX - (g.grappleTargetX - 2816)), 1280 + 255);
    EXPECT_LE(std::abs(g.playerY - (g.grappleTargetY - 1280)), 1280 + 255);
}

// Heights that are not a multiple of 8 apart (after a swing, a pull or a
// ride) must still end the hook's flight at either kind of point.
TEST_F(PlayerTest, TheHookReachesItsPointFromAnyHeightBetweenWholeSteps) {
    // Codes 121 and 122 are the two kinds of point; the legend string after the map gives the
    // letter w the code under test.
    for (int32_t code : {121, 122}) {
        for (int32_t off = 0; off < 8; ++off) {
            const TestRoom room(
                {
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
                    "            w               ",  // 10
                    "                            ",  // 11
                    "                            ",  // 12
                    "                            ",  // 13
                    "==========S=================",  // 14
                    "############################",  // 15
                    "############################",  // 16
                    "############################",  // 17
                },
                "w=" + std::to_string(code));
            startPlain(room);
            Game& g = game();
            level.place(10 * 57 + 20, 13);
            // The offset is in raw units, so 7 is 7/256 of a pixel. The eight values cover every
            // remainder modulo 8 that the distance to the point can have.
            g.playerY += off;
            g.facingRight = true;
            g.grapplePhase = -1;
            g.grappleScan();
            ASSERT_EQ(g.grapplePhase, 0) << code << " " << off;
            // The limit turns a hook that never arrives into a failed check below instead of an
            // endless loop.
            for (int32_t i = 0; i < 20 && g.grapplePhase == 0; ++i) level.step();
            EXPECT_NE(g.grapplePhase, 0) << code << " " << off;
            // The hook must end exactly on the target's height, not merely near it, whatever the
            // remainder was.
            EXPECT_EQ(g.grappleHookY, g.grappleTargetY) << code << " " << off;
        }
    }
}

TEST_F(PlayerTest, ASwingPointSwingsThePlayerAndLetsGoWithACooldown) {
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
        "            @               ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    level.place(10 * 57 + 20, 13);
    g.facingRight = true;
    g.grapplePhase = -1;
    g.grappleScan();
    ASSERT_EQ(g.grapplePhase, 0);
    std::vector<int32_t> phases;
    // The loop ends on the first negative phase, which is stored as well and so becomes the last
    // entry.
    for (int32_t i = 0; i < 60 && g.grapplePhase >= 0; ++i) {
        level.step();
        if (phases.empty() || phases.back() != g.grapplePhase) phases.push_back(g.grapplePhase);
    }
    // From the ground the hook lifts the player first (2), then the swing (5).
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases.front(), 0);
    EXPECT_EQ(phases[1], 2);
    // Letting go of a swing leads to -1 with a cooldown running, where the pull above went
    // straight to -2.
    EXPECT_EQ(phases.back(), -1);
    EXPECT_NE(std::find(phases.begin(), phases.end(), 5), phases.end());
    EXPECT_EQ(g.playerAction, action::Jumping);
    EXPECT_EQ(g.grappleCooldown, 15);
    level.step();  // the cooldown shows from the next step's room checks
    EXPECT_EQ(g.grappleCooldown, 14);
    EXPECT_TRUE(g.grappleCoolingDown);
    // Twenty steps outlast the 14 still to go, after which the phase is -2 and the cooldown flag
    // is down.
    level.steps(20);
    EXPECT_EQ(g.grapplePhase, -2);
    EXPECT_FALSE(g.grappleCoolingDown);
}

TEST_F(PlayerTest, AFallingPlayerCatchesAZiplineAndRidesItDownAboutEightPixelsAStep) {
    TestRoom room(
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
            "==========S=================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=86 Y=87");
    startPlain(room);
    Game& g = game();
    // The line runs from column 5 to column 15 and from row 6 to row 10. The run is in pixels, 10
    // * 57 = 570, while the rise is in raw units.
    ASSERT_EQ(g.ziplineRun.at(0), 570);
    ASSERT_EQ(g.ziplineRise.at(0), 4 * 38 * 256);
    const int32_t x = 8 * 57;
    const int32_t line = x * g.ziplineRise.at(0) / 570 + g.ziplineBase.at(0);
    // Worked out a second way, from the line's upper end at pixel (313, 247): at x = 456 it is 143
    // * 152 / 570 = 38 pixels lower, at 285. This checks the stored base before the catch relies
    // on it.
    EXPECT_EQ(line >> 8, 6 * 38 + 19 + (x - (5 * 57 + 28)) * 152 / 570);
    g.playerX = x * 256;
    // Just under 23 pixels above the line and falling 2 pixels a step, which is within reach of a
    // catch.
    g.playerY = line - 22 * 256 - 200;
    g.playerRow = (g.playerY >> 8) / 38;
    g.jumpPhase = 0;
    g.playerVY = -512;
    g.catchZipline();
    ASSERT_EQ(g.playerAction, action::Zipline);
    // Catching moves the player to hang at a fixed 44 pixels above the line, wherever within reach
    // the catch happened.
    EXPECT_EQ(g.playerY, line - 44 * 256);
    // f = 570 * 256 / 2048 = 71: just over 8 pixels a step.
    EXPECT_EQ(g.ziplineVX, 570 * 256 / 71);
    // The same 71 steps divide the rise, 38912 / 71 = 548, so the player stays on the slope while
    // moving 2055 sideways.
    EXPECT_EQ(g.ziplineVY, 4 * 38 * 256 / 71);
    EXPECT_TRUE(g.facingRight);
    const int32_t x0 = g.playerX;
    level.steps(5);
    EXPECT_EQ(g.playerX, x0 + 5 * g.ziplineVX);
    // From 456 to the line's end at 883 is 427 pixels, about 54 steps at this speed, so 65 in all
    // are enough to finish the ride.
    level.steps(60);
    EXPECT_NE(g.playerAction, action::Zipline);  // off at the end
    // One step of 8 pixels short of the end is allowed, since the ride need not stop exactly on
    // it.
    EXPECT_GE(pixelX(), 15 * 57 + 28 - 8);
}

TEST_F(PlayerTest, APlatformCarriesThePlayerStandingOnIt) {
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
        "            C               ",  //  9
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    level.place(12 * 57 + 20, 8);
    level.step();
    // The player must already be held by the platform, or the distance measured below would
    // include the landing.
    ASSERT_TRUE(g.onPlatform);
    const int32_t x = pixelX();
    const int32_t y = pixelY();
    level.steps(10);
    // No key is held, so the 20 pixels in ten steps are the platform's own 2 a step.
    EXPECT_EQ(pixelX(), x + 20);
    EXPECT_EQ(pixelY(), y);
    // The platform's base y is in pixels, and its rider stands one row height, 38, above it.
    EXPECT_EQ(pixelY(), g.platformBaseY.at(3) - 38);
}

TEST_F(PlayerTest, RoomEdgesLeadToTheLinkedRoomAndPlaceThePlayerOnItsOtherSide) {
    TestRoom room = test::startRoom();
    room.links = {1, 1, 1, 1};
    TestRoom other;
    other.links = {0, 0, 0, 0};
    level.load({room, other});
    Game& g = game();
    struct Case {
        const char* name;
        int32_t x, row, y;
        bool facingRight;
        int32_t vy;
        int32_t placedX, placedRow;  // -1: carried across
    };
    // A room is 28 * 57 = 1596 pixels wide. Leaving on the left places the player at 1561, near
    // the right edge, and leaving on the right at 79. Going down from row 17 enters at row 1, and
    // going up from row 0 enters at row 16.
    const Case cases[] = {
        {"left", 40, 13, 13 * 9728, false, 0, 1561, -1},
        {"right", 1550, 13, 13 * 9728, true, 0, 79, -1},
        {"down", 600, 17, 17 * 9728, true, 0, -1, 1},
        {"up", 600, 0, 1000, true, 100, -1, 16},
    };
    for (const Case& k : cases) {
        // Each case starts the level again, because the one before ended in room 1.
        g.startLevel(1, 0);
        g.playerX = k.x * 256;
        g.playerRow = k.row;
        g.playerY = k.y;
        g.facingRight = k.facingRight;
        g.playerVY = k.vy;
        // leaveRoom is called without a step, so the exit flag is set by hand.
        g.roomExit = true;
        g.leaveRoom();
        EXPECT_EQ(g.currentRoom, 1) << k.name;
        EXPECT_EQ(g.playerX, (k.placedX == -1 ? k.x : k.placedX) * 256) << k.name;
        const int32_t row = k.placedRow == -1 ? k.row : k.placedRow;
        EXPECT_EQ(g.playerRow, row) << k.name;
        // The height snaps to the top of the row: in the case going up, y = 1000 becomes 16 *
        // 9728.
        EXPECT_EQ(g.playerY, row * 9728) << k.name;
    }
    // No neighbour: the player stays.
    g.startLevel(1, 0);
    // Entry 2 is the link on the right, and -1 means that no room lies there.
    g.roomLinks.at(2) = -1;
    g.playerX = 1550 * 256;
    g.facingRight = true;
    g.roomExit = true;
    g.leaveRoom();
    EXPECT_EQ(g.currentRoom, 0);

    // Walking off the right edge.
    g.startLevel(1, 0);
    g.roomLinks.at(2) = 1;
    level.place(1500, 13);
    g.facingRight = true;
    // Twelve steps from 1500 would reach 1596, the full width of the room, so the edge is crossed
    // on the way.
    level.steps(12, {keyRight});
    EXPECT_EQ(g.currentRoom, 1);
    EXPECT_EQ(g.playerRow, 13);
    // Entering at 79 with even twelve steps still to walk gives 175, so anything below 200 shows
    // that the player was moved across.
    EXPECT_LT(pixelX(), 200);
}

TEST_F(PlayerTest, AHazardThrowsThePlayerUpAndCostsFourHealth) {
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
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "==========S=^^==============",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    startPlain(room);
    Game& g = game();
    // Raised above 1 so that the hit can be seen to reset it.
    g.boltMultiplier = 5;
    // The hazards are the floor cells of columns 12 and 13, so standing in row 13 above them is
    // enough to be hit.
    level.place(12 * 57 + 20, 13);
    level.step();
    EXPECT_EQ(g.health, 16);
    // The same speed a jump starts from, still whole here because no gravity has been taken off in
    // this step.
    EXPECT_EQ(g.playerVY, 4864);
    EXPECT_EQ(g.boltMultiplier, 1);
    EXPECT_EQ(g.playerAction, action::Jumping);
}

TEST_F(PlayerTest, DeathRespawnsAtTheCheckpointWithTheRoomsFresh) {
    // A checkpoint in column 20.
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
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                    *       ",  // 13
        "==========S=================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    room.links = {-1, -1, 1, -1};
    TestRoom other;
    other.links = {-1, -1, -1, 0};
    level.start({room, other});
    Game& g = game();
    // Standing in the checkpoint's cell for one step records its column, its row and the camera
    // position that goes with them.
    level.place(20 * 57 + 20, 13);
    level.step();
    EXPECT_EQ(g.checkpointColumn, 20);
    EXPECT_EQ(g.checkpointRow, 13);
    EXPECT_EQ(g.checkpointCameraX, 57 - 57 * 20);

    // Building room 1 directly makes it the current room without a walk there, so the respawn has
    // to change rooms as well as place the player.
    g.buildRoom(1, false);  // die in the other room
    g.health = 0;
    g.playerAnimRunning = false;  // the animation before had just run out
    level.step();
    EXPECT_EQ(g.playerAction, action::Dying);
    level.step();
    EXPECT_EQ(g.playerAction, action::Dying);  // the death animation plays first
    // The length of the death animation is not fixed here; the limit keeps the loop from running
    // on if the respawn never comes.
    for (int32_t i = 0; i < 10 && g.playerAction == action::Dying; ++i) level.step();
    EXPECT_EQ(g.currentRoom, 0);
    // The respawn point is 5632 raw units, 22 pixels, into the checkpoint's column, and not where
    // the player stood when touching it.
    EXPECT_EQ(g.playerX, 20 * 0x3900 + 5632);
    EXPECT_EQ(g.playerY, 13 * 9728);
    EXPECT_EQ(g.health, 20);
    EXPECT_EQ(g.graceSteps, 9);  // 10, less this step's
    // The camera may already have moved a little in the step of the respawn, so up to 10 pixels of
    // difference is accepted.
    EXPECT_LE(std::abs(g.cameraX - (57 - 57 * 20)), 10);
    EXPECT_EQ(g.roomFresh.at(0), 0);  // built again just now
    // Room 1 was built before the death, so its flag being 1 again shows that dying resets the
    // rooms and not just the player.
    for (int32_t r = 1; r < 6; ++r) EXPECT_EQ(g.roomFresh.at(r), 1) << r;
}

}  // namespace
}  // namespace tn
