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
};

// In playing order.
const Segment kSegments[] = {
    {"play_01", 0x80001, 0x80000, 0x3},  // level 1: the bazaar
};

TEST(PlaythroughSaves, EachSegmentLeavesTheProgressOfItsLevel) {
    const char* root = std::getenv("TN_REPLAY_SAVES");
    if (root == nullptr) GTEST_SKIP() << "TN_REPLAY_SAVES not set";
    test::GameFolders folders;
    PloverMIDlet midlet;
    Game& game = midlet.game();
    test::createObjects(game);
    int32_t score = -1, playTime = -1;
    for (const Segment& s : kSegments) {
        SCOPED_TRACE(s.name);
        const std::string folder = std::string(root) + "/" + s.name;
        ASSERT_TRUE(pathExists(folder + "/rec1.bin"));
        setSavesFolder(folder);
        PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
        game.gameState = screen::FrontEnd;
        PloverMIDlet::loadGameFromSlot(0);
        EXPECT_EQ(game.gameState, screen::GalaxyMap);
        EXPECT_EQ(game.destinations & s.destinations, s.destinations);
        EXPECT_EQ(game.newDestination, s.newDestination);
        EXPECT_EQ(game.weaponsOwned & s.weaponsOwned, s.weaponsOwned);
        EXPECT_GT(game.totalScore, score);
        EXPECT_GT(game.playTime, playTime);
        score = game.totalScore;
        playTime = game.playTime;
    }
    PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
}

}  // namespace
}  // namespace tn
