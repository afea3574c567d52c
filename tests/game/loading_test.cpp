/*
 * Runs the game's loading on generated packs and checks what it leaves behind, first through whole
 * update ticks and then through single loading steps. start() writes the packs and builds a Game
 * on them, steps() drives the loading steps by hand, and the level tests then call loadLevel on
 * the loaded game. Packs must be changed before start(), which writes them to disk. Several tests
 * feed short or oversized files to fix what the loader does at the end of its input.
 */
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/game.h"
#include "game_fixture.h"
#include "audio/sound_manager.h"
#include "runtime/key_codes.h"
#include "runtime/sprite.h"

namespace tn {
namespace {

using test::FixturePacks;
namespace fixture = test::fixture;

struct LoadingTest : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;

    // The packs go to disk before the Game is built because its constructor already reads the data
    // file: dataLoaded is expected right after it.
    void start(const FixturePacks& packs = test::standardPacks()) {
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        ASSERT_TRUE(game->dataLoaded);
    }
    // Runs loading steps first..last directly.
    void steps(int32_t first, int32_t last) {
        // The loop has no increment because loadingStep() advances loadStep itself. A step that
        // throws leaves the loop through the exception.
        for (game->loadStep = first; game->loadStep <= last;) game->loadingStep();
    }
};

TEST_F(LoadingTest, SequencePassesEveryLoadingStateAndLoadsEverything) {
    start();
    game->gameState = screen::LoadingStart;
    std::vector<int32_t> states;
    // The limit of 400 ticks turns a stalled sequence into a failed comparison instead of an
    // endless loop.
    for (int i = 0; i < 400 && game->gameState != screen::FrontEnd; ++i) {
        game->tickMillis = 50;
        game->update();
        // The state is noted after each update and only when it changed, so the list shows the
        // order of the states and not how long each lasted.
        if (states.empty() || states.back() != game->gameState) states.push_back(game->gameState);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{100, 101, 102, 103, 104, 105}));
    EXPECT_TRUE(game->loadingDone);
    // The steps are numbered 0 to 16, so 17 means that the last one has finished.
    EXPECT_EQ(game->loadStep, 17);
    EXPECT_EQ(game->loadedTileset, 3);
    EXPECT_EQ(game->loadingImage, nullptr);

    const auto tables = game->dataFileTables();
    for (int t = 0; t < 28; ++t) EXPECT_EQ(tables[t]->length, fixture::tableLengths[t]) << "table " << t + 1;
    EXPECT_EQ(game->shotDamage.at(3), (5 * 5 + 3) % 50);
    EXPECT_EQ(game->fireDelay.at(7), 3);
    for (int32_t i = 0; i < game->effectOwners.length; ++i) EXPECT_EQ(game->effectOwners.at(i), -1);

    // These tables all get the same number of sprites from the fixture packs. The item and enemy
    // tables are checked apart: items have a count of their own, and enemies have one table for
    // each of 8 types.
    const Arr<Sprite*>* spriteTables[] = {
        &game->playerFrames,     &game->weaponFrames,  &game->crateFrames, &game->ringFrames,
        &game->backgroundFrames, &game->panelFrames,   &game->decorFrames, &game->highlightFrames,
        &game->captionFrames,    &game->effectFrames,  &game->shotFrames,  &game->platformFrames,
        &game->shipFrames,       &game->mapNodeFrames, &game->gateFrames,  &game->promptFrames,
    };
    for (const Arr<Sprite*>* t : spriteTables) EXPECT_EQ(t->length, fixture::spritesPerTable);
    EXPECT_EQ(game->itemFrames.length, 8);
    ASSERT_EQ(game->enemyFrames.length, 8);
    for (int32_t type = 0; type < 8; ++type) EXPECT_EQ(game->enemyFrames.at(type).length, fixture::spritesPerTable);
    EXPECT_EQ(game->whiteFont.length, fixture::fontGlyphs);
    EXPECT_EQ(game->redFont.length, fixture::fontGlyphs);
    EXPECT_EQ(game->blackFont.length, fixture::fontGlyphs);
    EXPECT_TRUE(game->font.sameAs(game->redFont));
    EXPECT_EQ(game->lineHeight, 10);
    for (const Image* image : {game->portraitImage, game->titleLogo, game->statusBarImage, game->mapInfoImage,
                               game->iconStrip, game->lockImage})
        EXPECT_NE(image, nullptr);
    EXPECT_EQ(game->iconStrip->height, 144);
    EXPECT_EQ(game->animations.setIds.size(), 10u);
    EXPECT_EQ(game->getText(448).text(), u"T448");

