// Sprite placement with flips and source corrections, and frames of playing
// animations: part offsets, mirroring and bounding boxes.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/graphics.h"
#include "runtime/sprite_drawing.h"
#include "support/sprite_data_writer.h"

namespace tn {
namespace {

constexpr uint32_t kBack = 0xFF000000u;

// Every pixel names its own place: 0xFF, then y in 12 bits and x in 12 bits.
Image placeImage(int32_t w, int32_t h) {
    Image img(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) img.pixels[y * w + x] = 0xFF000000u | (uint32_t(y) << 12) | uint32_t(x);
    }
    return img;
}
uint32_t place(int32_t x, int32_t y) { return 0xFF000000u | (uint32_t(y) << 12) | uint32_t(x); }

uint32_t at(const Graphics& g, int32_t x, int32_t y) { return g.pixels[y * g.width + x]; }

// The drawn pixels as a rectangle; everything outside it must be untouched.
void expectOnly(const Graphics& g, int32_t x0, int32_t y0, int32_t w, int32_t h,
                const std::function<uint32_t(int32_t, int32_t)>& expected) {
    for (int32_t y = 0; y < g.height; ++y) {
        for (int32_t x = 0; x < g.width; ++x) {
            const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            ASSERT_EQ(at(g, x, y), inside ? expected(x - x0, y - y0) : kBack) << x << "," << y;
        }
    }
}

Sprite sprite(const Image& img, int32_t offX, int32_t offY, int32_t srcX, int32_t srcY, int32_t w, int32_t h) {
    Sprite s;
    s.offsetX = static_cast<int16_t>(offX);
    s.offsetY = static_cast<int16_t>(offY);
    s.srcX = static_cast<int16_t>(srcX);
    s.srcY = static_cast<int16_t>(srcY);
    s.width = static_cast<int16_t>(w);
    s.height = static_cast<int16_t>(h);
    s.image = &img;
    return s;
}

TEST(DrawSprite, OffsetAndFlipsMoveTheRegion) {
    const Image img = placeImage(8, 8);
    const Sprite s = sprite(img, 2, 3, 1, 2, 4, 3);
    {
        Graphics g;
        drawSprite(g, s, 50, 60, 0);
        expectOnly(g, 52, 63, 4, 3, [](int32_t x, int32_t y) { return place(1 + x, 2 + y); });
    }
    {
        Graphics g;  // mirrored: offset becomes -(2 + 4), columns right to left
        drawSprite(g, s, 50, 60, 2);
        expectOnly(g, 44, 63, 4, 3, [](int32_t x, int32_t y) { return place(4 - x, 2 + y); });
    }
    {
        Graphics g;  // both: offset y becomes -(3 + 3), rows bottom to top
        drawSprite(g, s, 50, 60, 3);
        expectOnly(g, 44, 54, 4, 3, [](int32_t x, int32_t y) { return place(4 - x, 4 - y); });
    }
}

TEST(DrawSprite, SourceCorrections) {
    const Image img = placeImage(8, 8);
    {
        Graphics g;  // negative source x: 2 columns fewer, drawn 2 further left
        drawSprite(g, sprite(img, 0, 0, -2, 0, 5, 2), 50, 60, 0);
        expectOnly(g, 48, 60, 3, 2, [](int32_t x, int32_t y) { return place(x, y); });
    }
    {
        Graphics g;  // cut at the image's right and bottom edges
        drawSprite(g, sprite(img, 0, 0, 6, 5, 5, 5), 50, 60, 0);
        expectOnly(g, 50, 60, 2, 3, [](int32_t x, int32_t y) { return place(6 + x, 5 + y); });
    }
    {
        Graphics g;  // nothing left to draw
        drawSprite(g, sprite(img, 0, 0, 9, 0, 5, 5), 50, 60, 0);
        drawSprite(g, sprite(img, 0, 0, -5, 0, 5, 5), 50, 60, 0);
        drawSprite(g, sprite(img, 0, 0, 0, 0, 0, 5), 50, 60, 0);
        expectOnly(g, 0, 0, 0, 0, [](int32_t, int32_t) { return 0u; });
    }
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Frame 0: sprite 1 at (4, 0) and sprite 0 at (-3, 5); frame 1: sprite 5.
        const auto set = test::animationSetEntry({{-1, {{100, 0, 0, 0, 0}}}, {-1, {{100, 0, 0, 0, 1}}}},
                                                 {{{1, 4, 0}, {0, -3, 5}}, {{5, 0, 0}}});
        ASSERT_TRUE(anims.loadSet(1024, set.data(), static_cast<int32_t>(set.size())));
        anims.startAnimation(0, 1024, 0);
        anims.startAnimation(1, 1024, 1);
        sprites[0] = sprite(img, 1, 1, 0, 0, 3, 2);
        sprites[1] = sprite(img, 2, -1, 3, 0, 6, 4);
        table = Arr<Sprite*>({&sprites[0], &sprites[1]});
    }
    Image img = placeImage(16, 8);
    Sprite sprites[2];
    Arr<Sprite*> table;
    AnimationTables anims;
};

TEST_F(FrameTest, MirroredPartsMirrorTheirOffsets) {
    Graphics g;
    drawFrame(g, anims, table, 0, 100, 100, 2);
    // Part with dx 4 of a sprite with offsetX 2 and width 6 lands at x - 12.
    EXPECT_EQ(at(g, 88, 99), place(8, 0));
    EXPECT_EQ(at(g, 93, 99), place(3, 0));
    EXPECT_EQ(at(g, 87, 99), kBack);
    // The other part: -(-3 + 1 + 3) = -1, y 100 + 5 + 1.
    EXPECT_EQ(at(g, 99, 106), place(2, 0));
    EXPECT_EQ(at(g, 101, 107), place(0, 1));
    // The sprites themselves are unchanged.
    EXPECT_EQ(sprites[1].offsetX, 2);
}

TEST_F(FrameTest, BoundsCoverEveryPart) {
    Arr<int32_t> box(4);
    frameBounds(anims, table, 0, 100, 100, 0, box);
    // Parts: (6, -1, 6 x 4) and (-2, 6, 3 x 2).
    EXPECT_EQ(box.at(0), 98);
    EXPECT_EQ(box.at(1), 99);
    EXPECT_EQ(box.at(2), 14);
    EXPECT_EQ(box.at(3), 9);
    frameBounds(anims, table, 0, 100, 100, 3, box);
    // Mirrored and flipped: (-12, -3) and (-1, -8).
    EXPECT_EQ(box.at(0), 88);
    EXPECT_EQ(box.at(1), 92);
    EXPECT_EQ(box.at(2), 14);
    EXPECT_EQ(box.at(3), 9);

    Arr<int32_t> shortBox(2);
    EXPECT_THROW(frameBounds(anims, table, 0, 0, 0, 0, shortBox), JavaException);
    EXPECT_EQ(shortBox.at(0), -2);
    EXPECT_EQ(shortBox.at(1), -1);
}

TEST_F(FrameTest, IndicesOutsideTheTableThrow) {
    Graphics g;
    try {
        drawFrame(g, anims, table, 1, 0, 0, 0);  // sprite 5 of a table of 2
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.name, "ArrayIndexOutOfBounds");
    }
    EXPECT_THROW(drawFrame(g, anims, Arr<Sprite*>(), 0, 0, 0, 0), JavaException);
    Arr<int32_t> box(4);
    EXPECT_THROW(frameBounds(anims, Arr<Sprite*>(), 0, 0, 0, 0, box), JavaException);
}

}  // namespace
}  // namespace tn
