// The menu widgets, the message box's text and a few screens, on a game
// loaded from the fixture packs (every glyph of the fixture font is 6 wide).
#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/game.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/graphics.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

constexpr uint32_t black = 0xFF000000;

struct WidgetTest : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;
    Graphics g;
    std::vector<std::string> texts;
    int32_t lh = 0;

    void SetUp() override {
        for (int32_t k = 0; k < test::fixture::textCount; ++k) texts.push_back("T" + std::to_string(k));
    }
    void load() {
        test::FixturePacks packs = test::standardPacks();
        packs.set(2098, tools::textTable(texts));
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        game->readGameData();
        for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
        game->setFont(game->whiteFont);
        ASSERT_EQ(game->charWidth(u'A'), 6);
        lh = game->fontHeight();
        ASSERT_GT(lh, 0);
    }
    uint32_t pixel(int32_t x, int32_t y) const { return g.pixels[static_cast<size_t>(y) * g.width + x]; }
    // Leftmost column in the rows y0..y1 that is not black, or -1.
    int32_t leftmostInk(int32_t y0, int32_t y1) const {
        for (int32_t x = 0; x < g.width; ++x)
            for (int32_t y = y0; y <= y1; ++y)
                if (pixel(x, y) != black) return x;
        return -1;
    }
    void clear() { std::fill(g.pixels.begin(), g.pixels.end(), black); }
};

TEST_F(WidgetTest, WordWrapKeepsWordsWholeAndCountsTheirSpaces) {
    load();
    struct Case {
        const char16_t* text;
        int32_t x2, lines;
    };
    const Case cases[] = {
        {u"AB CD", 18, 2},                           // "AB " fills the line exactly, "CD" goes on
        {u"AB CD", 30, 1},       {u"AB CD", 17, 2},  // "AB " overflows alone and stays
        {u"ABCD", 12, 1},                            // one word wider than the line is not broken
        {u"", 100, 1},                               // an empty text still takes a line
        {u"AB AB AB AB", 36, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game->drawWrapped(g, String(c.text), 0, 40, TOP | LEFT, c.x2), 40 + c.lines * lh) << c.x2;
    }
}

TEST_F(WidgetTest, SelectedItemDrawsNothingButKeepsItsTextAndLine) {
    load();
    clear();
    EXPECT_EQ(game->paintMenuItem(g, String(u"ABCD"), 100, true, 0xFFFFFF), 100 + lh);
    EXPECT_EQ(game->selectedText.text(), u"ABCD");
    EXPECT_EQ(leftmostInk(100, 100 + lh), -1);
    EXPECT_EQ(game->paintMenuItem(g, String(u"ABCD"), 100, false, 0xFFFFFF), 100 + lh);
    EXPECT_NE(leftmostInk(100, 100 + lh), -1);
}

TEST_F(WidgetTest, SaveSlotsShowTheirPlayTimeOrTheirNumber) {
    texts[37] = "S%0 %1";
    load();
    PloverMIDlet::slotUsed = Arr<int8_t>(3);  // as the MIDlet creates them
    PloverMIDlet::slotPlayTime = Arr<int32_t>(3);
    PloverMIDlet::slotUsed.at(1) = 1;
    PloverMIDlet::slotPlayTime.at(1) = 3723000;
    PloverMIDlet::slotUsed.at(2) = 0;
    struct Case {
        int32_t slot;
        const char16_t* text;
    };
    const Case cases[] = {{1, u"S2 1:02:03"}, {2, u"T363"}};
    for (const Case& c : cases) {
        EXPECT_EQ(game->paintSaveSlot(g, c.slot, 100, true), 100 + lh);
        EXPECT_EQ(game->selectedText.text(), c.text) << c.slot;
    }
    EXPECT_THROW(game->paintSaveSlot(g, 3, 100, false), JavaException);
}

TEST_F(WidgetTest, SoftKeyLabelIsCutWithADotPastItsWidth) {
    // "." is not in the font, so the dot that replaces a character draws nothing.
    texts[400] = std::string(19, 'A');  // 19 x 6 + the dot's reserve = 120: fits
    texts[401] = std::string(20, 'A');  // 126 with the reserve: the 20th becomes "."
    texts[402] = std::string(30, 'A');
    load();
    const int32_t top = 322 - lh / 2 - lh;
    int32_t left[3];
    for (int32_t k = 0; k < 3; ++k) {
        clear();
        game->paintSoftKey(g, 400 + k, false);
        left[k] = leftmostInk(top, top + lh - 1);
    }
    EXPECT_EQ(left[1], left[0] - 6);  // 120 wide instead of 114
    EXPECT_EQ(left[2], left[1]);      // the same 19 characters and the dot
}