    EXPECT_EQ(game->actorHeight, 44);
    EXPECT_EQ(game->switchThird, 10);
    EXPECT_EQ(game->pickupWidth, 14);
    EXPECT_EQ(game->pickupHeight, 16);
    EXPECT_EQ(game->crateWidth, 20);
    EXPECT_EQ(game->crateHeight, 24);
    EXPECT_EQ(game->cameraMinX, 240 - 1596);
    EXPECT_EQ(game->cameraMinY, -364);

    ASSERT_EQ(game->enemies.length, 10);
    for (int32_t s = 0; s < 10; ++s) {
        EXPECT_EQ(game->enemies.at(s)->slot, s);
        // Slots 0..3 are the title scene's walkers once the front end opens.
        EXPECT_EQ(game->enemies.at(s)->type, s <= 3 ? 1 : -1);
    }
    for (const Arr<Projectile*>* shots : {&game->playerShots, &game->enemyShots}) {
        ASSERT_EQ(shots->length, 10);
        for (int32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(shots->at(i)->type, -1);
            EXPECT_EQ(shots->at(i)->target, -1);
            EXPECT_EQ(shots->at(i)->effectSlot, -1);
        }
    }
    // The two pools hold equal-looking empty shots, so only comparing the pointers shows that they
    // do not share objects.
    EXPECT_FALSE(game->playerShots.at(0) == game->enemyShots.at(0));
    EXPECT_EQ(game->crateKind.length, 50);
    EXPECT_EQ(game->crateAbove.length, 50);
    EXPECT_EQ(game->pickupVY.length, 12);
    EXPECT_EQ(game->platformOffsetY.length, 4);
    EXPECT_EQ(game->ziplineBase.length, 4);
    EXPECT_EQ(game->rowTables.length, 6);
    EXPECT_EQ(game->mapColumns.length, 336);
    EXPECT_EQ(game->ammo.length, 8);
    EXPECT_EQ(game->health, 20);
    EXPECT_EQ(game->grapplePhase, -2);
    EXPECT_EQ(game->jumpPhase, -1);
    EXPECT_TRUE(game->facingRight);
    EXPECT_EQ(game->maxFallSpeed, 4864);
    EXPECT_TRUE(game->snapshotValid);  // the arrays exist from step 16 on

    ASSERT_NE(game->soundManager, nullptr);
    EXPECT_EQ(game->tickSoundManager, game->soundManager.get());
    for (int32_t n = 0; n < 7; ++n) {
        EXPECT_NE(game->soundManager->slotPlayers.at(n), nullptr) << n;
        // Slot 3, the front end's music, has loop count -1, which in Java ME stands for endless
        // repetition. The other slots play once.
        EXPECT_EQ(game->soundManager->slotLoops.at(n), n == 3 ? -1 : 1) << n;
    }
    EXPECT_EQ(game->soundManager->pendingSlot, 3);  // the front end's music
}

// A key press cuts the picture's waiting time short, but the picture stays until all loading steps
// have run, so nothing is skipped.
TEST_F(LoadingTest, KeyPressEndsTheFirstPictureButNotTheRemainingSteps) {
    start();
    game->gameState = screen::LoadingStart;
    auto ticksInFirstPicture = [this](bool press) {
        game->gameState = screen::LoadingStart;
        game->tickMillis = 50;
        // This update leaves LoadingStart and is not counted. The count begins with the first tick
        // spent in the picture.
        game->update();
        int32_t ticks = 0;
        while (game->gameState == screen::LoadingPicture0 && ticks < 100) {
            // The key goes down before the first counted update and up before the second, so it is
            // held for a single tick.
            if (press && ticks == 0) game->keyEvent(keycode::Select, true);
            if (press && ticks == 1) game->keyEvent(keycode::Select, false);
            game->update();
            ++ticks;
        }
        return ticks;
    };
    EXPECT_EQ(ticksInFirstPicture(false), 40);  // 2000 ms of 50 ms ticks
    EXPECT_EQ(ticksInFirstPicture(true), 18);   // 17 loading steps, then the next picture
}

