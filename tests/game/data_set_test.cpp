// The game on the generated demo data set: the loading sequence loads
// everything the generator wrote, every level loads, and a reproducible
// dump run shows the picture it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/constants.h"
#include "game/game.h"
#include "game_fixture.h"
#include "game/game_factory.h"
#include "host/program.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/sprite.h"
#include "runtime/sprite_table.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Holds what the game loads against the raw bytes of the same resources, so that many of the
// expected values come from the data itself. SetUp makes a new game for each test. The two loading
// tests first call load(), which drives update() to the front end, and then read the game's arrays
// beside the entries from getEntry(). The dump test leaves that game alone and runs the whole
// program twice through runProgram(), comparing the two pictures.
struct DataSetTest : ::testing::Test {
    test::DemoDataFolders folders;
    std::unique_ptr<Game> game;

    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running, so no test reaches
        // the null game pointer when the data set is absent.
        if (!folders.available()) GTEST_SKIP() << "no demo data set";
        game = std::make_unique<Game>(nullptr);
        ASSERT_TRUE(game->dataLoaded);
    }
    void load() {
        game->gameState = screen::LoadingStart;
        // The cap of 1000 updates, 50 seconds of game time at 50 ms each, turns a loading sequence
        // that gets stuck into a failed assertion instead of an endless loop.
        for (int i = 0; i < 1000 && game->gameState != screen::FrontEnd; ++i) {
            game->tickMillis = 50;
            game->update();
        }
        ASSERT_EQ(game->gameState, screen::FrontEnd);
    }
    // Rows of a sprite table entry as stored.
    int32_t storedRows(int32_t id) {
        const ResourceEntry e = game->resources.getEntry(id);
        SpriteTableData table;
        // An entry that does not decode gives -1, which the callers' check for more than 0 rows
        // reports before the lengths are compared.
        return decodeSpriteTable(e.data, e.size, table) ? table.rows : -1;
    }
};

TEST_F(DataSetTest, LoadingReadsEveryTableSpriteSetAnimationAndText) {
    load();
    EXPECT_TRUE(game->loadingDone);
    // The steps run from 0 to 16, so a finished sequence leaves the counter one past the last.
    EXPECT_EQ(game->loadStep, 17);

    // The main data file: 28 tables, each a length byte and its bytes.
    const ResourceEntry data = game->resources.getEntry(1034);
    const auto tables = game->dataFileTables();
    int32_t at = 0;
    for (int t = 0; t < 28; ++t) {
        ASSERT_LT(at, data.size);
        // The length is a signed byte, so a table holds at most 127 values. With at = 0 and n = 3
        // the values are bytes 1 to 3, the last one is data[at + n], and the next table's length
        // is byte 4. An empty table takes up its length byte alone and has no last value to
        // compare.
        const int32_t n = static_cast<int8_t>(data.data[at]);
        EXPECT_EQ(tables[t]->length, n) << "table " << t + 1;
        if (n > 0) {
            EXPECT_EQ(tables[t]->at(n - 1), static_cast<int8_t>(data.data[at + n])) << "table " << t + 1;
        }
        at += 1 + n;
    }

    struct Table {
        int32_t id;
        const Arr<Sprite*>* loaded;
    };
    // The three fonts share resource 1040, so one stored sheet must give the same number of rows
    // to three separate arrays.
    const Table spriteTables[] = {
        {1049, &game->playerFrames},      {1058, &game->ringFrames},        {1036, &game->backgroundFrames},
        {1053, &game->enemyFrames.at(2)}, {1037, &game->enemyFrames.at(1)}, {1057, &game->enemyFrames.at(3)},
        {1040, &game->whiteFont},         {1040, &game->redFont},           {1040, &game->blackFont},
        {1054, &game->enemyFrames.at(4)}, {1051, &game->panelFrames},       {1038, &game->enemyFrames.at(0)},
        {1046, &game->decorFrames},       {1056, &game->highlightFrames},   {1055, &game->captionFrames},
        {1052, &game->weaponFrames},      {1044, &game->effectFrames},      {1041, &game->itemFrames},
        {1048, &game->shotFrames},        {1047, &game->platformFrames},    {1050, &game->shipFrames},
        {1045, &game->mapNodeFrames},     {1043, &game->gateFrames},        {1042, &game->crateFrames},
        {1039, &game->promptFrames},      {1059, &game->enemyFrames.at(7)}, {1060, &game->enemyFrames.at(5)},
        {1061, &game->enemyFrames.at(6)},
    };
    for (const Table& t : spriteTables) {
        const int32_t rows = storedRows(t.id);
        EXPECT_GT(rows, 0) << t.id;
        EXPECT_EQ(t.loaded->length, rows) << t.id;
    }
    EXPECT_GE(game->itemFrames.length, 8);

    // Ten animation sets, each with its animation count as stored.
    ASSERT_EQ(game->animations.setIds.size(), 10u);
    for (size_t i = 0; i < game->animations.setIds.size(); ++i) {
        const ResourceEntry e = game->resources.getEntry(game->animations.setIds[i]);
        ASSERT_GE(e.size, 2);
        // The count is a big-endian 16-bit number whose top bit is masked off: bytes 0x80 0x05
        // mean 5 animations.
        const int32_t count = ((e.data[0] << 8) | e.data[1]) & 0x7FFF;
        // The sets lie one after another in animOffsets, so a set ends where the next begins, and
        // the last one ends with the array.
        const size_t next = i + 1 < game->animations.setFirstAnim.size()
                                ? static_cast<size_t>(game->animations.setFirstAnim[i + 1])
                                : game->animations.animOffsets.size();
        EXPECT_EQ(static_cast<int32_t>(next) - game->animations.setFirstAnim[i], count)
            << "set " << game->animations.setIds[i];
    }

    // The text table: its count as stored, the last text readable.
    const ResourceEntry texts = game->resources.getEntry(2098);
    ASSERT_GE(texts.size, 2);
    const int32_t count = static_cast<int16_t>((texts.data[0] << 8) | texts.data[1]);
    EXPECT_GE(count, 449);
    EXPECT_EQ(static_cast<int32_t>(game->resources.textOffsets.size()), count + 1);

    for (const Image* image : {game->portraitImage, game->titleLogo, game->statusBarImage, game->mapInfoImage,
                               game->iconStrip, game->lockImage})
        EXPECT_NE(image, nullptr);
    EXPECT_GT(game->actorHeight, 0);
    EXPECT_GT(game->lineHeight, 0);
    EXPECT_NE(game->soundManager, nullptr);
}

