// A picture the data lacks or that cannot be decoded is a null image: every
// screen that shows one leaves a gap where it would be and lays out the rest
// as if its size were 0, and no painter throws or reads through the null.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game_fixture.h"
#include "runtime/graphics.h"
#include "tools/png_writer/png_writer.h"

namespace tn {
namespace {

// A PNG whose header promises w x h pixels and holds none.
std::vector<uint8_t> headerOnlyPng(uint32_t w, uint32_t h) {
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    std::vector<uint8_t> png = tools::pngSignature();
    for (const auto& chunk : {tools::pngChunk("IHDR", ihdr), tools::pngChunk("IEND", {})})
        png.insert(png.end(), chunk.begin(), chunk.end());
    return png;
}

struct Picture {
    int32_t id;
    const char* what;
};
// Every picture the game reads as an image of its own (sprite tables of a
// missing picture are null arrays, a Java-level matter of their own).
const Picture pictures[] = {
    {1067, "loading picture 0"}, {2086, "loading picture 1"}, {2087, "loading picture 2"},
    {1084, "title logo"},        {1087, "status bar"},        {1082, "map info"},
    {1088, "icon strip"},        {1089, "portraits"},         {2090, "lock"},
    {2085, "tileset 0"},         {2088, "tileset 1"},         {2089, "tileset 2"},
};

struct Breakage {
    const char* what;
    std::vector<uint8_t> bytes;
};

struct MissingPictures : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;
    Graphics g;

    void paintAs(const char* where, int32_t state) {
        SCOPED_TRACE(where);
        game->gameState = state;
        game->repaintRequested = true;
        EXPECT_NO_THROW(game->paint(g));
    }
};

TEST_F(MissingPictures, EveryScreenShowingOnePaintsAGap) {
    const Breakage breakages[] = {
        {"empty entry", {}},
        {"7 bytes", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}},
        {"height 65536", headerOnlyPng(1, 65536)},
        {"over 4 megapixels", headerOnlyPng(2049, 2049)},
    };
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.what);
        test::FixturePacks packs = test::standardPacks();
        for (const Picture& p : pictures) packs.set(p.id, b.bytes);
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        for (const Picture& p : pictures) EXPECT_EQ(game->createImage(p.id), nullptr) << p.what;
        fillKeyCodes();
        // The loading sequence paints its pictures as it goes.
        game->gameState = screen::LoadingStart;
        for (int i = 0; i < 1000 && game->gameState != screen::FrontEnd; ++i) {
            game->tickMillis = 50;
            EXPECT_NO_THROW(game->update());
            EXPECT_NO_THROW(game->paint(g));
        }
        ASSERT_EQ(game->gameState, screen::FrontEnd);
        game->frontScreen = 1;
        paintAs("title menu", screen::FrontEnd);

        game->currentLevel = 1;
        game->startLevel(1, 0);
        paintAs("playing", screen::Playing);
        game->openMessage(0);
        paintAs("message box", screen::Playing);
        game->messageOpen = false;
        // No roads (the fixture's map tables have none), and a node of a
        // level, whose box shows the map info picture.
        game->destinations = 0;
        game->menuCursor = 0;
        while (game->menuCursor < 19 &&
               (game->nodeLevel.at(game->menuCursor) < 1 || game->nodeLevel.at(game->menuCursor) >= 15))
            ++game->menuCursor;
        paintAs("galaxy map", screen::GalaxyMap);
        game->menuCursor = 1;
        paintAs("vendor", screen::Vendor);
        paintAs("quick select", screen::QuickSelect);
        paintAs("pause menu", screen::PauseMenu);
    }
}

}  // namespace
}  // namespace tn
