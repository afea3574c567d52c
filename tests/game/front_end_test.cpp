// The front end on the fixture packs: its screens' keys, the text entry with
// multi-tap, the completion codes, the help demonstration and the title scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game_factory.h"
#include "game/keys.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/game_clock.h"
#include "runtime/graphics.h"
#include "runtime/record_store.h"
#include "host/program.h"
#include "support/temp_dir.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

// Writes the packs before the MIDlet's engine reads them.
struct PacksWritten {
    // Runs as a fixture member between the folders and the MIDlet. C++ builds members in
    // declaration order, so the packs land in the folders' data directory before the MIDlet
    // exists; moving the member breaks that.
    explicit PacksWritten(const test::GameFolders& folders) { EXPECT_TRUE(folders.writePacks(test::standardPacks())); }
};

// Builds the multi-tap table as one run of bytes, digit 0 first. Each group is its characters
// followed by its negated length, so "ABC2" becomes 65, 66, 67, 50, -4. The characters are ASCII
// and therefore positive, which makes the negative byte an unmistakable end of group.
std::vector<int8_t> tapTable() {
    const char* groups[10] = {" 0", ".-1", "ABC2", "DEF3", "GHI4", "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9"};
    std::vector<int8_t> t;
    for (const char* g : groups) {
        const std::string s(g);
        for (char c : s) t.push_back(static_cast<int8_t>(c));
        t.push_back(static_cast<int8_t>(-static_cast<int32_t>(s.size())));
    }
    return t;
}

struct FrontEndTest : ::testing::Test {
    test::GameFolders folders;
    PacksWritten packs{folders};
    PloverMIDlet midlet;
    Game& game = midlet.game();
    Graphics g;

    void SetUp() override {
        // These three are static and outlive each fixture, so they are reset before startApp() to
        // keep one test's progress out of the next.
        PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
        PloverMIDlet::progressRecord = Arr<int8_t>(3);
        PloverMIDlet::progressLoaded = false;
        midlet.startApp();
        // The limit of 1000 updates turns a loading sequence that never finishes into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 1000 && game.gameState != screen::FrontEnd; ++i) {
            game.tickMillis = 50;
            game.update();
        }
        ASSERT_EQ(game.gameState, screen::FrontEnd);
        ASSERT_EQ(game.frontScreen, 1);
        const std::vector<int8_t> t = tapTable();
        // The table is replaced only after loading has finished, so the digit keys in every test
        // work on the groups from tapTable().
        game.multiTapTable = Arr<int8_t>(static_cast<int32_t>(t.size()));
        for (size_t i = 0; i < t.size(); ++i) game.multiTapTable.at(static_cast<int32_t>(i)) = t[i];
        // From here time stands still unless a test moves it, which makes the multi-tap intervals
        // exact.
        useSimulatedClock(5000000);
        setSimulatedElapsed(0);
    }
    // The clock and the progress record are shared by the whole test program, so both are put back
    // for the tests that follow.
    void TearDown() override {
        useWallClock();
        PloverMIDlet::progressRecord = Arr<int8_t>(3);
        PloverMIDlet::progressLoaded = false;
    }

    // One front-end step's key handling with these key bits pressed.
    void press(int32_t bits) {
        game.pressedKeys = bits;
        game.menuKey = menuKeyFor(bits);
        game.frontEndKeys();
        game.pressedKeys = 0;
    }
    void digit(int32_t d) { press(keybit::digit(d)); }
    void select() { press(keybit::Select); }
    void back() { press(keybit::RightSoft); }
    void down() { press(keybit::Down); }
    void up() { press(keybit::Up); }
    void choose(int32_t item) {
        game.menuCursor = item;
        select();
    }
    // A game of level 3 in slot 1 (record 2, emptied), on the given screen.
    void inGameSavedToSlot1(int32_t state) {
        writeRecord(2, Arr<int8_t>());
        game.quitRequested = false;
        game.gameState = state;
        game.currentLevel = 3;
        game.saveSlot = 1;
        game.destinations = 0x15;
    }
    std::u16string name() const { return game.entryTexts.at(0).trim().text(); }
    void openTextEntry() {
        writeRecord(4, Arr<int8_t>{0, 1, 0});
        game.openFrontScreen(1);
        choose(2);
        ASSERT_EQ(game.frontScreen, 19);
    }
};

