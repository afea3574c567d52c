/*
 * Drives Game::update with chosen tick lengths and checks what one tick does in menus, the front
 * end, the ending and play. Each tick adds tickMillis to stepAccumulator, and a step runs once
 * more than 40 milliseconds have gathered, or at once after the front end. TickTest counts steps
 * through counters that move once per step. WorldStepTest builds on it with a room in which the
 * player stands still, so that a test changes only the thing it is about. A few tests call the
 * key, event and start-up handlers directly instead.
 */
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game_fixture.h"

namespace tn {
namespace {

struct TickTest : ::testing::Test {
    test::GameFolders folders;  // no packs: none of these ticks reads data
    Game game{nullptr};

    // Menu states advance menuAnimCounter once per step; the front end
    // counts its start-up delay down by 40 per step.
    int32_t menuSteps(int32_t ms) {
        // The result is a difference, so it counts steps only while the counter doesn't wrap: a
        // step from 13 back to 0 would give -13.
        const int32_t before = game.menuAnimCounter;
        game.tickMillis = ms;
        game.update();
        return game.menuAnimCounter - before;
    }
    int32_t frontSteps(int32_t ms) {
        const int32_t before = game.frontDelay;
        game.tickMillis = ms;
        game.update();
        // Less than 40 taken off the delay would round down to no step, so the delay has to start
        // well above what the test uses up.
        return (before - game.frontDelay) / 40;
    }
};

TEST_F(TickTest, SteppedStatesMakeOneStepPerTickAndKeepTheRemainder) {
    game.gameState = screen::PauseMenu;
    struct Case {
        int32_t carried, ms, steps, kept;
    };
    // One step runs when the sum is above 40, and the rest modulo 40 is kept. 10 + 35 = 45 steps
    // and keeps 5, 120 steps once and keeps 0, and exactly 40 waits for the next tick.
    const Case cases[] = {
        {0, 41, 1, 1}, {0, 120, 1, 0}, {10, 35, 1, 5}, {0, 40, 0, 40}, {40, 1, 1, 1}, {0, 1000, 1, 0},
    };
    for (const Case& c : cases) {
        game.stepAccumulator = c.carried;
        EXPECT_EQ(menuSteps(c.ms), c.steps) << c.carried << " + " << c.ms;
        EXPECT_EQ(game.stepAccumulator, c.kept) << c.carried << " + " << c.ms;
    }
}

TEST_F(TickTest, FrontEndTakesOnlyFortyMillisecondsPerStep) {
    game.gameState = screen::FrontEnd;
    // Large enough that the delay can't run out during the three ticks.
    game.frontDelay = 1000;
    // Unlike the other states, the front end subtracts 40 and not every multiple of it: 120 leaves
    // 80, which later ticks work off one step at a time.
    EXPECT_EQ(frontSteps(120), 1);
    EXPECT_EQ(game.stepAccumulator, 80);
    EXPECT_EQ(frontSteps(0), 1);  // 80 left: still more than one step
    EXPECT_EQ(game.stepAccumulator, 40);
    EXPECT_EQ(frontSteps(0), 0);  // 40 is not more than 40
    EXPECT_TRUE(game.forceStep);
}

TEST_F(TickTest, LeavingTheFrontEndStepsAtOnceAndForgetsTheTitleScene) {
    test::createObjects(game);
    game.gameState = screen::FrontEnd;
    game.frontScreen = 1;  // the title menu, open since loading ended
    game.tickMillis = 41;
    game.update();
    EXPECT_TRUE(game.titleScenePlaced);
    // The title scene borrows enemy slots 0 to 3, which is why the test needs the objects created
    // first.
    for (int32_t s = 0; s <= 3; ++s) EXPECT_EQ(game.enemies.at(s)->type, 1);
    EXPECT_EQ(game.enemies.at(4)->type, -1);

    game.gameState = screen::PauseMenu;
    game.stepAccumulator = 0;
    // Five milliseconds are far below a step. The step comes from forceStep, which the front end
    // left set and which this step uses up, so the second tick of 5 makes none.
    EXPECT_EQ(menuSteps(5), 1);
    EXPECT_FALSE(game.forceStep);
    EXPECT_FALSE(game.titleScenePlaced);
    EXPECT_EQ(game.stepAccumulator, 5);
    EXPECT_EQ(menuSteps(5), 0);
}

TEST_F(TickTest, FrontEndBlinksEveryFourSeconds) {
    game.gameState = screen::FrontEnd;
    game.frontBlinkTimer = 3990;
    game.tickMillis = 10;
    game.update();
    // 3990 + 10 is exactly 4000, which is not yet past the limit. The next tick reaches 4010, sets
    // the blink and starts the timer again from 0.
    EXPECT_EQ(game.frontBlink, 0);
    game.update();
    EXPECT_EQ(game.frontBlink, 1);
    EXPECT_EQ(game.frontBlinkTimer, 0);
}

TEST_F(TickTest, EndingPicturesClimbToFifteenThenSwing) {
    game.gameState = screen::Ending;
    std::vector<int32_t> frames;
    // Ticks of 41 make one step each and carry 1 millisecond over. The test makes 25 of them, so
    // the carried time stays below 40 and adds no step.
    for (int i = 0; i < 15; ++i) menuSteps(41);
    EXPECT_EQ(game.endingTimer, 80);  // the 15th step jumps from 14
    EXPECT_EQ(game.endingFrame, 0);
    // From 80 on a picture lasts three steps, after which the timer is back at 80 and the frame
    // has moved by one.
    for (int i = 0; i < 3; ++i) menuSteps(41);
    EXPECT_EQ(game.endingTimer, 80);
    EXPECT_EQ(game.endingFrame, 1);
    // Starting at the last picture shows the turn: the frame goes down to 14 and then up to 15
    // again, so it never passes 15.
    game.endingFrame = 15;
    for (int i = 0; i < 3; ++i) menuSteps(41);
    EXPECT_EQ(game.endingFrame, 14);
    for (int i = 0; i < 3; ++i) menuSteps(41);
    EXPECT_EQ(game.endingFrame, 15);
    game.gameState = screen::PauseMenu;
    menuSteps(41);
    // Leaving the ending clears the timer, so a later ending starts from its beginning.
    EXPECT_EQ(game.endingTimer, 0);
}

TEST_F(TickTest, MenuCounterRunsZeroToThirteenOutsidePlay) {
    game.gameState = screen::PauseMenu;
    game.menuAnimCounter = 12;
    menuSteps(41);
    // 13 is still a valid value. The counter runs through 14 values before it returns to 0.
    EXPECT_EQ(game.menuAnimCounter, 13);
    game.tickMillis = 41;
    game.update();
    EXPECT_EQ(game.menuAnimCounter, 0);
}

TEST_F(TickTest, VendorTurnsTheVendorUnlockIntoTheFirstDestinations) {
    game.gameState = screen::Vendor;
    game.destinations = 0x10;
    game.newDestination = 0x80000;
    menuSteps(41);
    // The unlock value 0x80000 is replaced and not stored: bits 0 and 1 join the old 0x10, giving
    // 0x13, and the newest destination becomes bit 1, value 2.
    EXPECT_EQ(game.destinations, 0x13);
    EXPECT_EQ(game.newDestination, 2);
}

TEST_F(TickTest, NewGameBecomesPlayAndTheWorldStepsInTheSameTick) {
    test::createObjects(game);
    // The world step reads the room: the player stands on a floor in room 0.
    game.currentRoom = 0;
    // 0x3FFFF sets 18 bits, one for each row, so every row of all 28 columns is a floor.
    for (int32_t c = 0; c < 28; ++c) game.floorMask.at(c) = 0x3FFFF;
    game.playerX = 300 * 256;
    game.playerRow = 5;
    // 9728 is 38 * 256, the height of a row, so playerY agrees with playerRow.
    game.playerY = 5 * 9728;
    game.gameState = screen::NewGameReady;
    game.levelTime = 100;
    game.tickMillis = 41;
    game.update();
    EXPECT_EQ(game.gameState, screen::Playing);
    // The clocks add the whole tick of 41, not the 40 of a step: 100 + 41 = 141.
    EXPECT_EQ(game.levelTime, 141);
    EXPECT_EQ(game.playTime, 41);
    EXPECT_EQ(game.animClock, 41);
}

TEST_F(TickTest, MapAndChallengeListForgetTheLevelTime) {
    game.gameState = screen::GalaxyMap;
    game.levelTime = 5000;
    menuSteps(41);
    EXPECT_EQ(game.levelTime, 0);
}

TEST_F(TickTest, AutoFireRepeatsWhileLatchedAndStopsWhenReleased) {
    test::createObjects(game);  // no ammunition: the weapon never fires
    game.fireDelay = Arr<int8_t>{3, 3, 3, 3, 3, 3, 3, 3};
    game.currentWeapon = 1;
    // Bit 0x80 is the latch of a held fire key, and the low bits count steps. With a delay of 3
    // the count goes 1, 2, 3 and then starts again at 1.
    game.fireRepeat = 0x81;
    game.autoFire();
    EXPECT_EQ(game.fireRepeat, 0x82);
    game.autoFire();
    EXPECT_EQ(game.fireRepeat, 0x83);
    game.autoFire();
    EXPECT_EQ(game.fireRepeat, 0x81);  // fired, and latched again
    game.fireRepeat = 0x03;            // fire released: the latch bit is gone
    game.autoFire();
    // Without the latch the count still runs out at the delay, but then falls to 0 instead of
    // starting again.
    EXPECT_EQ(game.fireRepeat, 0);
    game.autoFire();
    EXPECT_EQ(game.fireRepeat, 0);  // idle
}

TEST_F(TickTest, EndOfStepDropsTheLatchAndIntentsOfReleasedKeys) {
    game.fireRepeat = 0x85;
    game.moveIntent = menukey::Left;
    game.heldIntent = menukey::Left;
    game.downKeys = keybit::Left;
    game.pressedKeys = keybit::Select | keybit::digit(1);
    game.endOfStepKeys();
    // Select and digit 1 were pressed together, and Select is the one reported: 8 is also its
    // index in Engine::keyCodes.
    EXPECT_EQ(game.stepKey, 8);
    // Only the latch bit goes, because fire is not held. The count of 5 stays, so autoFire can
    // finish the delay.
    EXPECT_EQ(game.fireRepeat, 0x05);
    EXPECT_EQ(game.moveIntent, 2);  // left still held
    game.downKeys = keybit::Select;
    game.endOfStepKeys();
    EXPECT_EQ(game.moveIntent, 0);
    EXPECT_EQ(game.heldIntent, 0);
    EXPECT_EQ(game.fireRepeat, 0x05);
}

// Sets up a quiet room for world steps: no story spot, collectible, crate or platform, and floors
// in every row. A test then places the one object it needs in cell (3, 5), where the player
// stands. It runs in place of an empty base SetUp, so createObjects has to be called here.
struct WorldStepTest : TickTest {
    void SetUp() override {
        test::createObjects(game);
        game.messagePageCounts = Arr<int8_t>(52);
        // Text 34 gets two pages, the count that the story spot test expects to find.
        game.messagePageCounts.at(34) = 2;
        game.bodyLeft = 8;
        game.bodyTop = 0;
        game.bodyWidth = 16;
        game.bodyHeight = 40;
        game.pickupWidth = 14;
        game.pickupHeight = 16;
        game.gameState = screen::Playing;
        // The player stands in cell (3, 5), its body box over the cell's corner.
        game.playerX = (3 * 57 + 10) * 256;
        game.playerY = 5 * 38 * 256;
        game.playerRow = 5;
        game.storySpotColumn = -1;
        game.secretColumn = -1;
        // An open room of room 0 whose every row is a floor: the player stays put.
        game.currentRoom = 0;
        for (int32_t c = 0; c < 28; ++c) game.floorMask.at(c) = 0x3FFFF;
        // Kind -1 marks an unused crate or platform.
        for (int32_t i = 0; i < 50; ++i) game.crateKind.at(i) = -1;
        for (int32_t k = 0; k < 4; ++k) game.platformKind.at(k) = -1;
    }
    void step() {
        game.tickMillis = 41;
        game.update();
    }
};

TEST_F(WorldStepTest, StorySpotOpensItsMessageOnceAndDisarms) {
    game.storySpotColumn = 3;
    game.storySpotRow = 5;
    step();
    EXPECT_EQ(game.storySpotColumn, -1);
    EXPECT_EQ(game.storySpotRow, -1);
    EXPECT_FALSE(game.storySpotArmed);
    EXPECT_TRUE(game.messageChained);
    EXPECT_EQ(game.messagePagesLeft, 2);
}

TEST_F(WorldStepTest, ThirteenthCollectibleGivesWeaponSevenOnlyOnce) {
    game.currentLevel = 14;
    // A cleared bit is a found collectible, and ~0xFFF clears bits 0 to 11. The level's own bit 14
    // makes the thirteenth, which meets secretsForReward.
    game.secretItems = ~0xFFF;  // twelve found in earlier levels
    game.secretColumn = 3;
    game.secretRow = 5;
    step();
    EXPECT_EQ(game.secretItems & (1 << 14), 0);
    EXPECT_EQ(game.secretColumn, -1);
    EXPECT_NE(game.weaponsOwned & 0x80, 0);
    EXPECT_EQ(game.levelSecrets, 1);

    // Weapon 7 already owned: the next find only counts.
    game.messageOpen = false;  // the reward's message was closed
    game.currentLevel = 13;
    // 0x83 is the wrench, weapon 1 and weapon 7, so the reward has already been given.
    game.weaponsOwned = 0x83;
    game.secretColumn = 3;
    game.secretRow = 5;
    step();
    EXPECT_EQ(game.secretItems & (1 << 13), 0);
    EXPECT_EQ(game.levelSecrets, 2);
}

TEST_F(WorldStepTest, ACollectiblesMessageIsOnePageWhateverTheCountSaidBefore) {
    // Deliberate-fault check: a count of pages left over made closing the
    // collectible's text chain on to the next text.
    for (const int32_t left : {0, 1, 3}) {
        game.messageOpen = false;
        game.messagePagesLeft = left;
        game.currentLevel = 2;
        // Puts all collectibles back, so that each pass finds the one of level 2 anew.
        game.secretItems = -1;
        game.secretColumn = 3;
        game.secretRow = 5;
        step();
        ASSERT_TRUE(game.messageOpen) << left;
        EXPECT_EQ(game.messagePagesLeft, 1) << left;
        game.messageEnd();
        EXPECT_FALSE(game.messageOpen) << left;
        EXPECT_FALSE(game.messageChained) << left;
    }
}

TEST_F(WorldStepTest, CollectibleOutOfReachStays) {
    game.secretColumn = 10;
    game.secretRow = 5;
    step();
    EXPECT_EQ(game.secretColumn, 10);
    EXPECT_EQ(game.levelSecrets, 0);
}

TEST_F(WorldStepTest, CameraFollowsTenPixelsAStepWithinTheRoom) {
    game.facingRight = true;
    game.cameraX = 0;
    game.cameraY = 0;
    step();
    // Target: 57 - 181 = -124; the camera moves 10 towards it. Vertically
    // it would go to 5, which is above the room's top.
    EXPECT_EQ(game.cameraX, -10);
    EXPECT_EQ(game.cameraY, 0);
    // The layer scrolls against the camera, so -10 becomes 10.
    EXPECT_EQ(game.tileLayer.scrollX, 10);
    EXPECT_EQ(game.tileLayer.scrollY, 21);
    game.cameraX = -120;
    step();
    EXPECT_EQ(game.cameraX, -124);  // stops at the target

    game.playerX = 1590 * 256;  // far right: clamped to the room's edge
    game.cameraX = -1350;
    step();
    // The room is 28 * 57 = 1596 pixels wide and the screen 240, so the camera stops at -1356.
    // From -1350 that is only 6 pixels, within one step.
    EXPECT_EQ(game.cameraX, 240 - 1596);
    game.playerY = 17 * 38 * 256;
    for (int i = 0; i < 20; ++i) step();
    // The lowest position: of 18 * 38 = 684 pixels, 320 remain below it. 364 pixels in 20 steps is
    // over 18 a step, so the pace of ten holds sideways only.
    EXPECT_EQ(game.cameraY, -364);
}

TEST_F(WorldStepTest, ArenaCountsLiveEnemiesButNotCritters) {
    game.currentLevel = 16;
    for (int32_t s : {0, 3, 9}) {
        game.enemies.at(s)->x = 1500 * 256;  // too far away to move
        game.enemies.at(s)->hitPoints = 5;
    }
    game.enemies.at(0)->type = 1;
    game.enemies.at(3)->type = 4;
    game.enemies.at(9)->type = 2;
    step();
    EXPECT_EQ(game.arenaCount, 2);
    game.currentLevel = 5;
    step();
    // Outside the arena level the count goes back to 0, although the same enemies are still alive.
    EXPECT_EQ(game.arenaCount, 0);
}

TEST_F(TickTest, HidingThePlayedGamePausesIt) {
    game.gameState = screen::Playing;
    game.jumpPhase = 1;
    game.playerVY = 300;
    game.moveIntent = menukey::Right;
    game.resyncPending = false;
    game.onEvent(1);
    EXPECT_EQ(game.gameState, screen::PauseMenu);
    EXPECT_EQ(game.returnState, screen::Playing);
    EXPECT_TRUE(game.pausedBySystem);
    // Pausing also ends a jump and drops the movement, so that play doesn't resume with keys that
    // were released meanwhile.
    EXPECT_EQ(game.jumpPhase, -1);
    EXPECT_EQ(game.playerVY, 0);
    EXPECT_EQ(game.moveIntent, 0);
    EXPECT_TRUE(game.resyncPending);  // the engine's own handling follows

    game.gameState = screen::GalaxyMap;
    game.onEvent(1);
    // Only play is turned into the pause menu. Other screens stay as they are when hidden.
    EXPECT_EQ(game.gameState, screen::GalaxyMap);
    game.onEvent(3);
    EXPECT_TRUE(game.quitRequested);
}

TEST_F(TickTest, MidletStartLoadsFirstAndLaterKeepsThePauseMenu) {
    game.midletStart();
    EXPECT_EQ(game.gameState, screen::LoadingStart);
    // loadingDone tells a first start from a later one. Later starts keep the pause menu, with its
    // cursor at the top, and send other screens such as the galaxy map to the front end.
    game.loadingDone = true;
    game.gameState = screen::PauseMenu;
    game.menuCursor = 2;
    game.midletStart();
    EXPECT_EQ(game.gameState, screen::PauseMenu);
    EXPECT_EQ(game.menuCursor, 0);
    game.gameState = screen::GalaxyMap;
    game.midletStart();
    EXPECT_EQ(game.gameState, screen::FrontEnd);
}

}  // namespace
}  // namespace tn
