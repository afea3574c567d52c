// The save slots and the progress record, through the record files.
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/folders.h"
#include "runtime/record_store.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Checks how the game's fields travel through a fixed buffer into numbered record files and back.
// Save slots 0 to 2 lie in records 1 to 3, and record 4 holds the progress bytes. The fixture
// gives the game known values; a test then saves, wipes or cuts what was saved, reads it again and
// compares. The buffer, the progress bytes and the slot summaries are statics shared by the whole
// process, so setup and teardown put back the buffer and the progress state, while the tests set
// the rest themselves.
struct SavedGamesTest : ::testing::Test {
    test::GameFolders folders;  // no packs: the record store needs none
    PloverMIDlet midlet;
    // A reference into midlet, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    Game& game = midlet.game();

    void SetUp() override {
        // The MIDlet's statics live for the whole process.
        PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
        PloverMIDlet::progressRecord = Arr<int8_t>(3);
        // Makes the first question about progress go to the record file of this test's folder, not
        // to bytes left in memory by an earlier test.
        PloverMIDlet::progressLoaded = false;
        test::createObjects(game);
        game.destinations = 0x15;
        game.secretItems = 0x7FFFFFF0;
        game.hintFlags = -2;
        game.weaponsOwned = 0x183;
        for (int32_t w = 0; w < 8; ++w) {
            game.weaponLevel.at(w) = static_cast<int8_t>(w % 3);
            // The kills run from -1 to -701 and the ammo below from 300 to 307. Neither range fits
            // in one byte, so a save that dropped the high byte or the sign would show up in the
            // comparison.
            game.weaponKills.at(w) = static_cast<int16_t>(-100 * w - 1);
            game.ammo.at(w) = static_cast<int16_t>(300 + w);
        }
        game.bolts = 123456;
        game.doorBits = 0x1FE;
        game.switchMasks.at(0) = -7;
        game.switchMasks.at(1) = 0x10203;
        game.switchMasks.at(2) = 0x40000000;
        game.reservedProgress = -1;
        game.playTime = 654321;
        game.storySpotArmed = false;
        game.newDestination = 0x100;
        game.hintFlags2 = -221;
        game.totalScore = 70000;
        game.bonusMode = true;
        game.saveSlot = 2;
    }
    // The statics outlive the test: leave them as a fresh program has them.
    void TearDown() override {
        // One test leaves a 10-byte buffer behind, in which no later save would fit.
        PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
        PloverMIDlet::progressRecord = Arr<int8_t>(3);
        PloverMIDlet::progressLoaded = false;
    }
    // The fields a save record holds, as one comparable list.
    std::vector<int32_t> savedFields() const {
        // The two masks are needed because these fields come back changed: door bits 0x1FE return
        // as -2, and both give 0xFE under the mask. Without it the lists from before and after a
        // load would differ.
        std::vector<int32_t> f = {game.destinations,        game.secretItems, game.hintFlags,
                                  game.weaponsOwned & 0xFF, game.bolts,       game.doorBits & 0xFF,
                                  game.reservedProgress,    game.playTime,    game.storySpotArmed,
                                  game.newDestination,      game.hintFlags2,  game.totalScore,
                                  game.bonusMode,           game.saveSlot};
        for (int32_t w = 0; w < 8; ++w) {
            f.push_back(game.weaponLevel.at(w));
            f.push_back(game.weaponKills.at(w));
            f.push_back(game.ammo.at(w));
        }
        for (int32_t k = 0; k < 3; ++k) f.push_back(game.switchMasks.at(k));
        return f;
    }
    // Run between save and load, so that values found afterwards must come from the record and not
    // from what was still in the game.
    void scrambleSavedFields() {
        game.destinations = game.secretItems = game.hintFlags = game.weaponsOwned = 0;
        game.bolts = game.doorBits = game.reservedProgress = game.playTime = 0;
        game.newDestination = game.hintFlags2 = game.totalScore = game.saveSlot = 0;
        game.storySpotArmed = game.bonusMode = false;
        for (int32_t w = 0; w < 8; ++w) game.weaponLevel.at(w) = game.weaponKills.at(w) = game.ammo.at(w) = 0;
        for (int32_t k = 0; k < 3; ++k) game.switchMasks.at(k) = 0;
    }
    // The list gives the contents: bytes({1}) is one byte of value 1, whereas Arr<int8_t>(3) is an
    // array of length 3.
    static Arr<int8_t> bytes(std::initializer_list<int8_t> b) { return Arr<int8_t>(b); }
};