// Five item sprites are fewer than the 8 that itemFrames needs. Step 10 throws and loadStep still
// says 10, so the next call tries the same step again instead of going on with a partly filled
// table.
TEST_F(LoadingTest, StepWithTooFewItemSpritesRepeats) {
    test::FixtureOptions options;
    options.itemSprites = 5;
    start(test::standardPacks(options));
    steps(0, 9);
    EXPECT_THROW(game->loadingStep(), JavaException);
    EXPECT_EQ(game->loadStep, 10);
}

TEST_F(LoadingTest, BodyBoxesFollowTheActorHeightAndWrapAsBytes) {
    struct Case {
        int32_t actor;
        std::vector<int32_t> expected;  // left, top, width, height, then the swing boxes
    };
    // The first row, at height 44, shows the stored values unscaled. The others are value * height
    // / 44, cut toward zero: at height 60, 8 becomes 480 / 44 = 10 and -4 becomes -240 / 44 = -5.
    const Case cases[] = {
        {44, {8, -4, 16, 40, 10, 12, -30, -20, 20, 24, 44, 22}},
        {60, {10, -5, 21, 54, 13, 16, -40, -27, 27, 32, 60, 30}},
        {88, {16, -8, 32, 80, 20, 24, -60, -40, 40, 48, 88, 44}},
    };
    for (const Case& c : cases) {
        test::FixtureOptions options;
        options.actorHeight = c.actor;
        start(test::standardPacks(options));
        // Step 0 sets actorHeight, and createObjects() scales the boxes by it, so the two cannot
        // change places.
        steps(0, 0);
        ASSERT_EQ(game->actorHeight, c.actor);
        test::createObjects(*game);
        const std::vector<int32_t> got = {game->bodyLeft,         game->bodyTop,           game->bodyWidth,
                                          game->bodyHeight,       game->swingX.at(0),      game->swingX.at(1),
                                          game->swingY.at(0),     game->swingY.at(1),      game->swingWidth.at(0),
                                          game->swingWidth.at(1), game->swingHeight.at(0), game->swingHeight.at(1)};
        EXPECT_EQ(got, c.expected) << "actor height " << c.actor;
        // Destroys this Game before the next start(). Assigning the new one over it would build
        // the second Game while the first still existed.
        game.reset();
    }

    // 100 * 60 / 44 = 136 does not fit a signed byte: it wraps to -120.
    test::FixtureOptions tall;
    tall.actorHeight = 60;
    FixturePacks packs = test::standardPacks(tall);
    // The bytes are signed, so 0x90 is -112. They fill left, top and width in that order, and top
    // becomes 44 * 60 / 44 = 60.
    packs.set(2066, {100, 44, 0x90});  // short: the rest of the boxes stay 0
    start(packs);
    steps(0, 0);
    test::createObjects(*game);
    EXPECT_EQ(game->bodyLeft, -120);
    EXPECT_EQ(game->bodyTop, 60);
    EXPECT_EQ(game->bodyWidth, 104);  // -112 * 60 / 44 = -152 wraps too
    EXPECT_EQ(game->bodyHeight, 0);
    EXPECT_EQ(game->swingHeight.at(1), 0);
}

// The file holds eight fields of eight bytes, one byte per enemy type, field after field. The
// pattern gives type t the value t + 1 in every field, so at actor height 88 a scaled field shows
// 2 * (t + 1) and an unscaled one t + 1. Type 3 thus has x 4 but y 8.
TEST_F(LoadingTest, EnemyBoxesScaleOnlyTheirHeightsAndOffsetsY) {
    test::FixtureOptions options;
    options.actorHeight = 88;
    FixturePacks packs = test::standardPacks(options);
    std::vector<uint8_t> boxes;
    for (int32_t i = 0; i < 60; ++i) boxes.push_back(static_cast<uint8_t>(i % 8 + 1));  // 4 bytes short
    packs.set(2049, boxes);
    start(packs);
    steps(0, 0);
    test::createObjects(*game);
    EXPECT_EQ(game->enemyBodyX.at(3), 4);
    EXPECT_EQ(game->enemyBodyY.at(3), 8);  // 4 * 88 / 44
    EXPECT_EQ(game->enemyBodyWidth.at(7), 8);
    EXPECT_EQ(game->enemyBodyHeight.at(0), 2);
    EXPECT_EQ(game->enemyAttackY.at(2), 6);
    EXPECT_EQ(game->enemyAttackHeight.at(3), 8);  // byte 59, the last one there
    EXPECT_EQ(game->enemyAttackHeight.at(4), 0);  // past the end: not read
    EXPECT_EQ(game->enemyData.length, 60);
}