TEST_F(FrontEndTest, TitleBackAsksToLeaveAndNoReturnsToTheTitle) {
    back();
    EXPECT_EQ(game.frontScreen, 9);
    // On the leave question item 0 is no and item 1 is yes, so the cursor's starting place is the
    // harmless answer.
    choose(0);
    EXPECT_EQ(game.frontScreen, 1);
    EXPECT_FALSE(game.quitRequested);
    game.openFrontScreen(9);
    choose(1);
    EXPECT_TRUE(game.quitRequested);
}

TEST_F(FrontEndTest, TitleItemsOpenTheirScreens) {
    struct Case {
        int32_t item, screen;
    };
    // Item 2 needs a completed game: without one it shows the notice.
    const Case cases[] = {{0, 11}, {1, 4}, {2, 16}, {3, 2}, {4, 5}, {5, 8}, {6, 9}};
    for (const Case& c : cases) {
        // Each choice leaves the title, so it is opened again for every item.
        game.openFrontScreen(1);
        choose(c.item);
        EXPECT_EQ(game.frontScreen, c.screen) << c.item;
        EXPECT_EQ(game.menuCursor, 0) << c.item;
    }
}

TEST_F(FrontEndTest, ListCursorWrapsAtBothEnds) {
    // The title has seven items, 0 to 6: up from 0 lands on 6, and down from 6 lands on 0.
    up();
    EXPECT_EQ(game.menuCursor, 6);
    down();
    EXPECT_EQ(game.menuCursor, 0);
    down();
    EXPECT_EQ(game.menuCursor, 1);
}

TEST_F(FrontEndTest, SlotListsLoadOnlyUsedSlotsAndAskBeforeOverwriting) {
    game.openFrontScreen(4);
    choose(1);  // empty: nothing happens
    EXPECT_EQ(game.gameState, screen::FrontEnd);
    EXPECT_EQ(game.frontScreen, 4);

    game.destinations = 1;
    game.newDestination = 4;
    PloverMIDlet::saveGameToSlot(game, 1);
    game.openFrontScreen(4);
    choose(1);
    EXPECT_EQ(game.gameState, screen::GalaxyMap);
    EXPECT_EQ(game.destinations, 1);
    EXPECT_EQ(game.menuCursor, 2);  // the newest destination

    // New game on a used slot asks first; no returns to the slot list.
    game.gameState = screen::FrontEnd;
    game.openFrontScreen(11);
    choose(1);
    EXPECT_EQ(game.frontScreen, 7);
    EXPECT_TRUE(game.loadAfterConfirm);
    EXPECT_EQ(game.menuChoice, 1);
    choose(0);
    EXPECT_EQ(game.frontScreen, 11);
    EXPECT_EQ(readRecord(2).at(0), 1);
}

TEST_F(FrontEndTest, ANewGameInAnEmptySlotErasesItAndStarts) {
    game.openFrontScreen(11);
    choose(2);
    EXPECT_EQ(game.saveSlot, 2);
    EXPECT_EQ(game.gameState, screen::NewGameReady);
    EXPECT_EQ(game.currentLevel, 1);
    // Erasing leaves a record of the full 218 bytes with 0 in its first byte; the record itself is
    // not removed.
    const Arr<int8_t> erased = readRecord(3);
    ASSERT_EQ(erased.length, 218);
    EXPECT_EQ(erased.at(0), 0);
}

TEST_F(FrontEndTest, DeletingASlotAsksAndErasesIt) {
    game.destinations = 1;
    PloverMIDlet::saveGameToSlot(game, 2);
    game.openFrontScreen(2);
    choose(5);
    ASSERT_EQ(game.frontScreen, 6);
    choose(0);  // empty slot: nothing
    EXPECT_EQ(game.frontScreen, 6);
    choose(2);
    ASSERT_EQ(game.frontScreen, 7);
    EXPECT_FALSE(game.loadAfterConfirm);
    back();
    EXPECT_EQ(game.frontScreen, 6);
    EXPECT_EQ(readRecord(3).at(0), 1);
    choose(2);
    choose(1);
    EXPECT_EQ(game.frontScreen, 6);
    EXPECT_EQ(game.menuChoice, -1);
    EXPECT_EQ(readRecord(3).at(0), 0);
    EXPECT_EQ(PloverMIDlet::slotUsed.at(2), 0);
}