TEST_F(WidgetTest, TooWideTextsSlideWithTheBlinkTimer) {
    load();
    game->setFont(game->blackFont);
    const String text(u"ABCDEFGHIJ");  // 60 wide
    struct Case {
        int32_t inner, timer, blink, offset;
    };
    const Case cases[] = {
        {70, 0, 0, 5},                          // fits: centred
        {50, 2000, 0, -5},                      // 10 too wide, half way
        {50, 2000, 1, -5}, {50, 500, 0, 0},     // before the slide starts
        {50, 500, 1, -10}, {50, 3500, 0, -10},  // at the far end
    };
    for (const Case& c : cases) {
        game->frontBlinkTimer = c.timer;
        game->frontBlink = c.blink;
        EXPECT_EQ(game->scrollOffset(text, c.inner), c.offset) << c.inner << " " << c.timer << " " << c.blink;
    }
}

TEST_F(WidgetTest, TimeFormatter) {
    struct Case {
        int32_t millis;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0:00:00"},         {59999, u"0:00:59"},          {3723000, u"1:02:03"},
        {36000000, u"10:00:00"}, {600000 + 10000, u"0:10:10"},
    };
    for (const Case& c : cases) EXPECT_EQ(Game::formatTime(c.millis).text(), c.text) << c.millis;
}

TEST_F(WidgetTest, MessageTextShowsTwoLinesAndSaysWhereTheNextScreenfulStarts) {
    load();
    auto words = [](int32_t n) {
        std::u16string s;
        for (int32_t i = 0; i < n; ++i) s += u"AB ";
        return s;
    };
    struct Case {
        std::u16string text;
        int32_t next;
    };
    const std::u16string bar(1, char16_t{166});
    const Case cases[] = {
        {words(30), 78},                           // 13 words a line: the third line starts at 78
        {words(26), -1},                           // ends on its second line
        {words(5), -1},                            // one line
        {u"AB" + bar + u" CD" + bar + u" EF", 7},  // each bar ends a line, however much would fit
        {u"AB" + bar + u" CD", -1},
        {std::u16string(50, u'A'), -1},  // a word longer than a line is cut
        {std::u16string(80, u'A'), 78},
    };
    game->messageChained = false;
    for (const Case& c : cases) {
        game->messageText = String(c.text);
        EXPECT_EQ(game->paintMessageText(g, 0), c.next) << c.text.size();
    }
    // The second screenful of the first case.
    game->messageText = String(words(30));
    EXPECT_EQ(game->paintMessageText(g, 78), -1);
}

// The page's lines are measured once and drawn again from what was measured:
// each paint must match one measured afresh, as the start, the text or the
// layout (chained with a portrait) changes under it.
TEST_F(WidgetTest, MessagePageDrawnFromItsMeasuredLinesMatchesAFreshLayout) {
    load();
    std::u16string thirty, five;
    for (int32_t i = 0; i < 30; ++i) thirty += i < 5 ? u"CD " : u"AB ";
    for (int32_t i = 0; i < 5; ++i) five += u"AB ";
    const String a(thirty), b(five), sameAsA(thirty);
    game->messageId = 117;
    struct Step {
        const String* text;
        int32_t start;
        bool chained;
        int32_t next;
    };
    const Step steps[] = {
        {&a, 0, false, 78}, {&a, 0, false, 78},       {&a, 78, false, -1}, {&a, 0, false, 78}, {&b, 0, false, -1},
        {&a, 0, false, 78}, {&sameAsA, 0, false, 78}, {&a, 0, true, 66},  // narrower beside the portrait   {&a, 0,
                                                                          // false, 78},
    };
    int32_t k = 0;
    for (const Step& s : steps) {
        game->messageText = *s.text;
        game->messageChained = s.chained;
        clear();
        EXPECT_EQ(game->paintMessageText(g, s.start), s.next) << "step " << k;
        const std::vector<uint32_t> drawn = g.pixels;
        game->messagePage = {};
        clear();
        EXPECT_EQ(game->paintMessageText(g, s.start), s.next) << "step " << k;
        EXPECT_EQ(drawn, g.pixels) << "step " << k;
        ++k;
    }
}

