// The playfield painters on a level built by the test: the walls, the
// animated tiles, the blinking player.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "runtime/graphics.h"

namespace tn {
namespace {

using test::TestRoom;

constexpr uint32_t green = 0xFF00FF00;  // every sprite of the fixture packs
constexpr uint32_t black = 0xFF000000;

struct PlayfieldTest : ::testing::Test {
    test::LevelGame level;
    Graphics g;
    Game& game() { return *level.game; }
    // No bounds check: an x of -1 at y 5 would read the last pixel of row 4, so callers must keep
    // their points on screen.
    uint32_t pixel(int32_t x, int32_t y) const { return g.pixels[static_cast<size_t>(y) * g.width + x]; }
    void paintStep() {
        level.step();
        game().paint(g);
    }
};

TEST_F(PlayfieldTest, CellsAbove58AreFilledBlackOverTheirTile) {
    // W (198) is above 58 and Y (5) is not; side by side in row 10, columns 4 and 5, they are
    // compared in a single paint.
    TestRoom room(
        {
            "                            ",  //  0
            "                            ",  //  1
            "                            ",  //  2
            "                            ",  //  3
            "                            ",  //  4
            "                            ",  //  5
            "                            ",  //  6
            "                            ",  //  7
            "                            ",  //  8
            "                            ",  //  9
            "    WY                      ",  // 10
            "                            ",  // 11
            "                            ",  // 12
            "                            ",  // 13
            "===S========================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=198 Y=5");
    level.start({room});
    paintStep();
    const Game& gm = game();
    // Cells are 57 wide and 38 high, so this is 10 pixels down into row 10, shifted by the camera
    // as it stood for that paint.
    const int32_t y = 38 * 10 + gm.cameraY + 10;
    ASSERT_GT(y, 21);
    ASSERT_GE(57 * 4 + gm.cameraX, 0);
    ASSERT_LT(57 * 5 + gm.cameraX + 20, 240);
    EXPECT_EQ(pixel(57 * 4 + gm.cameraX + 20, y), black);
    EXPECT_NE(pixel(57 * 5 + gm.cameraX + 20, y), black);  // an open cell shows its tile
}

TEST_F(PlayfieldTest, AnimatedTilesChangeEverySixthFrameAndTheLightsStartOutOfStep) {
    const TestRoom room = test::startRoom(3);
    level.start({room});
    Game& gm = game();
    // A handle of 0 would make shown() read index -1.
    ASSERT_NE(gm.tileAnim22, 0);
    // Handles are negative and count down from -1: -1 is entry 0, -2 is entry 1.
    auto shown = [&](int32_t handle) { return gm.tileLayer.animatedTiles.at(-handle - 1); };
    std::vector<int32_t> water, lights;
    // Only paint runs here, no game step, so the animation is counted in paints.
    for (int32_t frame = 0; frame < 13; ++frame) {
        gm.paint(g);
        water.push_back(shown(gm.tileAnim22));
        if (frame == 0) {
            for (int32_t k = 0; k < 4; ++k) lights.push_back(shown(gm.tileAnim27 - k));
        }
    }
    // The tile changes on paints 1, 7 and 13, giving six of 23, six of 24, then 23 again.
    EXPECT_EQ(water, (std::vector<int32_t>{23, 23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 23}));
    EXPECT_EQ(lights, (std::vector<int32_t>{28, 29, 30, 31}));
    EXPECT_EQ(shown(gm.tileAnim24), 25);
    // Thirteen frames: three changes, so each light moved on three phases.
    EXPECT_EQ(gm.tilePhases.at(0), 3);
    // The second light began one phase ahead, so three changes take it from 1 through 2 and 3 back
    // to 0.
    EXPECT_EQ(gm.tilePhases.at(1), 0);
    // 13 paints in rounds of six leave a count of 1.
    EXPECT_EQ(gm.tileFrameCounter, 1);
}

TEST_F(PlayfieldTest, ThePlayerBlinksWhileGraceStepsAreOdd) {
    const TestRoom room = test::startRoom(3);
    level.start({room});
    Game& gm = game();
    level.steps(12);  // past the start's grace steps
    for (int32_t grace : {0, 3, 4}) {
        gm.graceSteps = grace;
        gm.paint(g);
        // Player positions carry 8 fraction bits, hence the shift before adding the camera's whole
        // pixels.
        const int32_t x = gm.cameraX + (gm.playerX >> 8) + 5;
        const int32_t y = gm.cameraY + (gm.playerY >> 8) - 12 + 20;
        // Sprites are solid green, so green at this point means the player was drawn: at 0 and 4,
        // but not at 3.
        EXPECT_EQ(pixel(x, y) == green, grace % 2 == 0) << grace;
    }
}

}  // namespace
}  // namespace tn