TEST_F(SavedGamesTest, AFreshFolderHasThreeEmptySlotsAndNoCompletedGame) {
    PloverMIDlet::slotUsed.at(1) = 1;
    PloverMIDlet::slotPlayTime.at(2) = 99;
    PloverMIDlet::readSaveSummaries();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(PloverMIDlet::slotUsed.at(i), 0) << i;
        EXPECT_EQ(PloverMIDlet::slotPlayTime.at(i), 0) << i;
    }
    EXPECT_FALSE(PloverMIDlet::gameCompleted());
    PloverMIDlet::markGameCompleted(game);
    const Arr<int8_t> progress = readRecord(4);
    ASSERT_EQ(progress.length, 3);
    EXPECT_EQ(progress.at(0), 0);
    EXPECT_EQ(progress.at(1), 1);
    EXPECT_EQ(progress.at(2), 0);
    EXPECT_TRUE(PloverMIDlet::gameCompleted());
}

TEST_F(SavedGamesTest, SavingIntoSlotOneWritesAWholeRecordThatTheSummariesShow) {
    PloverMIDlet::saveGameToSlot(game, 1);
    EXPECT_EQ(test::readBytes(recordFileName(savesFolder(), 2)).size(), 218u);
    const Arr<int8_t> r = readRecord(2);
    EXPECT_EQ(r.at(0), 1);
    for (int32_t i = 71; i <= 190; ++i) EXPECT_EQ(r.at(i), 0) << i;
    PloverMIDlet::readSaveSummaries();
    EXPECT_EQ(PloverMIDlet::slotUsed.at(0), 0);
    EXPECT_EQ(PloverMIDlet::slotUsed.at(1), 1);
    EXPECT_EQ(PloverMIDlet::slotPlayTime.at(1), 654321);
    EXPECT_TRUE(PloverMIDlet::eraseSaveSlot(1));
    const Arr<int8_t> erased = readRecord(2);
    ASSERT_EQ(erased.length, 218);
    for (int32_t i = 0; i < 218; ++i) EXPECT_EQ(erased.at(i), 0) << i;
}

TEST_F(SavedGamesTest, ASavedGameLoadsBackIntoEveryFieldAndOpensTheGalaxyMap) {
    const std::vector<int32_t> saved = savedFields();
    PloverMIDlet::saveGameToSlot(game, 2);  // the game's own slot, 2
    scrambleSavedFields();
    game.gameState = screen::FrontEnd;
    game.menuCursor = 4;
    game.menuChoice = 2;
    PloverMIDlet::loadGameFromSlot(game, 2);
    EXPECT_EQ(savedFields(), saved);
    // Only the low 8 bits of the door bits and the owned weapons are kept.
    EXPECT_EQ(game.doorBits, -2);  // 0xFE, sign-extended
    EXPECT_EQ(game.weaponsOwned, 0x83);
    EXPECT_EQ(game.gameState, screen::GalaxyMap);
    EXPECT_EQ(game.menuChoice, 0);
    EXPECT_EQ(game.menuCursor, 8);  // the newest destination, bit 8
}