TEST_F(DataSetTest, EveryLevelLoadsItsRoomAndMapFiles) {
    load();
    int32_t previous = game->loadedTileset;
    for (int32_t level = 0; level <= 16; ++level) {
        // Taken before loadLevel() so that a level that keeps its tileset can be checked for the
        // very same image object.
        const Image* before = game->tileLayer.tileset;
        game->loadLevel(level);
        const ResourceEntry rooms = game->resources.getEntry(levelRoomFiles.at(level));
        ASSERT_GE(rooms.size, 3) << level;
        EXPECT_EQ(game->roomCount, static_cast<int8_t>(rooms.data[0])) << level;
        EXPECT_EQ(game->levelTileset, static_cast<int8_t>(rooms.data[1])) << level;
        EXPECT_EQ(game->levelStartRoom, static_cast<int8_t>(rooms.data[2])) << level;
        const ResourceEntry map = game->resources.getEntry(levelMapFiles.at(level));
        // The last cell of the last room is checked because it lies furthest into the file. With 2
        // rooms it is byte 2 * 504 - 1 = 1007, which lands in column 55, row 17. Cells are stored
        // 32 above their code; where the file ends earlier, the expected code is -33, that is -1
        // less 32.
        const int32_t last = game->roomCount * 28 * 18 - 1;
        const int32_t expected = last < map.size ? static_cast<int8_t>(map.data[last] - 32) : -33;
        EXPECT_EQ(game->mapColumns.at((game->roomCount - 1) * 28 + 27).at(17), expected) << level;
        const int32_t tileset = game->levelTileset;
        ASSERT_TRUE(tileset >= 0 && tileset <= 3) << level;
        // A level with the tileset of the level before it, or with tileset 3, leaves the current
        // image in place. Another tileset must bring in the image that createImage() returns for
        // it, compared by pointer.
        if (tileset == previous || tileset == 3) {
            EXPECT_EQ(game->tileLayer.tileset, before) << level;
        } else {
            EXPECT_EQ(game->tileLayer.tileset, game->createImage(tilesetImages.at(tileset))) << level;
            EXPECT_NE(game->tileLayer.tileset, nullptr) << level;
            EXPECT_EQ(game->tileAnim30, -6) << level;
        }
        previous = tileset;
    }
}

TEST_F(DataSetTest, DumpRunOfFourHundredFramesIsReproducible) {
    test::TempDir out;
    const std::string exe = out.file("tinhollow_port.exe");
    const std::string data = dataFolder();  // the demo data, as the fixture set it
    // The two runs differ in the picture's name alone. They share the data and saves folders and
    // the fixed clock value, so a difference between the pictures comes from the run itself.
    auto dump = [&](const std::string& name) {
        const std::string bmp = out.file(name);
        const std::vector<std::string> args = {
            exe, "--data", data, "--saves", out.file("saves"), "--dump", bmp, "--frames", "400", "--clock", "1000"};
        EXPECT_EQ(runProgram(args, exe, createGame, systemEnvironment(), createGameHooks), 0);
        return test::readBytes(bmp);
    };
    const std::string a = dump("a.bmp");
    const std::string b = dump("b.bmp");
    // A 54-byte bitmap header is followed by 320 by 240 pixels of 4 bytes, 307254 bytes in total.
    ASSERT_EQ(a.size(), 54u + 240 * 320 * 4);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both pictures.
    EXPECT_TRUE(a == b);
    // Past the header, at least one byte must be neither 0 nor 255, so a plain black picture
    // fails. The explicit length 4 is needed because the literal starts with a zero byte, which
    // would otherwise end the string at once.
    EXPECT_NE(a.find_first_not_of(std::string("\0\0\0\xFF", 4), 54), std::string::npos);
}

}  // namespace
}  // namespace tn