TEST_F(LoadingTest, MapLayoutScalesNodesToTheScreen) {
    start();
    test::createObjects(*game);
    EXPECT_EQ(game->mapNodes.at(0).at(0), 0);
    EXPECT_EQ(game->mapNodes.at(5).at(0), 5);
    EXPECT_EQ(game->mapNodes.at(5).at(1), 240);
    // Multiplying before dividing keeps the fraction: 203 * 320 / 208 = 312, whereas 203 / 208
    // alone would already be 0.
    EXPECT_EQ(game->mapNodes.at(5).at(2), 203 * 320 / 208);
    EXPECT_EQ(game->mapLabels.at(27).at(0), 27);
    EXPECT_EQ(game->mapLabels.at(27).at(1), -27);
}

struct LevelTest : LoadingTest {
    void SetUp() override {
        // Calling the steps directly, without update(), leaves the game fully loaded but outside
        // the front end, so no tick interferes with the levels loaded by the tests.
        start(packs);
        steps(0, 16);
    }
    FixturePacks packs = test::standardPacks();
};

TEST_F(LevelTest, EveryLevelReadsItsFilesAndRebuildsOnlyOnANewTileset) {
    // Loading ends with loadedTileset at 3, so the first level is compared with that value.
    int32_t previousTileset = 3;
    for (int32_t level = 0; level <= 16; ++level) {
        const Image* before = game->tileLayer.tileset;
        game->loadLevel(level);
        const int32_t roomFile = levelRoomFiles.at(level);
        const int32_t mapFile = levelMapFiles.at(level);
        const int32_t tileset = fixture::tilesetOfFile(roomFile);
        const int32_t rooms = fixture::roomsInFile(roomFile);
        EXPECT_EQ(game->roomCount, rooms) << level;
        EXPECT_EQ(game->levelTileset, tileset) << level;
        EXPECT_EQ(game->loadedTileset, tileset) << level;
        // Each room has four links in the order up, down, right, left. Entry 2 is therefore the
        // right link of room 0, which leads to room 1.
        EXPECT_EQ(game->roomLinks.at(2), 1) << level;
        EXPECT_EQ(game->roomMaps.at(rooms - 1), rooms - 1) << level;
        // Samples the first and last map at their outer and middle columns and at the top and
        // bottom rows, where a wrong stride or offset would show.
        for (int32_t m : {0, rooms - 1}) {
            for (int32_t c : {0, 13, 27}) {
                for (int32_t r : {0, 17}) {
                    // All maps share one array of columns, 28 to a map, so column c of map m is at
                    // m * 28 + c. The cast wraps the code to a signed byte as the stored cells do.
                    EXPECT_EQ(game->mapColumns.at(m * 28 + c).at(r),
                              static_cast<int8_t>(fixture::mapByte(mapFile, m, c, r) - 32))
                        << level << " " << m << " " << c << " " << r;
                }
            }
        }
        if (tileset == previousTileset) {
            EXPECT_EQ(game->tileLayer.tileset, before) << "level " << level << " rebuilt its tile layer";
        } else {
            // Comparing pointers works only because createImage hands back the same image when
            // asked for the same file again.
            EXPECT_EQ(game->tileLayer.tileset, game->createImage(tilesetImages.at(tileset))) << level;
            EXPECT_EQ(game->tileLayer.columns, 28);
            EXPECT_EQ(game->tileLayer.rows, 18);
            EXPECT_EQ(game->tileLayer.viewWidth, 240);
            EXPECT_EQ(game->tileLayer.viewHeight, 299);
            EXPECT_EQ(game->tileLayer.animatedTiles.length, 6);
        }
        EXPECT_EQ(game->tileAnim22, -1);
        // Animated tiles have negative numbers, counted down from -1 as in the Java ME TiledLayer.
        // Tile -n is entry n - 1 of animatedTiles, so -6 is entry 5, which shows tile 30.
        EXPECT_EQ(game->tileAnim30, -6);
        EXPECT_EQ(game->tileLayer.animatedTiles.at(5), 30);
        previousTileset = tileset;
    }
}