TEST_F(FrontEndTest, CodeNeedsACompletedGameAndShowsTwoCodesForTheName) {
    openTextEntry();
    EXPECT_EQ(game.entryTexts.length, 2);
    EXPECT_TRUE(game.nameFieldActive);
    EXPECT_EQ(game.caret, 0);
    // Four different keys never cycle, so each writes the first letter of its group: A, D, G and
    // J.
    for (int32_t d : {2, 3, 4, 5}) digit(d);
    select();
    ASSERT_EQ(game.frontScreen, 17);
    EXPECT_EQ(game.playerName.text(), u"ADGJ");
    back();
    EXPECT_EQ(game.frontScreen, 15);
    press(keybit::LeftSoft);
    EXPECT_EQ(game.frontScreen, 1);

    struct Case {
        const char16_t* name;
        std::vector<int32_t> symbols;  // code 0, then code 1
    };
    // The first two rows differ only in letter case and expect the same symbols, so case must not
    // affect the codes. The last row covers a digit, punctuation and a blank inside the name.
    const Case cases[] = {
        {u"ABCD", {2, 0, 1, 1, 1, 2, 0, 3, 0, 0, 2, 0, 2, 3, 2, 2}},
        {u"abcd", {2, 0, 1, 1, 1, 2, 0, 3, 0, 0, 2, 0, 2, 3, 2, 2}},
        {u"TINKER", {0, 2, 2, 0, 3, 3, 2, 2, 1, 1, 2, 0, 1, 1, 2, 0}},
        {u"Q-9.x Z", {1, 2, 3, 3, 0, 0, 0, 2, 1, 1, 2, 3, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Setting the name directly allows names that would be slow to tap in; opening screen 17
        // is what computes the symbols.
        game.playerName = String(c.name);
        game.openFrontScreen(17);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < 16; ++i) got.push_back(game.codeSymbols.at(i));
        // The name is narrowed character by character for the failure message, which works because
        // these names are plain ASCII.
        EXPECT_EQ(got, c.symbols) << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

TEST_F(FrontEndTest, NamesNeedFourToFifteenCharactersWithoutTheBlanksAround) {
    struct Case {
        std::vector<int32_t> digits;
        int32_t screen;
        const char16_t* name;
    };
    // Digit 0 starts with a blank; a different digit moves on one place first.
    const Case cases[] = {
        {{2, 3, 4}, 20, u"ADG"},
        {{0, 2, 3, 4, 5, 0}, 17, u"ADGJ"},
        {{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8}, 17, u"ADGJMPTWADGJMPT"},
    };
    for (const Case& c : cases) {
        // Opening the entry again gives every case an empty field and a caret at 0; otherwise the
        // names would run together.
        openTextEntry();
        for (int32_t d : c.digits) digit(d);
        select();
        EXPECT_EQ(game.frontScreen, c.screen) << c.digits.size();
        // The name is stored even when it is refused: the three letters ADG lead to screen 20 but
        // are still in playerName. In the second case the six places hold a blank, ADGJ and a
        // blank, and only the four letters count.
        EXPECT_EQ(game.playerName.text(), c.name) << c.digits.size();
    }
}

TEST_F(FrontEndTest, MultiTapCyclesTheSameKeyInTimeAndMovesOnOtherwise) {
    struct Tap {
        int32_t key;       // a digit, or -1 for the right key
        int32_t atMillis;  // game clock
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        const char16_t* name;
        int32_t caret;
    };
    // Five taps on 2 give A, B, C, 2 and A again, and five on 7 give P, Q, R, S and 7. The limit
    // includes its last millisecond: a tap 1000 ms later still cycles to B, while one at 1001 ms
    // starts a new A in the next place.
    const Case cases[] = {
        {"one tap", {{2, 0}}, u"A", 0},
        {"same key again", {{2, 0}, {2, 100}}, u"B", 0},
        {"round the group", {{2, 0}, {2, 100}, {2, 200}, {2, 300}, {2, 400}}, u"A", 0},
        {"the digit last", {{7, 0}, {7, 10}, {7, 20}, {7, 30}, {7, 40}}, u"7", 0},
        {"another key", {{2, 0}, {3, 100}}, u"AD", 1},
        {"exactly a second later", {{2, 0}, {2, 1000}}, u"B", 0},
        {"after a pause", {{2, 0}, {2, 1001}}, u"AA", 1},
        {"right ends the cycling", {{2, 0}, {-1, 10}, {2, 20}}, u"AA", 1},
    };
    for (const Case& c : cases) {
        openTextEntry();
        for (const Tap& t : c.taps) {
            // The clock is moved before the key is handled, because the key's own time decides
            // between cycling and moving on.
            setSimulatedElapsed(t.atMillis);
            if (t.key < 0) {
                press(keybit::Right);
            } else {
                digit(t.key);
            }
        }
        EXPECT_EQ(name(), c.name) << c.what;
        EXPECT_EQ(game.caret, c.caret) << c.what;
        EXPECT_EQ(game.tapDigit, c.taps.back().key < 0 ? 2 : c.taps.back().key) << c.what;
    }
}

TEST_F(FrontEndTest, TheCaretStopsAtTheLastPlaceAndDeleteClearsBackwards) {
    openTextEntry();
    // The keys alternate so that no tap cycles. Places are numbered 0 to 14; the 15th key puts an
    // A in place 14, and the 16th, having nowhere to go, turns it into D.
    for (int32_t i = 0; i < 16; ++i) digit(i % 2 == 0 ? 2 : 3);
    EXPECT_EQ(name(), u"ADADADADADADADD");  // the 16th key replaces the last place
    EXPECT_EQ(game.caret, 14);
    // The caret stands on a filled place, so the first delete clears that place and stays. The
    // second finds it blank, steps back to 13 and clears there.
    press(keybit::Left);
    EXPECT_EQ(name(), u"ADADADADADADAD");
    EXPECT_EQ(game.caret, 14);
    press(keybit::Left);
    EXPECT_EQ(name(), u"ADADADADADADA");
    EXPECT_EQ(game.caret, 13);
    // With no last digit remembered, a tap straight after a delete can't cycle the character
    // before it.
    EXPECT_EQ(game.lastTapDigit, -1);
    // More presses than there are characters: at place 0 further deletes change nothing.
    for (int32_t i = 0; i < 20; ++i) press(keybit::Left);
    EXPECT_EQ(name(), u"");
    EXPECT_EQ(game.caret, 0);
}

TEST_F(FrontEndTest, TheNumberFieldWritesDigits) {
    openTextEntry();
    digit(2);
    down();
    EXPECT_FALSE(game.nameFieldActive);
    EXPECT_EQ(game.caret, 0);
    // The second 2 comes with the clock unmoved, so it counts as the same key again and the caret
    // stays, giving 429 from four taps.
    for (int32_t d : {4, 2, 2, 9}) digit(d);
    // A repeated digit stays one digit: there is nothing to cycle through.
    EXPECT_EQ(game.entryTexts.at(1).text(), u"429       ");
    EXPECT_EQ(name(), u"A");
    up();
    EXPECT_TRUE(game.nameFieldActive);
    // Returning to the name puts the caret behind its last character, so the next letter is added
    // after the A and doesn't replace it.
    EXPECT_EQ(game.caret, 1);
    digit(3);
    EXPECT_EQ(name(), u"AD");
    back();
    EXPECT_EQ(game.frontScreen, 1);
}

TEST_F(FrontEndTest, HelpPagesShowTheWeaponOfThePage) {
    game.openFrontScreen(5);
    EXPECT_EQ(game.currentWeapon, 0);
    // All bits are set, so every weapon counts as owned while the help is open.
    EXPECT_EQ(game.weaponsOwned, -1);
    EXPECT_EQ(game.helpPageShown, -1);
    // Indexed by page, with entry 0 unused. Going forward the weapon is the page minus 3, held
    // between 0 and 7: page 5 shows weapon 2.
    const int32_t forward[14] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7};
    for (int32_t page = 1; page <= 13; ++page) {
        press(keybit::Right);
        ASSERT_EQ(game.menuCursor, page);
        EXPECT_EQ(game.currentWeapon, forward[page]) << page;
        EXPECT_EQ(game.playerFrames.at(game.playerFrames.length - 1), game.weaponFrames.at(forward[page])) << page;
    }
    // Going back the weapon is the page minus 4, held to the same range, so it lags by one: page 5
    // now shows weapon 1.
    const int32_t backward[14] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7};
    for (int32_t page = 12; page >= 3; --page) {
        press(keybit::Left);
        ASSERT_EQ(game.menuCursor, page);
        EXPECT_EQ(game.currentWeapon, backward[page]) << page;
    }
    // Past either end the help returns to the title with both entry texts kept.
    game.menuCursor = 13;
    press(keybit::Right);
    EXPECT_EQ(game.frontScreen, 1);
    EXPECT_EQ(game.entryTexts.length, 2);
    game.openFrontScreen(5);
    press(keybit::Left);
    EXPECT_EQ(game.frontScreen, 1);
    EXPECT_EQ(game.currentWeapon, 1);
}

TEST_F(FrontEndTest, AfterTheHelpThePaintedNameEntryStillHasBothFields) {
    // Deliberate-fault check: the help used to empty the entry texts, and the
    // name entry then threw on every frame.
    game.openFrontScreen(5);
    game.menuCursor = 3;
    game.paintFrontEnd(g);  // page 3 clears the text box and the entry texts
    EXPECT_EQ(game.entryTexts.length, 2);
    select();
    openTextEntry();
    digit(6);
    EXPECT_NO_THROW(game.paintFrontEnd(g));
    EXPECT_EQ(name(), u"M");
}

TEST_F(FrontEndTest, HelpScrollKeysMoveTheTextBoxWithinItsLines) {
    game.openFrontScreen(5);
    game.paintFrontEnd(g);
    ASSERT_GT(game.textBoxLineCount, 0);
    up();
    EXPECT_EQ(game.textBoxTop, 0);
    // The flag is set by hand, so the result doesn't depend on how much of the text fits in the
    // box. Down moves only while the flag is false and there is more than one line.
    game.textBoxAtEnd = false;
    down();
    EXPECT_EQ(game.textBoxTop, game.textBoxLineCount > 1 ? 1 : 0);
    game.textBoxAtEnd = true;
    down();
    EXPECT_EQ(game.textBoxTop, game.textBoxLineCount > 1 ? 1 : 0);
    up();
    EXPECT_EQ(game.textBoxTop, 0);
}

TEST_F(FrontEndTest, AHelpBoxThatCouldNotBeLaidOutPaintsNoScrollBar) {
    // Page 0 long enough to scroll; pages 1 and 2 too long for the box's 30
    // lines, so their layouts fail and the box keeps what it had.
    std::vector<std::string> texts;
    for (int32_t k = 0; k < test::fixture::textCount; ++k) texts.push_back("T" + std::to_string(k));
    std::string words;
    for (int32_t i = 0; i < 60; ++i) words += "word ";
    texts[82] = words;
    for (int32_t k : {288, 289, 86, 87, 88, 290}) texts[static_cast<size_t>(k)] = words + words + words;
    test::FixturePacks packs = test::standardPacks();
    packs.set(2098, tools::textTable(texts));
    ASSERT_TRUE(folders.writePacks(packs));
    ASSERT_TRUE(game.resources.loadPacks(folders.data()));
    game.resources.loadTextTable(2098);

    game.openFrontScreen(5);
    game.paintFrontEnd(g);
    ASSERT_FALSE(game.textBoxAtEnd);
    down();
    down();
    ASSERT_EQ(game.textBoxTop, 2);
    struct Step {
        int32_t key;
        bool layoutFails;
    };
    // Forward to page 3, which empties the box, and back to page 2.
    const Step steps[] = {{keybit::Right, true}, {keybit::Right, true}, {keybit::Right, false}, {keybit::Left, true}};
    for (const Step& s : steps) {
        press(s.key);
        if (s.layoutFails) {
            EXPECT_THROW(game.paintFrontEnd(g), JavaException) << game.menuCursor;
        } else {
            game.paintFrontEnd(g);
        }
    }
    // Deliberate-fault check: the emptied box kept page 0's scroll position,
    // and the bar's scale then divided by its count of 0 lines (a native fault).
    EXPECT_EQ(game.textBoxLineCount, 0);
    EXPECT_EQ(game.textBoxTop, 0);
    EXPECT_NO_THROW(game.paintFrontEnd(g));
}

TEST_F(FrontEndTest, DemonstrationShotsMoveByTheSimpleRules) {
    game.openFrontScreen(5);
    game.menuCursor = 11;  // a page that fires nothing itself
    struct Case {
        int32_t type, x, y, vx, vy;
        int32_t steps;
        int32_t x2, y2, vy2;  // after the steps; type -1 when freed
        bool freed;
    };
    // Positions are in 1/256 pixel, so 61700 is just past 240 pixels and 82176 is 321. A positive
    // vy moves up for the bomb and drops by 256 a step: from 768 it rises 768, then 512, and is
    // left with 256. In freed rows only the type is checked.
    const Case cases[] = {
        {1, 1000, 500, 2048, 256, 2, 1000 + 4096, 1012, 256, false},         // straight on both axes
        {7, 61700, 0, 512, 0, 1, 62212, 0, 0, true},                         // past the right edge (240 px)
        {4, 1000, 20000, 256, 768, 2, 1512, 20000 - 768 - 512, 256, false},  // a bomb falls
        {4, 1000, 82176, 256, 768, 1, 1256, 82176, 768, true},               // below the screen
        {10, 1000, 500, 0, 0, 2, 1000, 500, 0, false},                       // a blast lasts 2 steps
        {10, 1000, 500, 0, 0, 3, 1000, 500, 0, true},
        {16, 1000, 500, 0, 0, 3, 1000, 500, 0, false},  // a ray 3
        {16, 1000, 500, 0, 0, 4, 1000, 500, 0, true},
        {25, 1000, 500, 64, 64, 3, 1000, 500, 64, false},  // explosions do not move here
    };
    for (const Case& c : cases) {
        Projectile& p = *game.playerShots.at(0);
        p.type = c.type;
        p.x = c.x;
        p.y = c.y;
        p.vx = c.vx;
        p.vy = c.vy;
        // The blast and the ray are freed by age, so a value left from the previous case would
        // shorten their lives.
        p.age = 0;
        for (int32_t i = 0; i < c.steps; ++i) game.frontEndStep();
        EXPECT_EQ(p.type, c.freed ? -1 : c.type) << c.type << " " << c.steps;
        if (!c.freed) {
            EXPECT_EQ(p.x, c.x2) << c.type;
            EXPECT_EQ(p.y, c.y2) << c.type;
            EXPECT_EQ(p.vy, c.vy2) << c.type;
        }
        p.release();
    }
}

TEST_F(FrontEndTest, TheWrenchPageSwingsThreeTimesThenRests) {
    game.openFrontScreen(5);
    game.menuCursor = 3;
    game.demoCounter = 0;
    std::vector<int32_t> swingsAt;
    for (int32_t step = 0; step < 80; ++step) {
        // Cleared before every step, so a swing is recorded only on the step that starts it.
        game.playerAction = 0;
        game.frontEndStep();
        if (game.playerAction == 8) swingsAt.push_back(step);
    }
    // Counts 1, 10 and 20; at 71 the counter restarts at 1, which swings again.
    EXPECT_EQ(swingsAt, (std::vector<int32_t>{1, 10, 20, 72}));
}

TEST_F(FrontEndTest, TitleScenePausesThenWalksAndTurnsAtFourHundredPixels) {
    game.openFrontScreen(1);
    EXPECT_EQ(game.titleTimer, 90);
    // The player starts 120 pixels left of the screen's edge. The timer starts at 90, and the
    // first movement comes on the twelfth step, after it has reached 101.
    EXPECT_EQ(game.playerX, -30720);
    EXPECT_EQ(game.enemies.at(0)->x, -0x2A00);
    EXPECT_TRUE(game.enemies.at(0)->facingRight);
    for (int32_t i = 0; i < 11; ++i) game.frontEndStep();
    EXPECT_EQ(game.titleTimer, 101);
    EXPECT_EQ(game.playerX, -30720);  // nothing moved during the pause
    game.frontEndStep();
    // 2048 is 8 pixels a step, so the walk from -120 to 400 pixels takes 65 steps.
    EXPECT_EQ(game.playerX, -30720 + 2048);
    EXPECT_EQ(game.enemies.at(0)->x, -0x2A00 + 2048);
    while (game.facingRight) game.frontEndStep();
    EXPECT_EQ(game.playerX, 102400);
    EXPECT_EQ(game.playerVX, -2048);
    // The turn places the enemy anew. Walking alone would have brought it to 122368 after 65
    // steps, not to 0x2C800.
    EXPECT_EQ(game.enemies.at(0)->x, 0x2C800);
    EXPECT_EQ(game.enemies.at(2)->vx, -2048);
    while (!game.facingRight) game.frontEndStep();
    EXPECT_EQ(game.titleTimer, 0);
    EXPECT_EQ(game.playerX, -30720);
    EXPECT_EQ(game.enemies.at(3)->x, 167680);
    EXPECT_EQ(game.enemies.at(3)->vx, 0);
}

// The walkers are put in new places by the scene, never walked there: every
// step that moves one more than 40 pixels counts as placing them anew.
TEST_F(FrontEndTest, TheTitleWalkersJumpOnlyWhenTheScenePlacesThemAnew) {
    game.openFrontScreen(1);
    int32_t before[4];
    int32_t jumps = 0;
    for (int32_t i = 0; i < 600; ++i) {
        for (int32_t s = 0; s < 4; ++s) before[s] = game.enemies.at(s)->x;
        const int32_t placements = game.enemyPlacements;
        game.frontEndStep();
        for (int32_t s = 0; s < 4; ++s) {
            if (std::abs(game.enemies.at(s)->x - before[s]) <= 40 * 256) continue;
            EXPECT_NE(game.enemyPlacements, placements) << "step " << i << " walker " << s;
            ++jumps;
        }
    }
    EXPECT_GT(jumps, 0);  // the turn and the restart happened
}

TEST_F(FrontEndTest, ClosingTheWindowSavesAGameInProgressOnly) {
    struct Case {
        const char* what;
        int32_t state;
        bool saved;
    };
    // Deliberate-fault check: closing the window used to lose the level's progress.
    const Case cases[] = {
        {"playing", screen::Playing, true},          {"pause menu", screen::PauseMenu, true},
        {"galaxy map", screen::GalaxyMap, true},     {"front end", screen::FrontEnd, false},
        {"loading", screen::LoadingPicture1, false}, {"no weapon frames", screen::Playing, true},
    };
    const Arr<Sprite*> weapons = game.weaponFrames;
    for (const Case& c : cases) {
        // Data without the weapon frames: showing the weapon throws, the game is still saved.
        const bool broken = std::string(c.what) == "no weapon frames";
        game.weaponFrames = broken ? Arr<Sprite*>() : weapons;
        inGameSavedToSlot1(c.state);
        game.bolts = 4321;
        // A challenge replaced the weapons; the saved game keeps the player's own.
        game.challengeActive = true;
        game.restorePoint.weaponsOwned = 0x0B;
        game.weaponsOwned = 0x40;
        game.currentWeapon = 6;
        if (broken) {
            EXPECT_THROW(game.programClosing(), JavaException);
        } else {
            game.programClosing();
        }
        EXPECT_TRUE(game.quitRequested) << c.what;
        const Arr<int8_t> r = readRecord(2);
        EXPECT_EQ(!r.isNull(), c.saved) << c.what;
        if (c.saved) {
            ASSERT_EQ(r.length, 218) << c.what;
            EXPECT_EQ(r.at(13), 0x0B) << c.what;
            EXPECT_EQ(r.at(57), static_cast<int8_t>(4321 & 0xFF)) << c.what;
            EXPECT_FALSE(game.challengeActive) << c.what;
            EXPECT_EQ(game.currentWeapon, 1) << c.what;
        }
    }
}

TEST_F(FrontEndTest, ClosingTheWindowOutsideAChallengeKeepsTheWeaponsGainedSinceTheLevelStarted) {
    struct Case {
        const char* what;
        int32_t state;
    };
    // Deliberate-fault check: closing used to put back the weapons of the
    // level's start (none after a load), and the screens over a level did not save.
    const Case cases[] = {
        {"galaxy map", screen::GalaxyMap},        {"vendor", screen::Vendor},     {"playing", screen::Playing},
        {"pause options", screen::PauseOptions},  {"quit?", screen::ConfirmQuit}, {"weapon ring", screen::QuickSelect},
        {"save or replay", screen::SaveOrReplay},
    };
    for (const Case& c : cases) {
        inGameSavedToSlot1(c.state);
        game.challengeActive = false;
        game.restorePoint.weaponsOwned = 0;  // as a loaded slot leaves it
        game.weaponsOwned = 0x3F;
        game.currentWeapon = 2;
        game.totalScore = 5000;
        game.levelScore = 700;
        game.programClosing();
        EXPECT_TRUE(game.quitRequested) << c.what;
        const Arr<int8_t> r = readRecord(2);
        ASSERT_EQ(r.length, 218) << c.what;
        EXPECT_EQ(r.at(13), 0x3F) << c.what;
        EXPECT_EQ(game.currentWeapon, 2) << c.what;
        // After the results the level's score is in, as the save item adds it.
        const int32_t score = (r.at(210) & 0xFF) << 8 | (r.at(211) & 0xFF);
        EXPECT_EQ(score, c.state == screen::SaveOrReplay ? 5700 : 5000) << c.what;
    }
}

TEST_F(FrontEndTest, EveryScreenPaints) {
    const int32_t screens[] = {1, 2, 4, 6, 7, 8, 9, 11, 15, 16, 17, 19, 20};
    openTextEntry();
    game.playerName = String(u"ABCD");
    for (int32_t s : screens) {
        // The screen number is set directly, so only painting is tested and no opening code runs.
        // The text entry opened above and the name supply what the entry and code screens draw.
        game.frontScreen = s;
        game.menuCursor = 0;
        EXPECT_NO_THROW(game.paintFrontEnd(g)) << s;
    }
    // Screen 8 uses the cursor as its page number, so each of its pages needs a paint of its own.
    for (int32_t p = 0; p <= 5; ++p) {
        game.frontScreen = 8;
        game.menuCursor = p;
        EXPECT_NO_THROW(game.paintFrontEnd(g)) << "information " << p;
    }
}

TEST(FrontEndDumpRun, LeavingFromTheTitleEndsTheRunWithItsOwnCode) {
    test::GameFolders folders;
    ASSERT_TRUE(folders.writePacks(test::standardPacks()));
    test::TempDir out;
    const std::string exe = out.file("tinhollow_port.exe");
    auto run = [&](std::vector<std::string> presses) {
        std::vector<std::string> args = {
            exe,        "--data", folders.data(), "--saves", out.file("saves"), "--dump", out.file("frame.bmp"),
            "--frames", "260",    "--clock",      "1000"};
        for (const std::string& p : presses) {
            args.push_back("--press");
            args.push_back(p);
        }
        return runProgram(args, exe, createGame, systemEnvironment(), createGameHooks);
    };
    // Back on the title asks to leave; down, select: yes.
    EXPECT_EQ(run({"back@200:2", "down@205:2", "fire@210:2"}), 42);
    // Select on "no" returns to the title and the run goes on.
    EXPECT_EQ(run({"back@200:2", "fire@210:2"}), 0);
}

}  // namespace
}  // namespace tn
