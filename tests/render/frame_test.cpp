#include <gtest/gtest.h>

#include "game/constants.h"
#include "game/game.h"
#include "game_fixture.h"
#include "runtime/graphics.h"

namespace tn {
namespace {

constexpr uint32_t black = 0xFF000000;

struct FrameTest : ::testing::Test {
    test::GameFolders folders;  // no packs
    Game game{nullptr};
    Graphics g;

    void SetUp() override {
        test::createObjects(game);
        // These two live outside the game, so a value left behind by one test would reach the
        // next. An alpha of 256 paints without smoothing.
        renderAlpha = 256;
        tickedThisFrame = true;
    }
    void TearDown() override {
        renderAlpha = 256;
        tickedThisFrame = true;
    }
    uint32_t pixel(int32_t x, int32_t y) const { return g.pixels[static_cast<size_t>(y) * g.width + x]; }
    void fill(uint32_t argb) { std::fill(g.pixels.begin(), g.pixels.end(), argb); }
};

// Enemy and player positions count 256 to the pixel, so the 48-pixel limit on smoothing is 0x3000
// = 48 * 256 there. Platform offsets count whole pixels, and their limit is 48 itself.
struct SmoothingTest : FrameTest {
    void SetUp() override {
        FrameTest::SetUp();
        for (int32_t s = 0; s < 3; ++s) {
            game.enemies.at(s)->type = 1;
            game.enemies.at(s)->x = 1000;
            game.enemies.at(s)->y = 500;
        }
        game.cameraX = -100;
        game.playerX = 5000;
        game.platformKind.at(0) = 0;
        game.platformKind.at(1) = 2;
        game.crateKind.at(0) = 1;
        // The capture has to come after the old positions and before the new ones, because it is
        // the starting point of the interpolation. Its result becomes the flag without which
        // nothing is smoothed.
        game.snapshotValid = game.captureSnapshot(game.previousSnapshot);
        // One step later.
        game.enemies.at(0)->x = 1512;
        game.enemies.at(1)->x = 1000 + 0x4000;  // further than 48 pixels: shown where it is
        game.enemies.at(2)->type = 0;           // the slot now holds another enemy
        game.enemies.at(2)->x = 2000;
        game.cameraX = -140;
        game.playerX = 5000 + 0x3000;  // exactly the limit: still interpolated
        // One offset on the limit and one just past it: at half a step 48 is drawn as 24, while 49
        // is drawn whole.
        game.platformOffsetX.at(0) = 48;
        game.platformOffsetX.at(1) = 49;
        game.crateDrop.at(0) = 10;
        // No room was built: the in-level painters are left out.
        game.forceStep = true;
    }
};

TEST_F(SmoothingTest, PositionsAreDrawnBetweenStepsUnlessTheyJumped) {
    // Alpha 128 of 256 is half a step: enemy 0 is drawn at 1000 + (1512 - 1000) * 128 / 256 =
    // 1256.
    ASSERT_TRUE(game.prepareSmoothFrame(128));
    EXPECT_EQ(game.enemies.at(0)->x, 1256);
    EXPECT_EQ(game.enemies.at(0)->y, 500);
    EXPECT_EQ(game.enemies.at(1)->x, 1000 + 0x4000);
    EXPECT_EQ(game.enemies.at(2)->x, 2000);
    EXPECT_EQ(game.cameraX, -120);
    // The tile layer scrolls by the negated camera and must follow the smoothed value, or the
    // walls would be drawn out of line with the actors.
    EXPECT_EQ(game.tileLayer.scrollX, 120);
    EXPECT_EQ(game.playerX, 5000 + 0x1800);
    EXPECT_EQ(game.platformOffsetX.at(0), 24);
    EXPECT_EQ(game.platformOffsetX.at(1), 49);
    EXPECT_EQ(game.crateDrop.at(0), 5);

    // The interpolated values were written into the live fields. currentSnapshot holds what the
    // step had set, so applying it brings those positions and the tile scroll back.
    game.applySnapshot(game.currentSnapshot);
    EXPECT_EQ(game.enemies.at(0)->x, 1512);
    EXPECT_EQ(game.cameraX, -140);
    EXPECT_EQ(game.tileLayer.scrollX, 140);
    EXPECT_EQ(game.platformOffsetX.at(0), 48);
}

TEST_F(SmoothingTest, NoSnapshotThisTickMeansNoSmoothing) {
    // The previous positions are still stored, so the flag alone must stop the smoothing.
    game.snapshotValid = false;
    EXPECT_FALSE(game.prepareSmoothFrame(128));
    EXPECT_EQ(game.enemies.at(0)->x, 1512);
}

TEST_F(SmoothingTest, PaintDrawsSmoothedAndLeavesTheTruePositions) {
    game.gameState = screen::Playing;
    renderAlpha = 128;
    tickedThisFrame = false;
    game.frameMillis = 40;
    game.paint(g);
    // The live fields are already restored when paint returns, so the drawn position is read from
    // drawnSnapshot. Enemy 0's x is one past the start of its entry.
    EXPECT_EQ(game.drawnSnapshot.at(snapshot::entryOf(0) + 1), 1256);
    EXPECT_EQ(game.enemies.at(0)->x, 1512);
    EXPECT_EQ(game.cameraX, -140);
    EXPECT_EQ(game.frameMillis, 40);
}

TEST_F(SmoothingTest, PainterExceptionStillRestoresTheTruePositions) {
    game.gameState = screen::Playing;
    // With forceStep off the in-level painters run, so the exception comes while the smoothed
    // positions are in the live fields.
    game.forceStep = false;
    game.enemySlotCount = 11;  // the enemy painter loop runs past the array
    renderAlpha = 128;
    tickedThisFrame = false;
    game.frameMillis = 40;
    EXPECT_THROW(game.paint(g), JavaException);
    EXPECT_EQ(game.enemies.at(0)->x, 1512);
    EXPECT_EQ(game.playerX, 5000 + 0x3000);
    EXPECT_EQ(game.tileLayer.scrollX, 140);
    EXPECT_EQ(game.frameMillis, 40);
    // The translation must be undone on the exception path as well, or the next paint would be
    // shifted.
    EXPECT_EQ(g.translateX, 0);
}

TEST_F(SmoothingTest, NarrowStatesAndFullAlphaAreNotSmoothed) {
    game.gameState = screen::QuickSelect;  // wide, but drawn as a 240-pixel screen
    renderAlpha = 128;
    // The ring itself needs sprites these packs-less tests do not load.
    EXPECT_THROW(game.paint(g), JavaException);
    EXPECT_EQ(game.drawnSnapshot.at(snapshot::entryOf(0) + 1), 0);
    game.gameState = screen::Playing;
    renderAlpha = 256;
    game.paint(g);
    EXPECT_EQ(game.drawnSnapshot.at(snapshot::entryOf(0) + 1), 0);
}

TEST_F(FrameTest, LayoutChangeClearsTheWholeFramebufferOnce) {
    game.gameState = screen::LoadingPicture0;  // narrow, and draws nothing without a picture
    fill(0xFF123456);
    game.repaintRequested = false;
    game.paint(g);
    EXPECT_EQ(pixel(0, 0), black);
    EXPECT_EQ(pixel(239, 319), black);
    EXPECT_TRUE(game.repaintRequested);
    EXPECT_TRUE(game.hudDirty);

    fill(0xFF123456);
    game.repaintRequested = false;
    game.hudDirty = false;
    game.paint(g);  // same layout: nothing cleared
    EXPECT_EQ(pixel(5, 5), 0xFF123456u);
    EXPECT_FALSE(game.repaintRequested);

    // The width stays the same here; the change from a narrow to a wide state is enough to count
    // as a new layout.
    game.gameState = screen::Playing;  // narrow to wide
    game.forceStep = true;
    game.paint(g);
    EXPECT_EQ(pixel(5, 5), black);
    EXPECT_TRUE(game.hudDirty);

    fill(0xFF123456);
    g.resize(300);
    fill(0xFF123456);
    // The framebuffer and the game's own width change together; paint then hands the new width on
    // to the tile layer, the canvas and the centre.
    game.screenWidth = 300;  // a wider window
    game.paint(g);
    EXPECT_EQ(pixel(299, 100), black);
    EXPECT_EQ(game.tileLayer.viewWidth, 300);
    EXPECT_EQ(game.canvasWidth, 300);
    EXPECT_EQ(game.screenCentreX, 150);
}

TEST_F(FrameTest, NarrowScreensAreCentredInAWideFramebuffer) {
    Image white(240, 320, 0xFFFFFFFF);
    struct Case {
        int32_t width, offset;
    };
    // The offset is (width - 240) / 2 rounded down: 512 gives 136, while 241 gives 0 and leaves
    // its spare column, 240, black on the right.
    for (const Case c : {Case{512, 136}, Case{241, 0}, Case{240, 0}}) {
        g.resize(c.width);
        game.screenWidth = c.width;
        game.gameState = screen::LoadingPicture0;
        game.loadingImage = &white;
        game.repaintThisFrame = true;
        game.paint(g);
        EXPECT_EQ(game.canvasWidth, 240);
        EXPECT_EQ(game.screenCentreX, 120);
        EXPECT_EQ(pixel(c.offset, 10), 0xFFFFFFFFu) << c.width;
        EXPECT_EQ(pixel(c.offset + 239, 319), 0xFFFFFFFFu) << c.width;
        if (c.offset > 0) {
            EXPECT_EQ(pixel(c.offset - 1, 10), black);
        }
        if (c.offset + 240 < c.width) {
            EXPECT_EQ(pixel(c.offset + 240, 10), black) << c.width;
        }
        EXPECT_EQ(game.loadingImage, nullptr);  // each picture is drawn once
        EXPECT_EQ(g.translateX, 0);
    }
}

TEST_F(FrameTest, LoadingBarShowsProgressOnlyWhenLoadingWasSlow) {
    game.gameState = screen::LoadingPicture1;
    game.loadStep = 8;
    game.paint(g);
    EXPECT_EQ(pixel(60, 300), black);
    game.loadWasSlow = true;
    game.paint(g);
    EXPECT_EQ(pixel(39, 298), 0xFFCC0000u);
    EXPECT_EQ(pixel(118, 306), 0xFFCC0000u);  // 80 pixels: 8 * 163 / 16 - 1
    EXPECT_EQ(pixel(119, 300), black);
    // Opposite corners of the frame. A full bar at step 16 has 16 * 163 / 16 - 1 = 162 columns, 39
    // to 200, and so ends just inside the right edge at 201.
    EXPECT_EQ(pixel(38, 297), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(201, 307), 0xFFFFFFFFu);

    // Loading done: no bar on frames with or without a repaint, so its fill
    // never runs past its frame.
    for (bool repaint : {false, true}) {
        fill(black);
        // By the same formula step 17 would fill 172 columns, up to 210 and past the frame; the
        // check at column 205 watches for that.
        game.loadStep = 17;
        game.repaintThisFrame = repaint;
        game.paint(g);
        EXPECT_EQ(pixel(39, 298), black) << repaint;
        EXPECT_EQ(pixel(205, 300), black) << repaint;
        EXPECT_EQ(pixel(38, 297), black) << repaint;
    }
}

struct StatusBarTest : FrameTest {
    // Twelve icons of 12 rows each; icon k is coloured 0xFF0000k0.
    Image strip{16, 144};
    void SetUp() override {
        FrameTest::SetUp();
        for (int32_t y = 0; y < 144; ++y)
            for (int32_t x = 0; x < 16; ++x)
                strip.pixels[static_cast<size_t>(y) * 16 + x] = 0xFF000000u | ((y / 12) << 4);
        game.iconStrip = &strip;
        game.currentWeapon = 0;
        game.gameState = screen::Playing;
    }
    // The cells stand in ten columns of two, with even i above odd. Cell 3 is read at column 6 * 1
    // + 83 = 89, row 6 + 5 = 11.
    bool lost(int32_t i) { return pixel(6 * (i / 2) + 83, (i & 1) * 6 + 5) == 0xFFA51300u; }
};

TEST_F(StatusBarTest, LostHealthCoversTheHealthCells) {
    struct Case {
        int32_t health, squares;
    };
    // The squares are 20 - health, so 17 gives 3. Health -3 is raised to 0 first and gives 20.
    for (const Case c : {Case{17, 3}, Case{20, 0}, Case{1, 19}, Case{-3, 20}}) {
        fill(0xFF123456);
        game.health = c.health;
        game.hudDirty = true;
        game.paintStatusBar(g);
        int32_t painted = 0;
        for (int32_t i = 0; i < 20; ++i) painted += lost(i) ? 1 : 0;
        EXPECT_EQ(painted, c.squares) << c.health;
        // The count alone would accept gaps; the lost cells must run on from cell 0.
        for (int32_t i = 0; i < c.squares; ++i) EXPECT_TRUE(lost(i)) << c.health << " square " << i;
        EXPECT_FALSE(game.hudDirty);
        EXPECT_EQ(pixel(230, 2), black);  // the bar is cleared first
    }
    EXPECT_EQ(game.health, 0);  // a negative health is shown as 0
}

TEST_F(StatusBarTest, WeaponIconAndNumbersAreShownForTheCurrentWeapon) {
    game.ammo.at(3) = 25;
    game.currentWeapon = 3;
    game.bolts = 1234;
    game.health = 20;
    game.paintStatusBar(g);
    EXPECT_EQ(pixel(3, 4), 0xFF000020u);  // icon 2 of the strip: weapon 3
    EXPECT_EQ(pixel(18, 15), 0xFF000020u);
    EXPECT_EQ(game.ammoText.text(), u"25");
    EXPECT_EQ(game.boltsText.text(), u"1234");
    game.currentWeapon = 6;  // no ammunition count for weapon 6
    game.bolts = 0;
    game.paintStatusBar(g);
    // This is the text left from the previous paint: weapon 6 skips the ammunition text, while the
    // bolts are written again.
    EXPECT_EQ(game.ammoText.text(), u"25");
    EXPECT_EQ(game.boltsText.text(), u"0");
}

// An open message asks for the bar again every frame; the next frame draws
// it again whenever it would not come out as it stands.
TEST_F(StatusBarTest, AnOpenMessageGetsTheBarDrawnAgainWhenItWouldLookDifferent) {
    struct Case {
        const char* what;
        void (*change)(Game&);
        bool otherPainter, otherFramebuffer, redrawn;
    };
    const Case cases[] = {
        {"nothing", [](Game&) {}, false, false, false},
        {"bolts", [](Game& x) { x.bolts += 10; }, false, false, true},
        {"health", [](Game& x) { x.health -= 4; }, false, false, true},
        {"negative health", [](Game& x) { x.health = -2; }, false, false, true},
        {"weapon", [](Game& x) { x.currentWeapon = 2; }, false, false, true},
        {"ammunition shown", [](Game& x) { x.ammo.at(3) -= 1; }, false, false, true},
        {"ammunition of another weapon", [](Game& x) { x.ammo.at(2) -= 1; }, false, false, false},
        {"a weapon the bar cannot show", [](Game& x) { x.currentWeapon = 99; }, false, false, true},
        {"a menu frame in between", [](Game&) {}, true, false, true},
        {"another framebuffer", [](Game&) {}, false, true, true},
    };
    Graphics other;
    for (const Case& c : cases) {
        game.health = 20;
        game.currentWeapon = 3;
        game.ammo.at(3) = 25;
        game.ammo.at(2) = 7;
        game.bolts = 100;
        game.answerStatusBarAsk(g);  // an in-level frame: the bar drawn in it
        game.paintStatusBar(g);
        game.statusBarAsked = true;  // the message box of that frame
        game.hudDirty = false;
        c.change(game);
        game.paintedFrames += c.otherPainter ? 2 : 1;
        game.answerStatusBarAsk(c.otherFramebuffer ? other : g);
        EXPECT_EQ(game.hudDirty, c.redrawn) << c.what;
        EXPECT_FALSE(game.statusBarAsked) << c.what;
    }
}

TEST_F(StatusBarTest, StatusBarIsCentredOnWideScreens) {
    g.resize(300);
    game.screenWidth = 300;
    game.health = 19;
    game.paintStatusBar(g);
    // Health 19 loses cell 0 alone, at column 83, and centring moves it by (300 - 240) / 2 = 30.
    EXPECT_EQ(pixel(83 + 30, 5), 0xFFA51300u);
    EXPECT_EQ(g.translateX, 0);
}

TEST_F(StatusBarTest, GrappleIconShowsTheEighthIconBelowTheBar) {
    fill(black);
    game.paintGrappleIcon(g);
    // Counted from 0 this is icon 7, hence 0x70. It is centred at (240 - 16) / 2 = 112 and covers
    // rows 21 to 32.
    EXPECT_EQ(pixel(112, 21), 0xFF000070u);
    EXPECT_EQ(pixel(127, 32), 0xFF000070u);
    EXPECT_EQ(pixel(112, 33), black);
}

}  // namespace
}  // namespace tn