TEST_F(LevelTest, LeavingTheLevelDoesNotRebuildTheSameTileset) {
    game->loadLevel(2);  // tileset 1
    const Image* built = game->tileLayer.tileset;
    // A marker value: setting the layer up again would not leave this 7 in place, while the
    // tileset pointer alone could come out the same after a rebuild.
    game->tileLayer.cells.at(0) = 7;
    game->loadedTileset = 3;  // the menus force a rebuild this way
    game->loadLevel(11);      // tileset 1 again
    EXPECT_EQ(game->loadedTileset, 1);
    EXPECT_EQ(game->tileLayer.tileset, built);
    EXPECT_EQ(game->tileLayer.cells.at(0), 7);  // not set up again
    EXPECT_EQ(game->previousStartRoom, 0);
}

struct LevelFileTest : LoadingTest {
    // Replaces both files of level 5, then loads the game and that level. There is no SetUp() here
    // because each test brings its own bytes, and they must be in the packs before start().
    void load(std::vector<uint8_t> rooms, std::vector<uint8_t> map) {
        packs.set(levelRoomFiles.at(5), std::move(rooms));
        packs.set(levelMapFiles.at(5), std::move(map));
        start(packs);
        steps(0, 16);
        game->loadLevel(5);
    }
    FixturePacks packs = test::standardPacks();
};

// After loading, loadedTileset is already 3, so a level that names tileset 3 brings no change. The
// layer keeps its null image, and lastBuiltTileset stays at -1, meaning none built yet.
TEST_F(LevelFileTest, TilesetThreeIsNeverBuilt) {
    load(test::roomFile(1, 3, 0), {});
    EXPECT_EQ(game->loadedTileset, 3);
    EXPECT_EQ(game->lastBuiltTileset, -1);
    EXPECT_EQ(game->tileLayer.tileset, nullptr);
}

// Reading past the end gives -1, and taking off 32 makes it -33. A stored 255 ends up the same,
// since 223 wraps to -33, so the two cannot be told apart in the map. Byte 160 gives 128, which
// wraps to -128.
TEST_F(LevelFileTest, MapBytesAreCodesPlus32AndMissingOnesBecomeMinus33) {
    load(test::roomFile(2, 0, 0), {32, 90, 70, 0, 31, 160, 255});
    const Arr<int8_t>& first = game->mapColumns.at(0);
    const int8_t expected[] = {0, 58, 38, -32, -1, -128, -33, -33};
    for (int r = 0; r < 8; ++r) EXPECT_EQ(first.at(r), expected[r]) << r;
    EXPECT_EQ(first.at(17), -33);
    EXPECT_EQ(game->mapColumns.at(28 + 27).at(17), -33);  // the second map, past the end
}

TEST_F(LevelFileTest, RoomFilePastItsEndReadsMinusOne) {
    // The header is room count 3, tileset 1 and start room 2. Only room 0 has its four links;
    // everything after them reads as -1, the value that also stands for no link.
    load({3, 1, 2, 0, 1, 2, 3}, {});
    EXPECT_EQ(game->roomCount, 3);
    EXPECT_EQ(game->levelTileset, 1);
    EXPECT_EQ(game->levelStartRoom, 2);
    EXPECT_EQ(game->roomLinks.at(3), 3);
    EXPECT_EQ(game->roomLinks.at(4), -1);
    EXPECT_EQ(game->roomMaps.at(2), -1);
}

// The arrays have space for 12 rooms, that is 48 links, and 13 rooms would need 52. Reading ends
// after link 47, but the header values taken before that remain in force.
TEST_F(LevelFileTest, RoomFileWithTooManyRoomsStopsAtTheArraysEnd) {
    std::vector<uint8_t> rooms = {13, 2, 0};
    for (int i = 0; i < 13 * 4; ++i) rooms.push_back(static_cast<uint8_t>(i));
    // The 9s would show up in roomMaps if the room maps were still read after the links ran over.
    for (int i = 0; i < 13; ++i) rooms.push_back(9);
    load(rooms, {});
    EXPECT_EQ(game->roomLinks.at(47), 47);
    EXPECT_EQ(game->roomMaps.at(0), 0);  // never reached
    EXPECT_EQ(game->levelTileset, 2);
    EXPECT_EQ(game->loadedTileset, 2);  // the tileset is still switched
}

}  // namespace
}  // namespace tn
