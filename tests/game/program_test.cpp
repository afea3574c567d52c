// The real game in the program: the host's dump run and its hooks.
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/host_display.h"
#include "game/host_hooks.h"
#include "game_fixture.h"
#include "game/game_factory.h"
#include "host/program.h"
#include "support/recording_display.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Runs the whole program through runProgram with the real game's factory and hooks, and also calls
// GameHostHooks directly on Game objects. The program tests write fixture packs to a data folder,
// pass command-line arguments, and judge a run by its exit code, its dumped bitmap or its
// exception log. The hook tests set fields on a Game and read them through the hooks, or the other
// way round. Packs have to be written before a run or a loadGame that is meant to succeed.
struct GameProgram : ::testing::Test {
    test::GameFolders folders;
    test::TempDir out;

    // The path goes in front as argv[0] and is also passed on its own. The list is taken by value,
    // so the insertion leaves the caller's arguments alone.
    int run(std::vector<std::string> args) {
        const std::string exe = out.file("tinhollow_port.exe");
        args.insert(args.begin(), exe);
        return runProgram(args, exe, createGame, systemEnvironment(), createGameHooks);
    }
    // Pixels follow a 54-byte header, 240 to a row and 4 bytes each: (120, 160) starts at 54 +
    // (160 * 240 + 120) * 4 = 154134. The bytes are joined lowest first, so alpha ends up on top.
    // Going through uint8_t keeps a byte above 0x7F from sign-extending over the others. Nothing
    // checks the range here.
    static uint32_t bmpPixel(const std::string& bmp, int32_t x, int32_t y) {
        const size_t at = 54 + (static_cast<size_t>(y) * 240 + static_cast<size_t>(x)) * 4;
        return static_cast<uint32_t>(static_cast<uint8_t>(bmp[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + 3])) << 24;
    }
};

TEST_F(GameProgram, DumpRunsOfTheGameAreReproducibleAndShowTheLoadingPictures) {
    ASSERT_TRUE(folders.writePacks(test::standardPacks()));
    // Uses EXPECT because ASSERT returns void, which a lambda returning a string cannot do.
    auto dump = [&](const std::string& name, const char* frames) {
        const std::string bmp = out.file(name);
        EXPECT_EQ(run({"--data", folders.data(), "--saves", out.file("saves"), "--dump", bmp, "--frames", frames,
                       "--clock", "1000"}),
                  0);
        return test::readBytes(bmp);
    };
    // 30 frames of 50 ms: the first picture, centred on black.
    const std::string early = dump("early.bmp", "30");
    // Asserted before any pixel is read, since bmpPixel indexes unchecked.
    ASSERT_EQ(early.size(), 54u + 240 * 320 * 4);
    EXPECT_EQ(bmpPixel(early, 120, 160), test::fixture::firstPictureColour);
    EXPECT_EQ(bmpPixel(early, 60, 160), 0xFF000000u);
    // 60 frames: the second picture fills the screen.
    const std::string second = dump("second.bmp", "60");
    EXPECT_EQ(bmpPixel(second, 120, 160), test::fixture::secondPictureColour);
    EXPECT_EQ(bmpPixel(second, 0, 0), test::fixture::secondPictureColour);
    // 400 frames: past the loading, the title menu has replaced the pictures.
    const std::string a = dump("a.bmp", "400");
    const std::string b = dump("b.bmp", "400");
    // Compared as a bool, so a mismatch does not print two whole bitmaps. Both runs use the same
    // saves folder.
    EXPECT_TRUE(a == b);
    EXPECT_NE(bmpPixel(a, 120, 160), test::fixture::secondPictureColour);
    EXPECT_NE(bmpPixel(a, 0, 0), test::fixture::secondPictureColour);
}

TEST_F(GameProgram, MissingPacksStopTheProgram) {
    EXPECT_EQ(run({"--data", out.file("nothing"), "--saves", out.file("saves"), "--dump", out.file("x.bmp"), "--frames",
                   "1"}),
              1);
}

// A level the data cannot start throws out of the jump: the run ends with
// exit code 1 and the exception in exceptions.log, never with an abort.
TEST_F(GameProgram, ALevelJumpTheDataCannotStartEndsTheRunWithExitCode1) {
    struct Case {
        const char* what;
        const char* level;
        int32_t roomFile;  // replaced by one whose tileset byte is out of range; 0: none
    };
    const Case cases[] = {
        {"a room outside the level", "1:99", 0},
        {"a bad tileset byte in level 3", "3:0", 2076},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a log left by the first cannot satisfy the second.
        test::TempDir here;
        // Built afresh each time, so a replaced room file does not carry over to the next case.
        test::FixturePacks packs = test::standardPacks();
        if (c.roomFile != 0) packs.set(c.roomFile, test::roomFile(3, 9, 0));
        ASSERT_TRUE(folders.writePacks(packs));
        test::CurrentFolder inside(here.path());
        EXPECT_EQ(run({"--data", folders.data(), "--saves", here.file("saves"), "--dump", here.file("x.bmp"),
                       "--frames", "400", "--clock", "1000", "--level", c.level}),
                  1);
        // rfind from position 0 can match only at the start, so this is a prefix test; the rest of
        // the message is left open.
        EXPECT_EQ(test::readBytes(here.file("exceptions.log")).rfind("level jump: ArrayIndexOutOfBounds", 0), 0u);
    }
}