TEST_F(SavedGamesTest, AShortSlotThrowsAtItsFirstMissingFieldAndSavingStillWorks) {
    PloverMIDlet::saveGameToSlot(game, 0);
    const Arr<int8_t> whole = readRecord(1);
    struct Case {
        int32_t length;
        bool destinationsRead, boltsRead, totalScoreRead, slotRead;
    };
    // Deliberate-fault check too: before the mend, the short record became
    // the slot buffer and every later save threw.
    const Case cases[] = {
        {-1, false, false, false, false}, {0, false, false, false, false}, {5, true, false, false, false},
        {56, true, false, false, false},  {58, true, true, false, false},  {212, true, true, true, false},
        {217, true, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.length < 0) {
            writeRecord(1, Arr<int8_t>());  // missing
        } else {
            Arr<int8_t> cut(c.length);
            for (int32_t i = 0; i < c.length; ++i) cut.at(i) = whole.at(i);
            writeRecord(1, cut);
        }
        scrambleSavedFields();
        game.gameState = screen::FrontEnd;
        bool threw = false;
        try {
            PloverMIDlet::loadGameFromSlot(game, 0);
        } catch (const JavaException& e) {
            threw = true;
            EXPECT_STREQ(e.name, "ArrayIndexOutOfBounds");
        }
        EXPECT_TRUE(threw) << c.length;
        EXPECT_EQ(game.destinations == 0x15, c.destinationsRead) << c.length;
        EXPECT_EQ(game.bolts == 123456, c.boltsRead) << c.length;
        EXPECT_EQ(game.totalScore == 70000, c.totalScoreRead) << c.length;
        EXPECT_EQ(game.saveSlot == 2, c.slotRead) << c.length;
        EXPECT_EQ(game.gameState, screen::FrontEnd) << c.length;
        EXPECT_EQ(PloverMIDlet::slotBuffer.length, 218) << c.length;

        // The summaries read bytes 0 and 195..198: a record without them,
        // like a missing one, is an unused slot.
        EXPECT_NO_THROW(PloverMIDlet::readSaveSummaries()) << c.length;
        EXPECT_EQ(PloverMIDlet::slotUsed.at(0), c.length >= 199 ? 1 : 0) << c.length;
        EXPECT_EQ(PloverMIDlet::slotBuffer.length, 218) << c.length;

        game.destinations = 1;
        PloverMIDlet::saveGameToSlot(game, 2);
        const Arr<int8_t> next = readRecord(3);
        ASSERT_EQ(next.length, 218) << c.length;
        EXPECT_EQ(next.at(0), 1) << c.length;
        writeRecord(3, Arr<int8_t>());
    }
}

// Deliberate-fault check: the slot byte of a loaded record used to decide
// where later saves went, overwriting another slot's game or, out of range,
// making every save (and so leaving the game) throw.
TEST_F(SavedGamesTest, AGameLoadedFromASlotSavesIntoThatSlotWhateverItsRecordSays) {
    struct Case {
        int32_t loadedFrom;
        int8_t storedSlot;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 2}, {2, 0}, {0, 5}, {1, -1}, {2, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.loadedFrom << " holding " << int{c.storedSlot});
        // Each slot holds a game of its own, told apart by its bolts.
        for (int32_t s = 0; s < 3; ++s) {
            game.bolts = 1000 + s;
            PloverMIDlet::saveGameToSlot(game, s);
        }
        Arr<int8_t> record = readRecord(c.loadedFrom + 1);
        record.at(217) = c.storedSlot;
        writeRecord(c.loadedFrom + 1, record);

        PloverMIDlet::loadGameFromSlot(game, c.loadedFrom);
        EXPECT_EQ(game.saveSlot, c.loadedFrom);
        game.bolts = 7777;
        PloverMIDlet::saveGameToSlot(game, game.saveSlot);
        game.gameState = screen::PauseMenu;
        game.currentLevel = 3;
        EXPECT_NO_THROW(midlet.destroyApp(true));  // leaving the game saves it too
        for (int32_t s = 0; s < 3; ++s) {
            PloverMIDlet::loadGameFromSlot(game, s);
            EXPECT_EQ(game.bolts, s == c.loadedFrom ? 7777 : 1000 + s) << "slot " << s;
        }
    }
}

TEST_F(SavedGamesTest, TheProgressRecordKeepsItsOtherBytesAndAShortOneStartsAfresh) {
    writeRecord(4, bytes({7, 0, 9, 5}));
    EXPECT_FALSE(PloverMIDlet::gameCompleted());
    PloverMIDlet::markGameCompleted(game);
    const Arr<int8_t> r = readRecord(4);
    ASSERT_EQ(r.length, 4);
    EXPECT_EQ(r.at(0), 7);
    EXPECT_EQ(r.at(1), 1);
    EXPECT_EQ(r.at(2), 9);
    EXPECT_EQ(r.at(3), 5);

    // Deliberate-fault check: a record without byte 1 used to throw, so the
    // ending never started; it reads as not completed and is written afresh.
    for (const Arr<int8_t>& shortRecord : {bytes({1}), bytes({})}) {
        PloverMIDlet::progressLoaded = false;
        PloverMIDlet::progressRecord = bytes({7, 1, 9});
        writeRecord(4, shortRecord);
        EXPECT_FALSE(PloverMIDlet::gameCompleted()) << shortRecord.length;
        PloverMIDlet::markGameCompleted(game);
        const Arr<int8_t> fresh = readRecord(4);
        ASSERT_EQ(fresh.length, 3) << shortRecord.length;
        EXPECT_EQ(fresh.at(0), 0) << shortRecord.length;
        EXPECT_EQ(fresh.at(1), 1) << shortRecord.length;
        EXPECT_EQ(fresh.at(2), 0) << shortRecord.length;
        EXPECT_TRUE(PloverMIDlet::gameCompleted()) << shortRecord.length;
    }
}

