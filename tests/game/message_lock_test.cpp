// A message box whose painting throws on every frame (bad data: a portrait
// lookup outside its table) can still be closed with select, one press a
// page, and its exception is not logged once a frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game_fixture.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"

namespace tn {
namespace {

constexpr int32_t kSelect = 8;
constexpr int32_t kFirstPortraitText = 117;  // the portrait table starts at this text id

struct MessageLock : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;
    Graphics g;

    void SetUp() override {
        ASSERT_TRUE(folders.writePacks(test::standardPacks()));
        game = std::make_unique<Game>(nullptr);
        fillKeyCodes();
        test::loadGame(*game);
        game->currentLevel = 1;
        game->startLevel(1, 0);
        game->gameState = screen::Playing;
        game->tickMillis = 50;
        game->update();  // the step that sets the room up
        ASSERT_FALSE(game->forceStep);
    }
    void select() {
        game->pressedKeys = 0;
        game->latchDirectionFlags();
        game->messageKeys(kSelect);
    }
    int32_t loggedPaintFailures(const std::string& log) {
        std::istringstream lines(log);
        int32_t count = 0;
        for (std::string line; std::getline(lines, line);) count += line.rfind("render: ", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(MessageLock, AMessageThatCannotBeDrawnStillClosesWithSelect) {
    struct Case {
        const char* what;
        int32_t firstText;
        int32_t pages;
    };
    const int32_t pastTable = kFirstPortraitText + game->portraitIndex.length;
    const Case cases[] = {
        {"a trigger's message starting at text 0", 0, 1},
        {"pages running past the portrait table", pastTable, 3},
    };
    test::TempDir here;
    test::CurrentFolder inside(here.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A message drawn and closed before leaves its painter's result behind.
        game->messageChained = false;
        game->openMessage(kFirstPortraitText);
        game->paintFrame(g);
        for (int32_t i = 0; i < 10 && game->messageOpen; ++i) select();
        ASSERT_FALSE(game->messageOpen);
        game->gameState = screen::Playing;  // that page may have ended the level

        game->messageChained = true;
        game->messagePagesLeft = c.pages;
        game->openMessage(c.firstText);
        int32_t presses = 0;
        for (; presses < 10 && game->messageOpen; ++presses) {
            for (int32_t f = 0; f < 20; ++f) game->paintFrame(g);
            select();
        }
        EXPECT_FALSE(game->messageOpen);
        EXPECT_EQ(presses, c.pages);  // one press a page, as for a page drawn to its end
    }
    // The log keeps one entry per failing call path for the whole process
    // (none here when another test met this one first), never one per frame.
    const std::string log = pathExists(here.file("exceptions.log")) ? test::readBytes(here.file("exceptions.log")) : "";
    EXPECT_LE(loggedPaintFailures(log), 1);
}

}  // namespace
}  // namespace tn
