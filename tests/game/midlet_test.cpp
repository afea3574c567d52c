/*
 * Drives the midlet through start, pause and destroy, and checks the bytes a save leaves in the
 * record store. The fixture fills one engine with distinctive values, so a field that lands at the
 * wrong offset or loses its sign shows up when the record is read back. Slot n is kept in record n
 * + 1, and multi-byte fields are stored high byte first. Quitting and saving directly to a slot
 * are both covered, along with the states in which nothing may be written.
 */
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/record_store.h"

namespace tn {
namespace {

struct MidletTest : ::testing::Test {
    // Members are built in this order: the folders must exist before the midlet makes its engine,
    // and the reference can be bound only after the midlet is there.
    test::GameFolders folders;  // no packs: the engine is empty but valid
    PloverMIDlet midlet;
    Game& game = midlet.game();

    void SetUp() override {
        test::createObjects(game);
        // Pause menu, level 3, slot 1 and some destinations together allow a save on quitting; the
        // no-save cases below each break one of these.
        game.gameState = screen::PauseMenu;
        game.currentLevel = 3;
        game.saveSlot = 1;
        game.destinations = 0x15;
        game.secretItems = 0x7FFFFFF0;
        game.hintFlags = -2;
        game.weaponsOwned = 0x183;
        game.weaponLevel.at(2) = 2;
        game.weaponKills.at(7) = -2;
        game.ammo.at(2) = 300;
        game.bolts = 123456;
        game.doorBits = 0x1FE;
        game.switchMasks.at(1) = 0x10203;
        game.reservedProgress = -1;
        game.playTime = 654321;
        game.storySpotArmed = false;
        game.newDestination = 0x80000;
        game.hintFlags2 = -221;
        game.totalScore = 70000;
        game.bonusMode = true;
    }
    static int32_t intAt(const Arr<int8_t>& r, int32_t at) {
        // Going through uint8_t first stops a negative byte from sign-extending over the higher
        // ones, and the shifts are unsigned so the top byte can reach the sign bit.
        return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(r.at(at))) << 24) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(r.at(at + 1))) << 16) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(r.at(at + 2))) << 8) |
                                    static_cast<uint8_t>(r.at(at + 3)));
    }
    static int32_t shortAt(const Arr<int8_t>& r, int32_t at) {
        // The int16_t cast brings the sign back: bytes 0xFF 0xFE read as -2, not 65534.
        return static_cast<int16_t>((static_cast<uint8_t>(r.at(at)) << 8) | static_cast<uint8_t>(r.at(at + 1)));
    }
};

TEST_F(MidletTest, ConstructionMakesTheGameAndStartsLoadingOnStart) {
    EXPECT_EQ(midlet.current, &game);
    EXPECT_EQ(game.midlet, &midlet);
    EXPECT_EQ(PloverMIDlet::slotUsed.length, 3);
    EXPECT_EQ(PloverMIDlet::slotPlayTime.length, 3);
    PloverMIDlet fresh;
    EXPECT_EQ(fresh.game().gameState, screen::LoadingStart);
    // Cleared so that the next check sees what startApp sets, not what construction left.
    fresh.game().gameState = 0;
    fresh.startApp();
    EXPECT_EQ(fresh.game().gameState, screen::LoadingStart);
}

TEST_F(MidletTest, PauseAppPausesTheEngineAndThePlayedLevel) {
    game.gameState = screen::Playing;
    midlet.pauseApp();
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.gameState, screen::PauseMenu);
    EXPECT_EQ(game.returnState, screen::Playing);
}

TEST_F(MidletTest, QuittingFromALevelSavesTheGameIntoItsSlot) {
    PloverMIDlet::slotBuffer.at(212) = 0x5A;  // not part of the record: kept
    midlet.destroyApp(true);
    EXPECT_TRUE(game.quitRequested);
    const Arr<int8_t> r = readRecord(2);
    ASSERT_EQ(r.length, 218);
    EXPECT_EQ(r.at(0), 1);
    EXPECT_EQ(intAt(r, 1), 0x15);
    EXPECT_EQ(intAt(r, 5), 0x7FFFFFF0);
    EXPECT_EQ(intAt(r, 9), -2);
    EXPECT_EQ(static_cast<uint8_t>(r.at(13)), 0x83);  // the low 8 bits only
    EXPECT_EQ(r.at(14 + 2), 2);
    // Two bytes a weapon from offset 22, so weapon 7 is at 22 + 14 = 36.
    EXPECT_EQ(shortAt(r, 22 + 14), -2);
    EXPECT_EQ(shortAt(r, 38 + 4), 300);
    EXPECT_EQ(intAt(r, 54), 123456);
    EXPECT_EQ(static_cast<uint8_t>(r.at(58)), 0xFE);
    EXPECT_EQ(intAt(r, 59), -1);
    EXPECT_EQ(intAt(r, 63), 0x10203);
    for (int32_t i = 71; i < 191; ++i) EXPECT_EQ(r.at(i), 0) << i;
    EXPECT_EQ(intAt(r, 191), -1);
    EXPECT_EQ(intAt(r, 195), 654321);
    EXPECT_EQ(r.at(199), 0);
    EXPECT_EQ(intAt(r, 200), 0x80000);
    EXPECT_EQ(intAt(r, 204), -221);
    EXPECT_EQ(intAt(r, 208), 70000);
    EXPECT_EQ(r.at(212), 0x5A);
    EXPECT_EQ(r.at(216), 1);
    EXPECT_EQ(r.at(217), 1);
}

TEST_F(MidletTest, NothingIsSavedOutsideAGameButTheProgramStillEnds) {
    struct Case {
        const char* what;
        int32_t state, level, slot, destinations;
    };
    const Case cases[] = {
        {"front end", screen::FrontEnd, 3, 1, 0x15},   {"loading", screen::LoadingPicture1, 3, 1, 0x15},
        {"game saved", screen::GameSaved, 3, 1, 0x15}, {"opening level", screen::PauseMenu, 0, 1, 0x15},
        {"no slot", screen::PauseMenu, 3, -1, 0x15},   {"no destinations", screen::PauseMenu, 3, 1, 0},
    };
    for (const Case& c : cases) {
        // Reset so that an earlier case's quit cannot pass for this one.
        game.quitRequested = false;
        game.gameState = c.state;
        game.currentLevel = c.level;
        game.saveSlot = c.slot;
        game.destinations = c.destinations;
        midlet.destroyApp(true);
        EXPECT_TRUE(readRecord(2).isNull()) << c.what;
        EXPECT_TRUE(game.quitRequested) << c.what;
    }
}

TEST_F(MidletTest, SavingToASlotNeedsAnUnlockedDestination) {
    PloverMIDlet::saveGameToSlot(game, 0);
    EXPECT_EQ(readRecord(1).length, 218);
    game.destinations = 0;
    PloverMIDlet::saveGameToSlot(game, 2);
    EXPECT_TRUE(readRecord(3).isNull());
}

}  // namespace
}  // namespace tn
