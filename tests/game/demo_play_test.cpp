// The levels of the demo data set played by script, as the dump run plays
// them after its level jump: one step a frame of 50 ms, keys pressed at a
// frame for a number of frames. Messages and enemies are kept out so that
// each script shows the movement alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "game_fixture.h"

namespace tn {
namespace {

struct Press {
    int32_t key, frame, duration;
};

constexpr int32_t up = -1, down = -2, left = -3, right = -4;

struct DemoPlay : ::testing::Test {
    test::DemoDataFolders folders;
    std::unique_ptr<Game> game;

    void SetUp() override {
        if (!folders.available()) GTEST_SKIP() << "no demo data set";
    }
    // The level jump of the dump run, with the room's messages and enemies disarmed.
    void start(int32_t level, int32_t room) {
        game = std::make_unique<Game>(nullptr);  // a fresh game for each script
        fillKeyCodes();
        game->readGameData();
        for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
        game->currentLevel = level;
        game->challengeActive = level >= 15;
        game->hintFlags = game->hintFlags2 = 0;
        game->secretItems = 0;  // no collectible, so no message about it
        game->storySpotArmed = false;
        game->startLevel(level, room);
        for (int32_t i = 0; i < game->enemyAlive.length; ++i) game->enemyAlive.at(i) = 0;
        for (int32_t i = 0; i < game->roomFresh.length; ++i) game->roomFresh.at(i) = 0;
        game->buildRoom(room, true);
        frame_ = 0;
    }
    // Frames as the dump run makes them, from the level jump on.
    void run(int32_t frames, const std::vector<Press>& presses, bool trace = false) {
        for (int32_t n = 0; n < frames; ++n, ++frame_) {
            for (const Press& p : presses) {
                if (p.frame == frame_) game->keyEvent(p.key, true);
                if (p.frame + p.duration == frame_) game->keyEvent(p.key, false);
            }
            game->tickMillis = 50;
            game->update();
            if (trace)
                std::printf("%d: room %d x %d y %d row %d vx %d vy %d jp %d act %d gp %d\n", frame_, game->currentRoom,
                            game->playerX >> 8, game->playerY >> 8, game->playerRow, game->playerVX, game->playerVY,
                            game->jumpPhase, game->playerAction, game->grapplePhase);
        }
    }
    bool standing() {
        const Game& g = *game;
        return g.jumpPhase == -1 && g.playerY == g.playerRow * 9728 && g.playerVY == 0;
    }

private:
    int32_t frame_ = 0;
};

TEST_F(DemoPlay, EveryLevelStartsWithThePlayerOnTheFloorOfItsStartRoom) {
    for (int32_t level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}) {
        start(level, 0);
        run(30, {});
        EXPECT_TRUE(standing()) << "level " << level;
        EXPECT_EQ(game->currentRoom, 0) << "level " << level;
        EXPECT_EQ(game->playerRow, game->checkpointRow) << "level " << level;
        const int32_t column = game->playerX / 0x3900;
        EXPECT_NE(game->floorMask.at(column) & (1 << (game->playerRow + 1)), 0) << "level " << level;
    }
}

// The scripts of the movement replays (tests/replay/replays.txt runs each
// from frame 350, the level jump), and where each one leaves the player.
struct Script {
    const char* name;
    int32_t level;
    std::vector<Press> presses;
    int32_t frames;
    int32_t room, x, row;  // x in pixels
    bool standing;
};

const Script scripts[] = {
    {"walk", 1, {{right, 0, 20}}, 25, 0, 136 + 21 * 8, 13, true},
    {"jump top", 1, {{up, 0, 1}}, 9, 0, 136, 10, false},
    {"jump landed", 1, {{up, 0, 1}}, 18, 0, 136, 13, true},
    // The glide from the top of the double jump drifts right 4 pixels a step.
    {"double jump and glide", 1, {{up, 0, 1}, {up, 2, 1}}, 32, 0, 224, 13, true},
    {"slam", 1, {{up, 0, 1}, {down, 4, 1}}, 17, 0, 136, 13, true},
    // Over a crate and a hazard, out through the right edge, back through the left.
    {"right edge", 1, {{right, 0, 190}, {up, 35, 1}, {up, 81, 1}}, 190, 1, -1, 13, true},
    {"left edge", 1, {{right, 0, 190}, {up, 35, 1}, {up, 81, 1}, {left, 200, 30}}, 240, 0, 1457, 13, true},
    // Up two ledges to the cable, then down it.
    {"zipline", 5, {{right, 0, 200}, {up, 0, 1}, {up, 20, 1}, {up, 45, 1}}, 100, 0, 865, 9, false},
    // Three jumps to the floor that arms the grapple, then up: pulled to the point.
    {"grapple", 3, {{right, 0, 78}, {up, 12, 1}, {up, 32, 1}, {up, 50, 1}, {up, 85, 1}}, 120, 0, 867, 13, true},
    // Level 2: a jump onto the platform over the acid, which carries the player back left.
    {"platform", 2, {{right, 0, 66}, {up, 50, 1}}, 100, 0, 604, 12, true},
    {"drop through", 8, {{right, 0, 42}, {up, 30, 1}, {down, 48, 1}}, 70, 0, 480, 13, true},
    // Up the ladder of grates into the room above, then down through its floor.
    {"up edge",
     8,
     {{right, 0, 131}, {up, 30, 1}, {up, 56, 1}, {up, 77, 1}, {up, 98, 1}, {up, 119, 1}, {up, 136, 1}, {up, 158, 1}},
     180,
     1,
     1192,
     16,
     true},
    {"down edge",
     8,
     {{right, 0, 131},
      {up, 30, 1},
      {up, 56, 1},
      {up, 77, 1},
      {up, 98, 1},
      {up, 119, 1},
      {up, 136, 1},
      {up, 158, 1},
      {down, 180, 1}},
     200,
     0,
     1192,
     1,
     true},
};

TEST_F(DemoPlay, ScriptedMovesReachTheirRoomAndPlace) {
    for (const Script& s : scripts) {
        start(s.level, 0);
        run(s.frames, s.presses);
        EXPECT_EQ(game->currentRoom, s.room) << s.name;
        if (s.x >= 0) {
            EXPECT_EQ(game->playerX >> 8, s.x) << s.name;
        }
        EXPECT_EQ(game->playerRow, s.row) << s.name;
        EXPECT_EQ(standing(), s.standing) << s.name;
    }
}

TEST_F(DemoPlay, TheJumpTopsOutEightyOnePixelsUpAndTheZiplineIsRidden) {
    start(1, 0);
    run(9, {{up, 0, 1}});
    EXPECT_EQ(game->playerY >> 8, 494 - 81);
    start(5, 0);
    run(100, scripts[7].presses);
    EXPECT_EQ(game->playerAction, action::Zipline);
    start(3, 0);
    run(90, scripts[8].presses);
    EXPECT_EQ(game->grapplePhase, 0);  // the hook is on its way
    run(5, {});
    EXPECT_EQ(game->grapplePhase, 1);  // pulled
}

}  // namespace
}  // namespace tn
