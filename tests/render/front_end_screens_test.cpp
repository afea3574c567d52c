// The help pages' text box: its layout into lines and its scroll bar, on
// the fixture font (every character 6 pixels wide, lines 10 high).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game_fixture.h"
#include "runtime/graphics.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

constexpr int32_t kFirstText = 400;  // texts the tests write themselves

// Loads a game from packs in which each text not replaced by a test spells its own id, so a
// laid-out line such as T82 shows which text was used.
struct TextBoxTest : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;
    Graphics g;

    void start(const std::vector<std::string>& own) {
        test::FixturePacks packs = test::standardPacks();
        std::vector<std::string> texts;
        for (int32_t k = 0; k < test::fixture::textCount; ++k) texts.push_back("T" + std::to_string(k));
        // Entry i replaces text 400 + i. The vector index is unchecked, so 400 + own.size() must
        // not exceed textCount.
        for (size_t i = 0; i < own.size(); ++i) texts[kFirstText + i] = own[i];
        packs.set(2098, tools::textTable(texts));
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        game->gameState = screen::LoadingStart;
        // Loading advances through update. The limit makes a load that never reaches the front end
        // fail the assertion below instead of hanging.
        for (int i = 0; i < 1000 && game->gameState != screen::FrontEnd; ++i) {
            game->tickMillis = 50;
            game->update();
        }
        ASSERT_EQ(game->gameState, screen::FrontEnd);
        game->setFont(game->whiteFont);
        // The line breaks and thumb positions expected by the tests depend on these two sizes.
        ASSERT_EQ(game->charWidth(u'A'), 6);
        ASSERT_EQ(game->lineHeight, 10);
    }
    // The help pages' box: 138 wide, so a line holds 22 characters before the break.
    void layOut(int32_t count, int32_t capacity = 30) {
        Arr<int32_t> ids(count);
        for (int32_t i = 0; i < count; ++i) ids.at(i) = kFirstText + i;
        game->setupTextBox(ids, 27, 160, 138, 93, capacity);
    }
    std::vector<std::u16string> lines() const {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < game->textBoxLineCount; ++i) out.push_back(game->textBoxLines.at(i).text());
        return out;
    }
    uint32_t pixel(int32_t x, int32_t y) const { return g.pixels[static_cast<size_t>(y) * g.width + x]; }
};

TEST_F(TextBoxTest, TextsBreakAfterTheLastSpaceThatFitsAndEndWithAnEmptyLine) {
    start({"AAAA BBBB", "AAAAAAAAAA BBBBBBBBBB CCCCCCCC", "AAAAAAAAAAAAAAAAAAAAAAAAAAAA"});
    layOut(3);
    // The second text breaks after its 22nd character, a space, and the C word moves down whole.
    // The third has no space and is cut at 138 / 6 = 23 characters, leaving 5. One empty line
    // closes the whole box, not each text.
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"AAAA BBBB", u"AAAAAAAAAA BBBBBBBBBB ", u"CCCCCCCC",
                                                    u"AAAAAAAAAAAAAAAAAAAAAAA", u"AAAAA", u""}));
    EXPECT_EQ(game->textBoxTop, 0);
    EXPECT_FALSE(game->textBoxAtEnd);
}

TEST_F(TextBoxTest, AWordWiderThanTheBoxFillsTheCapacityAndThrows) {
    start({"AB CCCCCCCCCCCCCCCCCCCCCCCCCCCC"});
    try {
        layOut(1);
        // FAIL records the failure and returns, so a layout that does not throw cannot pass
        // unnoticed.
        FAIL() << "laid out";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.name, "ArrayIndexOutOfBounds");
    }
}

TEST_F(TextBoxTest, TheScrollBarShowsOnlyWhenTheLinesDoNotFit) {
    start({});
    struct Case {
        int32_t texts;  // one line each, plus the closing empty line
        bool bar;
    };
    const Case cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        std::fill(g.pixels.begin(), g.pixels.end(), 0xFF000000);
        layOut(c.texts);
        game->paintTextBox(g);
        // Nine texts make ten lines, which still count as fitting. The eleventh line brings the
        // bar, and the end is then out of view until the box is scrolled.
        EXPECT_EQ(game->textBoxAtEnd, !c.bar) << c.texts;
        const int32_t barX = 27 + 138;
        EXPECT_EQ(pixel(barX, 160) == 0xFFFFFFFF, c.bar) << c.texts;
        if (c.bar) {
            // The thumb covers the visible share: 10 of 11 lines of 93 pixels.
            EXPECT_EQ(pixel(barX + 2, 160 + 83), 0xFFFFFFFFu);
            // The thumb is 93 * 10 / 11, about 84 rows high, so row 83 is still covered and row 86
            // is not.
            EXPECT_EQ(pixel(barX + 2, 160 + 86), 0xFF000000u);
        }
    }
    // Scrolled down to the end, the bar stays and the thumb moves down.
    game->textBoxTop = 1;
    std::fill(g.pixels.begin(), g.pixels.end(), 0xFF000000);
    game->paintTextBox(g);
    EXPECT_TRUE(game->textBoxAtEnd);
    // One line of eleven moves the thumb by 93 / 11, about 8 rows: row 5 is uncovered and row 12
    // covered.
    EXPECT_EQ(pixel(27 + 138 + 2, 160 + 5), 0xFF000000u);
    EXPECT_EQ(pixel(27 + 138 + 2, 160 + 12), 0xFFFFFFFFu);
}

TEST_F(TextBoxTest, HelpPagesLayOutOncePerPageAndPageThreeClearsTheBox) {
    start({});
    game->openFrontScreen(5);
    game->paintFrontEnd(g);
    EXPECT_EQ(game->helpPageShown, 0);
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"T82", u"T83", u"T84", u"T85", u""}));
    // This serves as a mark, since a new layout would put the top back to 0.
    game->textBoxTop = 2;
    game->paintFrontEnd(g);
    EXPECT_EQ(game->textBoxTop, 2);  // the same page is not laid out again
    for (int32_t p : {1, 2, 3}) {
        game->menuCursor = p;
        game->paintFrontEnd(g);
    }
    EXPECT_EQ(game->textBoxLineCount, 0);
    EXPECT_TRUE(game->textBoxLines.isNull());
    // Page 2 was already laid out in the loop, but page 3 has dropped its lines since, so coming
    // back must build them again.
    game->menuCursor = 2;
    game->paintFrontEnd(g);
    EXPECT_EQ(lines(), (std::vector<std::u16string>{u"T87", u"T88", u"T290", u""}));
    EXPECT_EQ(game->textBoxTop, 0);
}

}  // namespace
}  // namespace tn
