// Tile layer: tile numbering, animated tiles, and painting through a window
// kept inside the layer with partly visible cells.
#include <gtest/gtest.h>

#include "runtime/graphics.h"
#include "runtime/tile_layer.h"

namespace tn {
namespace {

constexpr uint32_t kBack = 0xFF000000u;
constexpr int32_t kTw = 57, kTh = 38, kCols = 28, kRows = 18;

// Tileset pixels name their own place (y in 12 bits, x in 12 bits).
Image tileset(int32_t w, int32_t h) {
    Image img(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) img.pixels[y * w + x] = 0xFF000000u | (uint32_t(y) << 12) | uint32_t(x);
    }
    return img;
}

class TileLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer.setup(kCols, kRows, &image, kTw, kTh);
        layer.setViewSize(240, 299);
        for (int32_t r = 0; r < kRows; ++r) {
            for (int32_t c = 0; c < kCols; ++c) layer.setCell(c, r, (c * 3 + r) % 21);  // 0 leaves a hole
        }
    }

    // What the layer shows at layer pixel (lx, ly); kBack for an empty cell.
    uint32_t layerPixel(int32_t lx, int32_t ly) const {
        int32_t t = layer.cells.at((ly / kTh) * kCols + lx / kTw);
        if (t < 0) t = layer.animatedTiles.at(-t - 1);
        if (t <= 0) return kBack;
        const int32_t sx = layer.tileSrcX[t - 1] + lx % kTw, sy = layer.tileSrcY[t - 1] + ly % kTh;
        return image.pixels[sy * image.width + sx];
    }

    // Checks every framebuffer pixel: inside the visible rectangle it shows
    // the layer pixel (screen + shift), outside it is untouched.
    void expectPainted(const Graphics& g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t shiftX,
                       int32_t shiftY) const {
        for (int32_t y = 0; y < g.height; ++y) {
            for (int32_t x = 0; x < g.width; ++x) {
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                const uint32_t want = inside ? layerPixel(x + shiftX, y + shiftY) : kBack;
                ASSERT_EQ(g.pixels[y * g.width + x], want) << x << "," << y;
            }
        }
    }

    Image image = tileset(570, 76);
    TileLayer layer;
};

TEST_F(TileLayerTest, NumbersTilesRowByRow) {
    ASSERT_EQ(layer.tileSrcX.size(), 20u);
    EXPECT_EQ(layer.tileSrcX[10], 0);
    EXPECT_EQ(layer.tileSrcY[10], 38);
    EXPECT_EQ(layer.tileSrcX[19], 513);

    // Partial tiles at the right and bottom edges are not numbered.
    const Image odd = tileset(120, 80);
    TileLayer other;
    other.setup(2, 2, &odd, 57, 38);
    EXPECT_EQ(other.tileSrcX.size(), 4u);
    // Tiles without a size number nothing rather than loop.
    other.setup(2, 2, &odd, 0, 38);
    EXPECT_TRUE(other.tileSrcX.empty());
}

TEST_F(TileLayerTest, PaintsTheWindowWithTranslation) {
    Graphics g;
    layer.scrollX = 100;
    layer.scrollY = 50;
    g.translate(0, 21);
    layer.paint(g);
    expectPainted(g, 0, 21, 240, 320, 100, 50 - 21);
    EXPECT_EQ(g.translateY, 21);
}

TEST_F(TileLayerTest, WindowIsKeptInsideTheLayerOnTheRight) {
    Graphics g;
    layer.scrollX = 1500;  // layer is 1596 wide: only 96 columns remain
    layer.paint(g);
    expectPainted(g, 0, 0, 96, 299, 1500, 0);
    EXPECT_EQ(layer.scrollX, 1500);
    EXPECT_EQ(g.translateX, 0);
}

TEST_F(TileLayerTest, NegativeScrollLeavesAnEmptyStrip) {
    Graphics g;
    layer.scrollX = -10;
    layer.scrollY = -5;
    layer.paint(g);
    expectPainted(g, 10, 5, 240, 304, -10, -5);
}

TEST_F(TileLayerTest, ClipDrawsPartsOfCellsInPlace) {
    Graphics g;
    layer.scrollX = 30;
    layer.scrollY = 20;
    g.setClip(33, 41, 100, 50);  // cuts through cells on every side
    layer.paint(g);
    expectPainted(g, 33, 41, 133, 91, 30, 20);
}

TEST_F(TileLayerTest, TilesWithClearOrSoftPixelsBlendOverWhatIsThere) {
    // Tile 2 gets a clear pixel and a soft one; the others stay opaque and are copied.
    image.pixels[kTw + 5] = 0x00123456u;
    image.pixels[7 * image.width + kTw + 9] = 0x80FF0000u;
    layer.setup(kCols, kRows, &image, kTw, kTh);
    layer.setViewSize(240, 299);
    layer.setCell(0, 0, 1);
    layer.setCell(1, 0, 2);
    Graphics g;
    g.setColor(0xFF0000FFu);
    g.fillRect(0, 0, 240, 320);
    layer.paint(g);
    std::vector<uint8_t> opaque(20, 1);
    opaque[1] = 0;
    EXPECT_EQ(layer.tileOpaque, opaque);
    EXPECT_EQ(g.pixels[5], image.pixels[5]);              // tile 1
    EXPECT_EQ(g.pixels[kTw + 4], image.pixels[kTw + 4]);  // tile 2, opaque pixel
    EXPECT_EQ(g.pixels[kTw + 5], 0xFF0000FFu);            // clear: the blue stays
    EXPECT_EQ(g.pixels[7 * 240 + kTw + 9], 0xFF80007Fu);  // soft red over blue
}

TEST_F(TileLayerTest, AnimatedTilesShowTheirCurrentTile) {
    EXPECT_EQ(layer.createAnimatedTile(3), -1);
    EXPECT_EQ(layer.createAnimatedTile(7), -2);
    layer.setCell(0, 0, -2);
    layer.setCell(1, 0, -1);
    Graphics g;
    layer.paint(g);
    expectPainted(g, 0, 0, 240, 299, 0, 0);
    EXPECT_EQ(g.pixels[0], image.pixels[layer.tileSrcX[6]]);  // tile 7

    layer.setAnimatedTile(-2, 0);  // draws nothing now
    Graphics h;
    layer.paint(h);
    EXPECT_EQ(h.pixels[0], kBack);
    EXPECT_THROW(layer.setAnimatedTile(-3, 1), JavaException);
    EXPECT_THROW(layer.setCell(kCols, 0, 1), JavaException);
}

TEST_F(TileLayerTest, NegativeViewSizeEmptiesTheLayer) {
    layer.setViewSize(-1, 100);
    EXPECT_EQ(layer.viewWidth, 0);
    EXPECT_EQ(layer.viewHeight, 100);
    EXPECT_EQ(layer.tileset, nullptr);
    EXPECT_EQ(layer.cells.length, 0);
    layer.setViewSize(240, 299);
    Graphics g;
    layer.paint(g);
    expectPainted(g, 0, 0, 0, 0, 0, 0);
}

}  // namespace
}  // namespace tn