TEST_F(WidgetTest, EndingDrawsItsLastPictureForAnyCounterBeyondTheTable) {
    load();
    const Arr<Sprite*> all = game->loadSpriteTable(3072);
    Arr<Sprite*> fifteen(15);
    for (int32_t k = 0; k < 15; ++k) fifteen.at(k) = all.at(k);
    game->endingFrames = fifteen;
    game->gameState = screen::Ending;
    game->totalScore = 4321;
    for (int32_t frame : {14, 15}) {
        game->endingFrame = frame;
        game->selectedText = String();
        EXPECT_NO_THROW(game->paintMenuScreen(g)) << frame;
        EXPECT_EQ(game->selectedText.text(), u"T3284321") << frame;  // the score line was drawn
    }
}

TEST_F(WidgetTest, PauseTickerScrollsAndComesBackFromTheRight) {
    texts[240] = std::string(50, 'A');  // 300 wide
    load();
    game->locationText = 8;
    game->gameState = screen::PauseMenu;
    struct Case {
        int32_t before, after;
    };
    const Case cases[] = {{240, 238}, {-242, -244}, {-243, 185}, {-300, 185}};
    for (const Case& c : cases) {
        game->tickerX = c.before;
        game->paintMenuScreen(g);
        EXPECT_EQ(game->tickerX, c.after) << c.before;
    }
}

TEST_F(WidgetTest, ChallengeListShowsTheOpenChallengesOfItsPage) {
    load();
    game->gameState = screen::ChallengeList;
    game->destinations = (1 << 24) | (1 << 25);
    game->menuPage = 1;
    struct Case {
        int32_t cursor;
        const char16_t* selected;
        bool down, up;
    };
    const Case cases[] = {{4, u"T69", true, false}, {5, u"T70", false, true}};
    for (const Case& c : cases) {
        clear();
        game->menuCursor = c.cursor;
        game->selectedText = String();
        game->paintMenuScreen(g);
        EXPECT_EQ(game->selectedText.text(), c.selected);
        EXPECT_EQ(pixel(215, 279) == 0xFFFF8830u, c.down) << c.cursor;
        EXPECT_EQ(pixel(215, 142) == 0xFFFF8830u, c.up) << c.cursor;
    }
}

TEST_F(WidgetTest, QuickSelectLocksOnlyTheWeaponsNotOwned) {
    load();
    for (int32_t i = 1; i <= 7; ++i) {
        game->ringOffsets.at(2 * i - 2) = static_cast<int8_t>(-110 + 24 * (i - 1));
        game->ringOffsets.at(2 * i - 1) = 80;
    }
    game->gameState = screen::QuickSelect;
    game->weaponsOwned = 0x25;  // wrench, 2, 5
    game->currentWeapon = 0;    // the wrench: no octagon over the locks
    clear();
    game->paintMenuScreen(g);
    for (int32_t i = 1; i <= 7; ++i) {
        const bool locked = pixel(120 - 110 + 24 * (i - 1) + 2 + 10, 170 + 80 + 2 + 10) == 0xFF909090u;
        EXPECT_EQ(locked, (0x25 & (1 << i)) == 0) << i;
    }
}

TEST_F(WidgetTest, VendorLeavesTheSlotOfAWeaponNotOwnedEmpty) {
    load();
    game->gameState = screen::Vendor;
    game->hintFlags = 0;
    const int32_t q = game->iconStrip->width + 2;
    for (int32_t owned : {0x0F, 0x2F}) {
        game->weaponsOwned = owned;
        game->menuCursor = 0;
        game->computeRefillCost();
        clear();
        game->paintMenuScreen(g);
        EXPECT_EQ(pixel(76 + 3 * q + 4, 162), 0xFF606060u);
        EXPECT_EQ(pixel(76 + 4 * q + 4, 162) == 0xFF606060u, owned == 0x2F) << owned;
    }
}

TEST_F(WidgetTest, PurchaseConfirmationPutsTheBarOfNoBelowTheItem) {
    load();
    game->gameState = screen::VendorConfirm;
    game->menuChoice = 1;
    game->menuCursor = 0;
    game->paintMenuScreen(g);
    // Item 0 is drawn one line above item 1 less the 6-pixel gap; its bar sits 6 lower.
    EXPECT_EQ(game->itemY.at(1) - game->itemY.at(0), game->lineHeight);
}

}  // namespace
}  // namespace tn