TEST(GameHostHooks, LevelJumpSetsTheLevelAndChallengeThenStartsIt) {
    test::GameFolders folders;
    ASSERT_TRUE(folders.writePacks(test::standardPacks()));
    {
        Game loaded(nullptr);  // starting a level needs the loaded game
        test::loadGame(loaded);
        GameHostHooks hooks(loaded);
        hooks.jumpToLevel(15, 2);
        EXPECT_EQ(loaded.currentLevel, 15);
        EXPECT_TRUE(loaded.challengeActive);
        EXPECT_EQ(loaded.currentRoom, 2);
        // The second jump has to clear the challenge flag the first one set.
        hooks.jumpToLevel(3, 0);
        EXPECT_EQ(hooks.currentLevel(), 3);
        EXPECT_FALSE(loaded.challengeActive);
    }
    Game game(nullptr);
    GameHostHooks hooks(game);
    hooks.setScreenWidth(400);
    EXPECT_EQ(game.screenWidth, 400);
    // Until createObjects runs there are no enemies, and the hooks must answer false.
    EXPECT_FALSE(hooks.enemiesExist());
    EnemyView view;
    EXPECT_FALSE(hooks.enemyAt(0, view));
    test::createObjects(game);
    game.enemies.at(2)->type = 1;
    // Positions carry 8 fractional bits: 0x1234 becomes pixel 0x12, and -0x200 becomes -2.
    game.enemies.at(2)->x = 0x1234;
    game.enemies.at(2)->y = -0x200;
    ASSERT_TRUE(hooks.enemyAt(2, view));
    EXPECT_EQ(view.type, 1);
    EXPECT_EQ(view.pixelX, 0x12);
    EXPECT_EQ(view.pixelY, -2);
    EXPECT_FALSE(hooks.enemyAt(10, view));
    // The x position sits one past the start of an enemy's snapshot entry.
    game.previousSnapshot.at(snapshot::entryOf(2) + 1) = 77;
    SnapshotEnemy previous, current, drawn;
    ASSERT_TRUE(hooks.snapshotEnemy(2, previous, current, drawn));
    EXPECT_EQ(previous.x, 77);
    EXPECT_FALSE(hooks.snapshotEnemy(96, previous, current, drawn));
}

TEST(GameHostHooks, TheGameSaysWhereItIs) {
    test::GameFolders folders;
    Game game(nullptr);
    GameHostHooks hooks(game);
    // A state may be neither in a level nor at the front end, such as 1 or 104.
    struct Case {
        int32_t state;
        bool inLevel, atFrontEnd;
    } cases[] = {{0, true, false},   {16, true, false},   {17, true, false},  {24, true, false},
                 {1, false, false},  {4, false, false},   {15, false, false}, {18, false, false},
                 {99, false, false}, {104, false, false}, {105, false, true}};
    for (const Case& c : cases) {
        game.gameState = c.state;
        EXPECT_EQ(hooks.inLevel(), c.inLevel) << c.state;
        EXPECT_EQ(hooks.atFrontEnd(), c.atFrontEnd) << c.state;
    }
}

TEST(GameHostHooks, TheOptionsScreensReachTheDisplayTheHostHandedOver) {
    test::GameFolders folders;
    Game game(nullptr);
    GameHostHooks hooks(game);
    // Before the host's: changes go nowhere, labels are empty (never "null").
    displayOptions().changeDisplayOption(0, 1);
    EXPECT_EQ(displayOptions().displayOptionLabel(1).text(), u"");

    test::RecordingDisplay display;
    hooks.setDisplayOptions(&display);
    displayOptions().changeDisplayOption(2, -1);
    EXPECT_EQ(displayOptions().displayOptionLabel(3).text(), u"option 3");
    EXPECT_EQ(display.changes, (std::vector<test::RecordingDisplay::Change>{{2, -1}}));

    // The display is a local object reached through a global accessor, so it is detached before it
    // goes out of scope. Null brings back the behaviour from before the handover: changes are
    // dropped and labels are empty.
    hooks.setDisplayOptions(nullptr);
    displayOptions().changeDisplayOption(1, 1);
    EXPECT_EQ(display.changes.size(), 1u);
    EXPECT_EQ(displayOptions().displayOptionLabel(3).text(), u"");
}

}  // namespace
}  // namespace tn