TEST_F(SavedGamesTest, AShortSlotShowsUnusedAndTheOtherSlotsAreStillRead) {
    // Deliberate-fault check: the first short record threw, the later slots
    // kept their old summaries (here: unused), and a new game erased one.
    PloverMIDlet::saveGameToSlot(game, 1);
    for (const int32_t length : {0, 1, 100, 198}) {
        writeRecord(1, Arr<int8_t>(length));
        PloverMIDlet::slotUsed.at(1) = 0;
        PloverMIDlet::slotPlayTime.at(1) = 0;
        ASSERT_NO_THROW(PloverMIDlet::readSaveSummaries()) << length;
        EXPECT_EQ(PloverMIDlet::slotUsed.at(0), 0) << length;
        EXPECT_EQ(PloverMIDlet::slotPlayTime.at(0), 0) << length;
        EXPECT_EQ(PloverMIDlet::slotUsed.at(1), 1) << length;
        EXPECT_EQ(PloverMIDlet::slotPlayTime.at(1), 654321) << length;
        EXPECT_EQ(PloverMIDlet::slotUsed.at(2), 0) << length;
    }
}

TEST_F(SavedGamesTest, AShortSlotAndAStrayedSlotByteLeaveTheOtherGamesAlone) {
    // Both faults together: a short record in slot 0 hid the later slots, and
    // slot 1's record naming slot 2 sent its saves over slot 2's game.
    game.bolts = 2002;
    PloverMIDlet::saveGameToSlot(game, 2);
    const Arr<int8_t> third = readRecord(3);
    game.bolts = 1001;
    PloverMIDlet::saveGameToSlot(game, 1);
    Arr<int8_t> second = readRecord(2);
    second.at(217) = 2;
    writeRecord(2, second);
    writeRecord(1, Arr<int8_t>(100));

    ASSERT_NO_THROW(PloverMIDlet::readSaveSummaries());
    EXPECT_EQ(PloverMIDlet::slotUsed.at(0), 0);
    EXPECT_EQ(PloverMIDlet::slotUsed.at(1), 1);
    EXPECT_EQ(PloverMIDlet::slotUsed.at(2), 1);

    PloverMIDlet::loadGameFromSlot(game, 1);
    game.bolts = 7777;
    PloverMIDlet::saveGameToSlot(game, game.saveSlot);
    EXPECT_EQ(readRecord(1).length, 100);
    EXPECT_EQ(readRecord(2).at(57), static_cast<int8_t>(7777 & 0xFF));
    const Arr<int8_t> thirdAfter = readRecord(3);
    ASSERT_EQ(thirdAfter.length, third.length);
    for (int32_t i = 0; i < third.length; ++i) EXPECT_EQ(thirdAfter.at(i), third.at(i)) << "byte " << i;
}

TEST_F(SavedGamesTest, ProgressThatCannotBeWrittenSendsTheGameToTheFrontEnd) {
    game.gameState = screen::Playing;
    game.repaintRequested = false;
    test::TempDir other;
    test::writeBytes(other.file("file"), "x");
    setSavesFolder(other.file("file") + "/saves");  // a folder inside a file: no write succeeds
    PloverMIDlet::markGameCompleted(game);
    EXPECT_EQ(game.gameState, screen::FrontEnd);
    EXPECT_TRUE(game.repaintRequested);
}

TEST_F(SavedGamesTest, LeavingTheProgramEndsItEvenWhenTheSaveThrows) {
    game.gameState = screen::PauseMenu;
    game.currentLevel = 3;
    game.saveSlot = 1;
    PloverMIDlet::slotBuffer = Arr<int8_t>(10);  // too small for a record
    // The exception still reaches the caller, so the request to quit has to be made on the
    // throwing path too, or the program would stay open after a failed save.
    EXPECT_THROW(midlet.destroyApp(true), JavaException);
    EXPECT_TRUE(game.quitRequested);
}

}  // namespace
}  // namespace tn
