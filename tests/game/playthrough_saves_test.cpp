// The saved games the scripted playthrough leaves after each of its segments
// (tests/replay/saves/play_*, which the replays check byte for byte), read
// back through the game's own loader: each level finished has opened its
// roads, and score and play time only grow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/constants.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"

namespace tn {
namespace {

struct Segment {
    const char* name;
    int32_t destinations;    // bits that must be set
    int32_t newDestination;  // the road the star chart opens on
    int32_t weaponsOwned;    // bits that must be set
    bool levelFinished;      // a level's score was added (the arena pays in bolts instead)
};

// In playing order.
const Segment kSegments[] = {
    {"play_new_game", 0x80001, 0x80000, 0x3, true},    // level 1: the bazaar
    {"play_vendor", 0x1C0007, 4, 0x3, true},           // the bazaar visited, level 2: the third planet, the arena
    {"play_arena", 0x7C0007, 4, 0x3, false},           // challenges 0 and 1 won
    {"play_level_03", 0x7C000F, 8, 0x23, true},        // level 3: the Seeker Coil (weapon 5)
    {"play_level_04", 0x7C001F, 16, 0x23, true},       // level 4
    {"play_level_05", 0x7C003F, 32, 0x23, true},       // level 5
    {"play_level_06", 0x7C007F, 64, 0x23, true},       // level 6
    {"play_level_07", 0x7C017F, 128, 0x23, true},      // level 7
    {"play_level_08", 0x7C037F, 256, 0x23, true},      // level 8
    {"play_level_09", 0x7C077F, 512, 0x23, true},      // level 9
    {"play_level_10", 0x7C0F7F, 1024, 0x23, true},     // level 10
    {"play_level_11", 0x7C1F7F, 2048, 0x23, true},     // level 11
    {"play_level_12", 0x7C3F7F, 4096, 0x23, true},     // level 12
    {"play_level_13", 0x7E7F7F, 0x20000, 0x23, true},  // level 13: the Baron's Forge
};

TEST(PlaythroughSaves, EachSegmentLeavesTheProgressOfItsLevel) {
    const char* root = std::getenv("TN_REPLAY_SAVES");
    if (root == nullptr) GTEST_SKIP() << "TN_REPLAY_SAVES not set";
    test::GameFolders folders;
    PloverMIDlet midlet;
    Game& game = midlet.game();
    test::createObjects(game);
    int32_t score = -1, playTime = -1, bolts = 0;
    for (const Segment& s : kSegments) {
        SCOPED_TRACE(s.name);
        const std::string folder = std::string(root) + "/" + s.name;
        ASSERT_TRUE(pathExists(folder + "/rec1.bin"));
        setSavesFolder(folder);
        PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
        game.gameState = screen::FrontEnd;
        PloverMIDlet::loadGameFromSlot(game, 0);
        EXPECT_EQ(game.gameState, screen::GalaxyMap);
        EXPECT_EQ(game.destinations & s.destinations, s.destinations);
        EXPECT_EQ(game.newDestination, s.newDestination);
        EXPECT_EQ(game.weaponsOwned & s.weaponsOwned, s.weaponsOwned);
        if (s.levelFinished) {
            EXPECT_GT(game.totalScore, score);
        } else {
            EXPECT_EQ(game.totalScore, score);
        }
        EXPECT_GT(game.playTime, playTime);
        if (!s.levelFinished) {
            EXPECT_GE(game.bolts, bolts + 600);  // the rewards of challenges 0 and 1
        }
        bolts = game.bolts;
        score = game.totalScore;
        playTime = game.playTime;
    }
    PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
}

// The last level ends in the ending, not in a save: the slot is the one level 13
// left, and the game is marked completed.
TEST(PlaythroughSaves, TheLastSegmentCompletesTheGameAndKeepsTheSlot) {
    const char* root = std::getenv("TN_REPLAY_SAVES");
    if (root == nullptr) GTEST_SKIP() << "TN_REPLAY_SAVES not set";
    const std::string before = std::string(root) + "/play_level_13", after = std::string(root) + "/play_level_14";
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(readWholeFile(before + "/rec1.bin", a));
    ASSERT_TRUE(readWholeFile(after + "/rec1.bin", b));
    EXPECT_EQ(a, b);
    test::GameFolders folders;
    PloverMIDlet midlet;
    setSavesFolder(before);
    PloverMIDlet::progressRecord = Arr<int8_t>(3);  // as a fresh program has it
    PloverMIDlet::progressLoaded = false;
    EXPECT_FALSE(PloverMIDlet::gameCompleted());
    setSavesFolder(after);
    PloverMIDlet::progressLoaded = false;
    EXPECT_TRUE(PloverMIDlet::gameCompleted());
    PloverMIDlet::progressRecord = Arr<int8_t>(3);
    PloverMIDlet::progressLoaded = false;
}

}  // namespace
}  // namespace tn
