#include "host/dump_run.h"

#include <gtest/gtest.h>

#include "runtime/file_io.h"
#include "runtime/game_clock.h"
#include "runtime/key_codes.h"
#include "stand_in_game.h"

namespace tn {
namespace {

// The fixture comes first because enemyLog's initializer already needs its folder.
struct DumpRun : ::testing::Test {
    test::GameFixture fixture;
    test::StandInGame game;
    Graphics fb;
    LaunchOptions options;
    std::string enemyLog = fixture.dir.file("enemy_jumps.log");

    DumpRun() {
        game.minFrameMillis = 50;  // as the game's constructor sets it
        options.dumpPath = fixture.dir.file("shot.bmp");
    }
    // A run with clockMillis leaves its own clock installed; without this reset the next test
    // would read it as well.
    ~DumpRun() override { useWallClock(); }
    int run() { return runDump(game, fb, options, enemyLog); }
    // Gives an empty string both for a missing log and for an empty one, so a test that cares
    // about the difference checks the path itself.
    std::string log() { return pathExists(enemyLog) ? test::readBytes(enemyLog) : ""; }
};

TEST_F(DumpRun, NoFramesWritesTheInitialBlackFramebuffer) {
    options.frameCount = 0;
    EXPECT_EQ(run(), 0);
    std::string bmp = test::readBytes(options.dumpPath);
    // 240 x 320 pixels at 4 bytes each are 307200 bytes, plus 54 bytes of headers.
    ASSERT_EQ(bmp.size(), 307254u);
    for (size_t i = 54; i < bmp.size(); i += 4) {
        // The explicit length of 4 is needed because the literal starts with zero bytes. The last
        // byte, FF, is the alpha, so the pixels are opaque black.
        ASSERT_EQ(bmp.substr(i, 4), std::string("\0\0\0\xFF", 4)) << i;
    }
    EXPECT_EQ(game.ticks.size(), 0u);
    EXPECT_EQ(game.screenWidth, 240);
}

TEST_F(DumpRun, EveryFrameIsOneFiftyMillisecondTick) {
    options.frameCount = 30;
    std::vector<int32_t> tickMillis;
    game.onUpdate = [&](test::StandInGame& g) { tickMillis.push_back(g.tickMillis); };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(game.ticks.size(), 30u);
    EXPECT_EQ(game.paints, 30);
    EXPECT_EQ(tickMillis, std::vector<int32_t>(30, 50));
    EXPECT_FALSE(game.fixedRate);
}

TEST_F(DumpRun, AnUnwritableFileFailsAfterAllFrames) {
    // The folder doesn't exist, so the write at the end fails. That gives exit code 1, but only
    // after all 12 frames have run.
    options.dumpPath = fixture.dir.file("no-such-folder/shot.bmp");
    options.frameCount = 12;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(game.ticks.size(), 12u);
}

TEST_F(DumpRun, AGameQuitEndsTheRunWith42) {
    options.frameCount = 100;
    game.onUpdate = [](test::StandInGame& g) {
        // The current tick is already in the list when onUpdate runs, so this quits during the
        // 20th tick, frame 19, and no further tick follows.
        if (g.ticks.size() == 20) g.onEvent(3);
    };
    EXPECT_EQ(run(), kDumpExitQuit);
    EXPECT_EQ(game.ticks.size(), 20u);
    EXPECT_EQ(test::readBytes(options.dumpPath).size(), 307254u);

    // A fresh game is needed, as the first one has already quit. A failed write takes precedence
    // over the quit, so the result is 1 and not kDumpExitQuit.
    test::StandInGame quitter;
    quitter.onUpdate = game.onUpdate;
    options.dumpPath = fixture.dir.file("no-such-folder/shot.bmp");
    EXPECT_EQ(runDump(quitter, fb, options, enemyLog), 1);
}

TEST_F(DumpRun, ScriptedPressesInCommandLineOrder) {
    options.frameCount = 110;
    // Each entry is key, frame, duration. A press at frame 100 for 3 frames is down in 100 to 102
    // and released in 103. The entries need not be sorted by frame.
    options.presses = {{keycode::Select, 10, 0}, {keycode::Select, 100, 3}, {keycode::Up, 5, 2}};
    EXPECT_EQ(run(), 0);
    // A zero duration presses and releases in the same frame: one tap.
    EXPECT_EQ(game.ticks[10].pressed, test::kSelectBit);
    EXPECT_EQ(game.ticks[10].released, test::kSelectBit);
    EXPECT_EQ(game.ticks[11].down, 0);
    EXPECT_EQ(game.ticks[100].pressed, test::kSelectBit);
    EXPECT_EQ(game.ticks[102].down, test::kSelectBit);
    EXPECT_EQ(game.ticks[103].released, test::kSelectBit);
    EXPECT_EQ(game.ticks[104].down, 0);
    EXPECT_EQ(game.ticks[5].pressed, 1 << 1);
    EXPECT_EQ(game.ticks[7].released, 1 << 1);
}

TEST_F(DumpRun, AScriptAddsPressesRunsToItsEndAndWritesItsShots) {
    options.scriptPath = fixture.dir.file("run.txt");
    // The script's length is 4 + 3 + 5 = 12 frames; press and shot take no time of their own. Fire
    // goes down at frame 4 and up at 6, and a shot's name is added to the dump file's name, as in
    // shot-first.bmp.
    test::writeBytes(options.scriptPath, "at 4\npress fire 2\nshot first\nwait 3\nshot second\nwait 5\n");
    options.presses = {{keycode::Up, 1, 1}};
    options.frameCount = 5;  // a longer script wins
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(game.ticks.size(), 12u);
    EXPECT_EQ(game.ticks[1].pressed, 1 << 1);
    EXPECT_EQ(game.ticks[4].pressed, test::kSelectBit);
    EXPECT_EQ(game.ticks[6].released, test::kSelectBit);
    EXPECT_EQ(test::readBytes(fixture.dir.file("shot-first.bmp")).size(), 307254u);
    EXPECT_EQ(test::readBytes(fixture.dir.file("shot-second.bmp")).size(), 307254u);
}

TEST_F(DumpRun, ABadScriptRunsNoFrame) {
    options.scriptPath = fixture.dir.file("bad.txt");
    // The first line is valid, yet no frame runs: the script has to be read to its end before the
    // game starts.
    test::writeBytes(options.scriptPath, "wait 3\nfly 2\n");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(game.ticks.size(), 0u);
    EXPECT_FALSE(pathExists(options.dumpPath));
}

TEST_F(DumpRun, LevelJumpAtFrame350) {
    options.frameCount = 400;
    options.startLevel = 15;
    options.startRoom = 4;
    run();
    ASSERT_EQ(game.jumps.size(), 1u);
    EXPECT_EQ(game.jumps[0].level, 15);
    EXPECT_EQ(game.jumps[0].room, 4);
    EXPECT_EQ(game.jumps[0].atTick, 350);  // before frame 350's tick

    test::StandInGame shortRun;
    // The frames are then 0 to 349, so the run ends just before the jump is due.
    options.frameCount = 350;
    runDump(shortRun, fb, options, enemyLog);
    EXPECT_TRUE(shortRun.jumps.empty());
}

TEST_F(DumpRun, ALevelJumpThatThrowsEndsTheRunWithExitCode1) {
    // exceptions.log is written to the current folder, so the test moves into its own folder to
    // find it there.
    test::CurrentFolder here(fixture.dir.path());
    options.frameCount = 400;
    options.startLevel = 1;
    options.startRoom = 99;
    game.throwInJump = true;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(game.jumps.size(), 1u);
    // Frames 0 to 349 ran before the jump was tried.
    EXPECT_EQ(game.ticks.size(), 350u);  // no frame after the failed jump
    EXPECT_EQ(test::readBytes(fixture.dir.file("exceptions.log")).rfind("level jump: ArrayIndexOutOfBounds", 0), 0u);
}

TEST_F(DumpRun, FuzzPressesNothingBeforeFrame501) {
    uint32_t seed = 1;
    int events = 0;
    for (int32_t j = 0; j < 2000; ++j) {
        int32_t key = 0;
        bool down = false;
        if (fuzzEvent(seed, j, key, down)) {
            EXPECT_GT(j, 500);
            ++events;
        }
    }
    // Frames 501 to 1999 are 1499 chances, so a third is about 500; the bounds leave 200 either
    // way.
    EXPECT_GT(events, 300);  // about a third of the frames after 500
    EXPECT_LT(events, 700);
    // Pins one step of the generator, so that a given seed keeps producing the same key presses.
    EXPECT_EQ(fuzzStep(1), 1015568748u);

    options.frameCount = 700;
    options.fuzzSeed = 1;
    run();
    for (int32_t j = 0; j <= 500; ++j) ASSERT_EQ(game.ticks[j].pressed | game.ticks[j].released, 0) << j;
    int32_t seen = 0;
    // Collects the presses of the 199 frames left after the quiet stretch; one bit is enough.
    for (int32_t j = 501; j < 700; ++j) seen |= game.ticks[j].pressed;
    EXPECT_NE(seen, 0);
}

TEST_F(DumpRun, WatchEnemiesLogsJumpsOfMoreThan40Pixels) {
    options.frameCount = 6;
    options.watchEnemies = true;
    game.haveEnemies = true;
    game.levelNow = 7;
    // Slot 2 tests the limit, slot 5 a change of type, and slot 7 an empty enemy in a used slot.
    game.slotUsed[2] = game.slotUsed[5] = game.slotUsed[7] = true;
    game.onUpdate = [](test::StandInGame& g) {
        int32_t t = static_cast<int32_t>(g.ticks.size()) - 1;  // this frame
        EnemyView& e = g.enemies[2];
        // The position is given twice, in 1/256 pixel and in whole pixels. Going from 100 to 141
        // and back is 41 px each way, just over the limit of 40, so frames 3 and 4 both log.
        e = {4, 3, (t == 3 ? 141 : 100) << 8, 50 << 8, t == 3 ? 141 : 100, 50};  // out and back
        EnemyView& f = g.enemies[5];
        // Moves 100 px a frame. The type is 9 in frame 4 and 2 again in frame 5, so both frames
        // start a new enemy and log nothing.
        f = {t == 4 ? 9 : 2, 0, t * (100 << 8), 0, t * 100, 0};  // a type change is a new enemy
        g.enemies[7] = {-1, 0, t * (100 << 8), 0, 0, 0};         // an empty slot never logs
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(log(),
              "frame 1 enemy 5 type 2 state 0 moved 100,0 px (now 100,0) worldId 7\n"
              "frame 2 enemy 5 type 2 state 0 moved 100,0 px (now 200,0) worldId 7\n"
              "frame 3 enemy 2 type 4 state 3 moved 41,0 px (now 141,50) worldId 7\n"
              "frame 3 enemy 5 type 2 state 0 moved 100,0 px (now 300,0) worldId 7\n"
              "frame 4 enemy 2 type 4 state 3 moved -41,0 px (now 100,50) worldId 7\n");
}

// Enemies put in place anew (a room built, a respawn, the title's walkers)
// are no jump, whether the frame places them or moves them on from there.
TEST_F(DumpRun, WatchEnemiesStartsOverWhenTheGamePlacesItsEnemiesAnew) {
    options.frameCount = 6;
    options.watchEnemies = true;
    game.haveEnemies = true;
    game.slotUsed[1] = true;
    game.onUpdate = [](test::StandInGame& g) {
        int32_t t = static_cast<int32_t>(g.ticks.size()) - 1;
        // Raising placements tells the watcher to take the new positions as its starting point.
        // Otherwise the move from 100 to 402 in frame 2, and from 403 back to 100 in frame 4,
        // would be logged.
        if (t == 2 || t == 4) g.placements += 1;  // placed 300 px on, then back
        const int32_t x = t < 2 ? 100 : t < 4 ? 400 + t : 100;
        g.enemies[1] = {1, 1, x << 8, 50 << 8, x, 50};
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(log(), "");
}

TEST_F(DumpRun, SimulatedFrameRateDrawsInterpolatedAndLogsDrawnSteps) {
    options.frameCount = 30;
    options.simFps = 60;
    // State 0 counts as being in a level, which smooth frames require; the menu run below uses 105
    // for the opposite.
    game.state = 0;
    game.haveEnemies = true;
    game.snapshotOk = true;
    std::vector<double> frameTimes;
    game.onPaint = [&](test::StandInGame& g, Graphics&) {
        int32_t j = static_cast<int32_t>(g.alphas.size()) - 1;
        // Slot 1 is drawn 13 px further every frame from frame 10 on, slot 3 only 12.
        g.snapCurrent[1] = {6, 500 << 8, 80 << 8};
        g.snapPrevious[1] = {6, 490 << 8, 80 << 8};
        g.snapDrawn[1] = {6, (j < 10 ? 0 : 13 * j) << 8, 80 << 8};
        g.snapCurrent[3] = {2, 0, 0};
        g.snapDrawn[3] = {2, (12 * j) << 8, 0};
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(game.fixedRate);
    EXPECT_EQ(game.logicHz, 25);
    EXPECT_EQ(game.paints, 30);
    // 30 frames at 60 fps last half a second, or 12.5 ticks at 25 Hz. The integer division gives
    // 12, and one tick either way is allowed.
    EXPECT_NEAR(static_cast<int>(game.ticks.size()), 30 * 25 / 60, 1);
    std::string text = log();
    // Frame 10 jumps from 0 to 130; frames 11.. step 13 px each.
    EXPECT_EQ(text.find("sim frame 10 enemy 1 type 6 drawn-step 130,0 px (cur 500,80 prev 490,80) alpha "), 0u) << text;
    EXPECT_NE(text.find("sim frame 29 enemy 1 type 6 drawn-step 13,0 px"), std::string::npos);
    EXPECT_EQ(text.find("enemy 3"), std::string::npos);
    // One line for each of frames 10 to 29. Slot 3's steps of 12 px stay under the reporting
    // limit, while 13 px is over it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);

    // Outside a level there are no smooth frames and no drawn-position log.
    test::StandInGame menu;
    menu.state = 105;
    menu.haveEnemies = menu.snapshotOk = true;
    std::string other = fixture.dir.file("other.log");
    runDump(menu, fb, options, other);
    EXPECT_FALSE(menu.smoothFrames);
    EXPECT_FALSE(pathExists(other));
}

TEST_F(DumpRun, WidthOptionResizesTheFramebuffer) {
    options.frameCount = 2;
    options.dumpWidth = 427;
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(game.screenWidth, 427);
    // Only the width changes; the height stays at 320. Pixels of 4 bytes need no row padding.
    EXPECT_EQ(test::readBytes(options.dumpPath).size(), 427u * 320u * 4u + 54u);
}

TEST_F(DumpRun, TheClockOptionMakesRunsRepeatable) {
    options.frameCount = 40;
    options.clockMillis = 1000;
    options.fuzzSeed = 7;
    std::vector<int64_t> clockAtTick;
    auto paintTime = [](test::StandInGame& g, Graphics& fb) {
        // The shift is done before the OR, so the clock's bits fill only the lower 24 and the
        // colour stays opaque. Colour and position both depend on the clock, so a different time
        // would change the bitmap.
        fb.setColor(0xFF000000u | static_cast<uint32_t>(currentTimeMillis() * 2654435761u) >> 8);
        fb.fillRect(static_cast<int32_t>(currentTimeMillis() % 200), g.paints % 300, 20, 20);
    };
    game.onUpdate = [&](test::StandInGame&) { clockAtTick.push_back(currentTimeMillis()); };
    game.onPaint = paintTime;
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(clockAtTick.size(), 40u);
    for (int32_t j = 0; j < 40; ++j) EXPECT_EQ(clockAtTick[j], 1000 + 50 * j);
    // Read now, because the second run writes to the same path.
    std::string first = test::readBytes(options.dumpPath);

    // Back to real time, so the second run has to set the clock to 1000 itself to match.
    useWallClock();
    test::StandInGame again;
    // The fixture's constructor sets this only on its own game.
    again.minFrameMillis = 50;
    again.onPaint = paintTime;
    Graphics fb2;
    EXPECT_EQ(runDump(again, fb2, options, enemyLog), 0);
    EXPECT_EQ(test::readBytes(options.dumpPath), first);

    // With a simulated frame rate the clock follows 1000 / F per frame.
    useWallClock();
    test::StandInGame smooth;
    std::vector<int64_t> paintClock;
    smooth.onPaint = [&](test::StandInGame&, Graphics&) { paintClock.push_back(currentTimeMillis()); };
    options.simFps = 30;
    options.frameCount = 4;
    runDump(smooth, fb2, options, enemyLog);
    // The time is worked out from the start and not summed up: frame 3 is 1000 + 3000 / 30 = 1100,
    // where adding 33 three times would give 1099.
    EXPECT_EQ(paintClock, (std::vector<int64_t>{1000, 1033, 1066, 1100}));
}

}  // namespace
}  // namespace tn
