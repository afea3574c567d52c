/*
 * Checks what Graphics draws by comparing its framebuffer with hand-worked pixels or with slow
 * reference routines. The ref functions take a Graphics too, but use only its pixels, clip,
 * translation and colour, so one starting state can be given to both sides and the whole buffers
 * compared afterwards. Tests with hand-worked results gather changed pixels through drawn, which
 * treats opaque black, the colour of a new buffer, as untouched. Image tests use numbered sources,
 * whose pixel values tell where each one came from. The random tests set translation before clip,
 * because setClip applies the translation in force when it is called.
 */
#include "runtime/graphics.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "runtime/file_io.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

using Points = std::set<std::pair<int, int>>;

// Pixels that differ from opaque black.
Points drawn(const Graphics& g) {
    // The whole 32-bit word is compared, so a pixel whose colour is still black but whose alpha
    // has changed counts as drawn. Drawing opaque black cannot be seen this way.
    Points out;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (g.pixels[y * g.width + x] != 0xFF000000u) out.insert({x, y});
        }
    }
    return out;
}

// There is no bounds check: x must be below g.width, or the index lands in the next row.
uint32_t at(const Graphics& g, int x, int y) { return g.pixels[y * g.width + x]; }

// ---- Reference drawing, one pixel at a time, straight from the definitions.

uint32_t refBlend(uint32_t s, uint32_t a, uint32_t d) {
    // The result is always opaque, whatever alpha the destination had. Each channel is weighted
    // and divided by 255, rounding down: red 255 at alpha 128 over 0 gives 255 * 128 / 255 = 128.
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sc = (s >> shift) & 255u, dc = (d >> shift) & 255u;
        out |= ((sc * a + dc * (255u - a)) / 255u) << shift;
    }
    return out;
}

// Clip edges are framebuffer coordinates, left and top included, right and bottom excluded. A left
// edge at or past the right one therefore admits no pixel.
bool inClip(const Graphics& g, int x, int y) {
    return x >= g.clipLeft && x < g.clipRight && y >= g.clipTop && y < g.clipBottom;
}

// Takes framebuffer coordinates, with translation already added by the caller. Alpha 0 must skip
// the write, not blend: refBlend would force the destination's alpha to 255.
void refTransfer(Graphics& g, int x, int y, uint32_t s) {
    if (!inClip(g, x, y)) return;
    uint32_t a = s >> 24;
    uint32_t& d = g.pixels[y * g.width + x];
    if (a == 255u) {
        d = s;
    } else if (a != 0u) {
        d = refBlend(s, a, d);
    }
}

// Stores the colour word as it is, alpha included, instead of going through refTransfer. A zero or
// negative size runs no loop.
void refFillRect(Graphics& g, int x, int y, int w, int h) {
    x += g.translateX;
    y += g.translateY;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (inClip(g, i, j)) g.pixels[j * g.width + i] = g.colour;
        }
    }
}

void refFillOval(Graphics& g, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    x += g.translateX;
    y += g.translateY;
    for (int j = y; j < y + h; ++j) {
        // Each pixel is judged at its centre, scaled so that the oval is the unit circle. For a 2
        // x 2 oval the centres lie at -0.5 and 0.5 on both axes, and 0.25 + 0.25 is within 1, so
        // all four pixels are filled.
        double ry = (j + 0.5 - (y + h * 0.5)) / (h * 0.5);
        for (int i = x; i < x + w; ++i) {
            double rx = (i + 0.5 - (x + w * 0.5)) / (w * 0.5);
            if (rx * rx + ry * ry <= 1.0) refTransfer(g, i, j, g.colour);
        }
    }
}

void refFillTriangle(Graphics& g, int x1, int y1, int x2, int y2, int x3, int y3, uint32_t rgb) {
    x1 += g.translateX, x2 += g.translateX, x3 += g.translateX;
    y1 += g.translateY, y2 += g.translateY, y3 += g.translateY;
    // Twice the signed area, whose sign gives the order of the corners. Zero means they are
    // collinear, and nothing is drawn.
    int a = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    if (a == 0) return;
    for (int j = std::min({y1, y2, y3}); j <= std::max({y1, y2, y3}); ++j) {
        for (int i = std::min({x1, x2, x3}); i <= std::max({x1, x2, x3}); ++i) {
            // Each value tells on which side of one edge the pixel lies, and the three add up to
            // a. For (0,0), (4,0), (0,4), a is 16 and pixel (1,1) gives 8, 4 and 4. Zero lies on
            // an edge and counts as inside, so edges and corners are filled in either corner
            // order.
            int e1 = (j - y2) * (x3 - x2) - (i - x2) * (y3 - y2);
            int e2 = (j - y3) * (x1 - x3) - (i - x3) * (y1 - y3);
            int e3 = (j - y1) * (x2 - x1) - (i - x1) * (y2 - y1);
            if ((a > 0 && e1 >= 0 && e2 >= 0 && e3 >= 0) || (a < 0 && e1 <= 0 && e2 <= 0 && e3 <= 0)) {
                refTransfer(g, i, j, 0xFF000000u | rgb);
            }
        }
    }
}

void refDrawRegion(Graphics& g, const Image& img, int sx, int sy, int w, int h, int transform, int x, int y,
                   int anchor) {
    // HCENTER is tested before RIGHT and VCENTER before BOTTOM, so centring wins when both bits
    // are set. Halves round down: width 7 moves x by 3.
    if (anchor & HCENTER) {
        x -= w >> 1;
    } else if (anchor & RIGHT) {
        x -= w;
    }
    if (anchor & VCENTER) {
        y -= h >> 1;
    } else if (anchor & BOTTOM) {
        y -= h;
    }
    int X = x + g.translateX, Y = y + g.translateY;
    for (int i = 0; i < h; ++i) {
        int dy = Y + i;
        if (dy < g.clipTop || dy >= g.clipBottom) continue;
        // Bit 0 of transform reverses the rows and bit 1 the columns; higher bits have no effect.
        // With sy 3 and h 2, a reversed region reads row 4 first, then row 3.
        int srcRow = (transform & 1) ? sy + (h - 1 - i) : sy + i;
        if (srcRow < 0 || srcRow >= img.height || w <= 0) continue;
        for (int k = 0; k < w; ++k) {
            int dx = X + k;
            if (dx < g.clipLeft || dx >= g.clipRight) continue;
            int srcCol = (transform & 2) ? sx + w - 1 - k : sx + k;
            // A source pixel outside the image is skipped but keeps its place, so the remaining
            // pixels do not slide over to fill the gap.
            if (srcCol < 0 || srcCol >= img.width) continue;
            refTransfer(g, dx, dy, img.pixels[srcRow * img.width + srcCol]);
        }
    }
}

// ---- State

TEST(Graphics, InitialState) {
    Graphics g;
    EXPECT_EQ(g.width, 240);
    EXPECT_EQ(g.height, 320);
    ASSERT_EQ(g.pixels.size(), 240u * 320u);
    EXPECT_TRUE(drawn(g).empty());
    EXPECT_EQ(g.colour, 0xFF000000u);
    EXPECT_EQ(std::vector<int>({g.clipLeft, g.clipTop, g.clipRight, g.clipBottom}), std::vector<int>({0, 0, 240, 320}));
    EXPECT_EQ(g.translateX, 0);
    EXPECT_EQ(g.translateY, 0);
}

// Colour, pixels, translation and clip are all moved off their initial values first, so that a
// reset, or the lack of one, shows in the checks.
TEST(Graphics, ResizeResetsEverythingButColour) {
    Graphics g;
    g.setColor(0xFF123456);
    g.fillRect(0, 0, 10, 10);
    g.translate(3, 4);
    g.setClip(0, 0, 5, 5);
    g.resize(300);
    EXPECT_EQ(g.width, 300);
    EXPECT_EQ(g.height, 320);
    ASSERT_EQ(g.pixels.size(), 300u * 320u);
    EXPECT_TRUE(drawn(g).empty());
    EXPECT_EQ(g.colour, 0xFF123456u);
    EXPECT_EQ(std::vector<int>({g.clipLeft, g.clipTop, g.clipRight, g.clipBottom, g.translateX, g.translateY}),
              std::vector<int>({0, 0, 300, 320, 0, 0}));
}

TEST(Graphics, SetClipReplacesAndClamps) {
    // Left and top are raised to 0 but not lowered to the buffer's size, while right and bottom
    // are cut to it. The first case gives right -10 + 50 = 40 and bottom 5 + 400 = 405, cut to
    // 320. The last keeps left 300 with right 240, which no pixel can satisfy.
    struct Case {
        int tx, ty, x, y, w, h;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {0, 0, -10, 5, 50, 400, 0, 5, 40, 320},        // partly left and below
        {0, 0, 0, 0, 1000, 1000, 0, 0, 240, 320},      // larger than the framebuffer
        {10, 20, 0, 0, 5, 5, 10, 20, 15, 25},          // translated
        {0, 0, 300, 400, 10, 10, 300, 400, 240, 320},  // wholly outside: empty
    };
    for (const Case& c : cases) {
        Graphics g;
        g.setClip(1, 2, 3, 4);  // replaced, not intersected
        g.translate(c.tx, c.ty);
        g.setClip(c.x, c.y, c.w, c.h);
        EXPECT_EQ(std::vector<int>({g.clipLeft, g.clipTop, g.clipRight, g.clipBottom}),
                  std::vector<int>({c.left, c.top, c.right, c.bottom}))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

// ---- Shapes

TEST(Graphics, RectangleSizes) {
    // An outline reaches one pixel further than a fill: drawRect covers w + 1 by h + 1 points.
    // Size 3 x 3 is the border of a 4 x 4 square, 12 pixels, and 0 x 0 is a single pixel, while a
    // negative size draws nothing.
    struct Case {
        bool outline;
        int w, h;
        size_t pixels;
    };
    const Case cases[] = {
        {false, 0, 5, 0}, {false, 5, -1, 0}, {false, 3, 2, 6}, {false, 1, 1, 1},
        {true, 0, 0, 1},  {true, -1, 3, 0},  {true, 2, 1, 6},  {true, 3, 3, 12},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.setColor(0xFFFFFFFF);
        if (c.outline) {
            g.drawRect(10, 10, c.w, c.h);
        } else {
            g.fillRect(10, 10, c.w, c.h);
        }
        EXPECT_EQ(drawn(g).size(), c.pixels) << (c.outline ? "drawRect " : "fillRect ") << c.w << "x" << c.h;
    }
}

TEST(Graphics, FillRectOverwritesAlphaWithoutBlending) {
    Graphics g;
    g.setColor(0x00123456);
    g.fillRect(-5, -5, 10, 10);
    // The zero alpha is stored, not blended, which sets fillRect apart from the oval and line
    // fills below. The rectangle runs from -5 to 4, so (5, 5) is the first pixel past its corner.
    EXPECT_EQ(at(g, 0, 0), 0x00123456u);
    EXPECT_EQ(at(g, 4, 4), 0x00123456u);
    EXPECT_EQ(at(g, 5, 5), 0xFF000000u);
}

// Both end points belong to the line. The second and third cases are the same line drawn in
// opposite directions and must cover the same pixels, so a tie in rounding may not depend on
// direction. The results are sets, so the order of drawing is not checked.
TEST(Graphics, LinePoints) {
    struct Case {
        int x1, y1, x2, y2;
        Points expected;
    };
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {-2, 0, 1, 0, {{0, 0}, {1, 0}}},  // clipped ends
    };
    for (const Case& c : cases) {
        Graphics g;
        g.setColor(0xFFFFFFFF);
        g.drawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(drawn(g), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

// Red 255 at alpha 128 over black gives 128, or 0x80. The later shapes have alpha 0 and must leave
// even the destination's alpha alone, so the first point remains the only changed pixel.
TEST(Graphics, ShapeColourAlphaBlendsOrLeaves) {
    Graphics g;
    g.setColor(0x80FF0000);
    g.drawLine(0, 0, 0, 0);
    EXPECT_EQ(at(g, 0, 0), 0xFF800000u);
    g.setColor(0x00FFFFFF);
    g.fillOval(10, 10, 4, 4);
    g.drawLine(20, 20, 25, 25);
    EXPECT_EQ(drawn(g), Points({{0, 0}}));
}

TEST(Graphics, SmallOvals) {
    Graphics g;
    g.setColor(0xFFFFFFFF);
    g.fillOval(7, 8, 1, 1);
    EXPECT_EQ(drawn(g), Points({{7, 8}}));
    Graphics g2;
    g2.setColor(0xFFFFFFFF);
    g2.fillOval(7, 8, 2, 2);
    EXPECT_EQ(drawn(g2), Points({{7, 8}, {8, 8}, {7, 9}, {8, 9}}));
    // A zero or negative size adds nothing, so the count stays at the four pixels of the 2 x 2
    // oval.
    g2.fillOval(20, 20, 0, 5);
    g2.fillOval(20, 20, 5, -1);
    EXPECT_EQ(drawn(g2).size(), 4u);
}

TEST(Graphics, TriangleFills) {
    Graphics g;
    g.setColor(0xFF112233);
    g.fillTriangle(0, 0, 5, 5, 10, 10, 0xFFFFFF);  // collinear
    EXPECT_TRUE(drawn(g).empty());

    g.fillTriangle(220, 275, 210, 275, 215, 285, 0xFF8830);
    Points p = drawn(g);
    ASSERT_FALSE(p.empty());
    for (auto [x, y] : p) EXPECT_EQ(at(g, x, y), 0xFFFF8830u) << x << "," << y;
    // One point inside and the three corners: the corners are part of the fill.
    EXPECT_TRUE(p.count({215, 280}) && p.count({210, 275}) && p.count({220, 275}) && p.count({215, 285}));
    // fillTriangle takes its colour as an argument and must not disturb the current one;
    // drawTriangle, tested next, does replace it.
    EXPECT_EQ(g.colour, 0xFF112233u);
}

// The rgb argument becomes the current colour with alpha 255. The long side runs from (5, 1) to
// (1, 5), where x + y is 6, so (3, 3) lies on it and (2, 2) inside.
TEST(Graphics, DrawTriangleKeepsItsColour) {
    Graphics g;
    g.drawTriangle(1, 1, 5, 1, 1, 5, 0x00FF00);
    EXPECT_EQ(g.colour, 0xFF00FF00u);
    EXPECT_EQ(at(g, 3, 1), 0xFF00FF00u);
    EXPECT_EQ(at(g, 1, 3), 0xFF00FF00u);
    EXPECT_EQ(at(g, 3, 3), 0xFF00FF00u);  // on the hypotenuse
    EXPECT_EQ(at(g, 2, 2), 0xFF000000u);  // inside stays
}

// ---- Images

// Distinct opaque value per source pixel: 0xFF800000 | (row << 8) | column.
uint32_t numberedPixel(int x, int y) { return 0xFF800000u | (y << 8) | x; }

// Columns must stay below 256, or they would spill into the row's bits and values would repeat.
// The fixed red bit keeps pixel (0, 0) different from black, so drawn counts it.
Image numbered(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) img.pixels[y * w + x] = numberedPixel(x, y);
    }
    return img;
}

TEST(Graphics, ImageAnchors) {
    Image img = numbered(7, 5);
    struct Case {
        int anchor;
        int left, top;
    };
    const Case cases[] = {
        {0, 50, 60},
        {TOP | LEFT, 50, 60},
        {TOP | HCENTER, 47, 60},
        {VCENTER | RIGHT, 43, 58},
        {BOTTOM | HCENTER | RIGHT, 47, 55},  // HCENTER wins over RIGHT
        {BASELINE | LEFT, 50, 60},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.drawImage(&img, 50, 60, c.anchor);
        Points p = drawn(g);
        // All 35 pixels must show; with the two opposite corners checked below, this catches a
        // shifted, cropped or flipped image.
        ASSERT_EQ(p.size(), 35u) << c.anchor;
        EXPECT_EQ(at(g, c.left, c.top), numberedPixel(0, 0)) << c.anchor;
        EXPECT_EQ(at(g, c.left + 6, c.top + 4), numberedPixel(6, 4)) << c.anchor;
    }
}

TEST(Graphics, NullImageDrawsNothing) {
    Graphics g;
    g.drawImage(nullptr, 0, 0, 0);
    g.drawRegion(nullptr, 0, 0, 5, 5, 0, 0, 0, 0);
    EXPECT_TRUE(drawn(g).empty());
}

TEST(Graphics, RegionTransforms) {
    Image img = numbered(10, 10);
    // Region (2, 3) 3 x 2 drawn at (0, 0): expected source (column, row) per destination pixel.
    struct Case {
        int transform;
        int src[2][3][2];  // [dest row][dest column] = {source column, source row}
    };
    const Case cases[] = {
        {0, {{{2, 3}, {3, 3}, {4, 3}}, {{2, 4}, {3, 4}, {4, 4}}}},
        {1, {{{2, 4}, {3, 4}, {4, 4}}, {{2, 3}, {3, 3}, {4, 3}}}},
        {2, {{{4, 3}, {3, 3}, {2, 3}}, {{4, 4}, {3, 4}, {2, 4}}}},
        {3, {{{4, 4}, {3, 4}, {2, 4}}, {{4, 3}, {3, 3}, {2, 3}}}},
        {5, {{{2, 4}, {3, 4}, {4, 4}}, {{2, 3}, {3, 3}, {4, 3}}}},  // bit 2 ignored
    };
    for (const Case& c : cases) {
        Graphics g;
        g.drawRegion(&img, 2, 3, 3, 2, c.transform, 0, 0, TOP | LEFT);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(at(g, x, y), numberedPixel(c.src[y][x][0], c.src[y][x][1]))
                    << "transform " << c.transform << " at " << x << "," << y;
            }
        }
        // Together with the six values above, this shows that nothing was written outside the 3 x
        // 2 destination.
        EXPECT_EQ(drawn(g).size(), 6u);
    }
}

TEST(Graphics, RegionOutsideImageKeepsPlaces) {
    Image img = numbered(4, 4);
    Graphics g;
    // Source columns -2 .. 1 and rows 2 .. 5: only columns 0, 1 and rows 2, 3 exist.
    g.drawRegion(&img, -2, 2, 4, 4, 0, 10, 10, 0);
    // Source column 0 is the third of the region, so it lands at 10 + 2 = 12. Columns 10 and 11
    // stay black.
    EXPECT_EQ(drawn(g), Points({{12, 10}, {13, 10}, {12, 11}, {13, 11}}));
    EXPECT_EQ(at(g, 12, 10), numberedPixel(0, 2));
    EXPECT_EQ(at(g, 13, 11), numberedPixel(1, 3));
}

TEST(Graphics, ImageAlpha) {
    Image img(3, 1);
    img.pixels = {0x00FFFFFFu, 0x80FF0000u, 0xFF00FF00u};
    Graphics g;
    g.drawImage(&img, 0, 0, 0);
    EXPECT_EQ(at(g, 0, 0), 0xFF000000u);
    EXPECT_EQ(at(g, 1, 0), 0xFF800000u);
    EXPECT_EQ(at(g, 2, 0), 0xFF00FF00u);
}

// Every alpha 1 .. 254 with every source channel value, over varied destinations.
TEST(Graphics, BlendMatchesFormula) {
    // Row a - 1 holds alpha a and column v the channel value, with green and blue derived from v
    // so that a mix-up of channels shows.
    Image img(256, 254);
    for (int a = 1; a <= 254; ++a) {
        for (uint32_t v = 0; v < 256; ++v)
            img.pixels[(a - 1) * 256 + v] = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5A);
    }
    Graphics g, want;
    g.resize(256);
    for (size_t i = 0; i < g.pixels.size(); ++i)
        g.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x9E3779B9u >> 8);
    // The copy is made after the resize and the background fill, so both sides start with the same
    // pixels, size and clip.
    want = g;
    g.drawImage(&img, 0, 3, 0);
    refDrawRegion(want, img, 0, 0, 256, 254, 0, 0, 3, 0);
    EXPECT_EQ(g.pixels, want.pixels);
}

// The fast paths against the one-pixel-at-a-time definitions, on random
// clips, translations, transforms, anchors and regions hanging off the image.
TEST(Graphics, FastPathsMatchReference) {
    // The fixed seed repeats the same cases on each run with one standard library. Another
    // library's uniform_int_distribution may turn the same engine output into other cases.
    std::mt19937 rng(12345);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Image img(23, 17);
    for (uint32_t& p : img.pixels) {
        // One pixel in four is clear, two are opaque and one is partly transparent, on average, so
        // rows mix all three kinds.
        uint32_t alpha = std::array<uint32_t, 4>{0u, 255u, 255u, static_cast<uint32_t>(rnd(1, 254))}[rnd(0, 3)];
        p = (alpha << 24) | static_cast<uint32_t>(rnd(0, 0xFFFFFF));
    }
    const int anchors[] = {0, TOP | LEFT, TOP | HCENTER, VCENTER | HCENTER, BOTTOM | RIGHT, VCENTER | RIGHT};
    Graphics a, b;
    for (int iter = 0; iter < 1500; ++iter) {
        int width = iter % 4 == 0 ? 240 : 37;  // mostly narrow: cheaper, same edges
        // Besides setting the width, resize drops the clip and translation left by the previous
        // case.
        a.resize(width);
        b.resize(width);
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            a.pixels[i] = 0xFF000000u | ((static_cast<uint32_t>(i) * 2654435761u + iter) >> 8);
        }
        // Both start from the same noisy background, so a stray write outside the expected area
        // also shows as a difference.
        b.pixels = a.pixels;
        int tx = rnd(-30, 30), ty = rnd(-30, 30);
        int cx = rnd(-20, width), cy = rnd(-20, 330), cw = rnd(-5, 260), ch = rnd(-5, 340);
        for (Graphics* g : {&a, &b}) {
            g->translate(tx, ty);
            g->setClip(cx, cy, cw, ch);
        }
        // The kinds repeat every 5 cases and the widths every 4. These share no factor, so each
        // kind meets both widths.
        int kind = iter % 5;
        int x = rnd(-40, width + 10), y = rnd(-40, 330);
        if (iter % 2) y = rnd(-40, 60);  // near the top, where the clip often is
        if (kind == 0 || kind == 1) {
            int sx = rnd(-8, 25), sy = rnd(-8, 19), w = rnd(-2, 30), h = rnd(-2, 30);
            int transform = rnd(0, 7), anchor = anchors[rnd(0, 5)];
            // drawImage has no region or transform, so the reference is told to draw the whole
            // image unflipped.
            if (kind == 1) sx = 0, sy = 0, w = img.width, h = img.height, transform = 0;
            kind == 1 ? a.drawImage(&img, x, y, anchor) : a.drawRegion(&img, sx, sy, w, h, transform, x, y, anchor);
            refDrawRegion(b, img, sx, sy, w, h, transform, x, y, anchor);
        } else if (kind == 2) {
            int w = rnd(-3, 80), h = rnd(-3, 80);
            // Any alpha will do, since fillRect stores the word unchanged. The oval case below
            // instead makes about half its colours opaque, to reach both the plain store and the
            // blend.
            uint32_t colour = static_cast<uint32_t>(rng());
            a.setColor(colour), b.setColor(colour);
            a.fillRect(x, y, w, h);
            refFillRect(b, x, y, w, h);
        } else if (kind == 3) {
            int w = rnd(-1, 60), h = rnd(-1, 60);
            uint32_t colour = (rnd(0, 1) ? 0xFF000000u : static_cast<uint32_t>(rnd(0, 255)) << 24) | (rng() & 0xFFFFFF);
            a.setColor(colour), b.setColor(colour);
            a.fillOval(x, y, w, h);
            refFillOval(b, x, y, w, h);
        } else {
            int x2 = x + rnd(-40, 40), y2 = y + rnd(-40, 40), x3 = x + rnd(-40, 40), y3 = y + rnd(-40, 40);
            uint32_t rgb = rng() & 0xFFFFFF;
            a.fillTriangle(x, y, x2, y2, x3, y3, rgb);
            refFillTriangle(b, x, y, x2, y2, x3, y3, rgb);
        }
        ASSERT_EQ(a.pixels, b.pixels) << "case " << iter << " kind " << kind;
    }
}

// Opaque regions of every width (the vector copy's whole registers and the
// last one, which ends at the row's end), clipped on any side.
TEST(Graphics, OpaqueRegionsMatchReference) {
    std::mt19937 rng(8);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Image img(45, 9);
    // With alpha 255 everywhere the reference comes down to a plain store, the result a straight
    // copy must match.
    for (uint32_t& p : img.pixels) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    Graphics a, b;
    a.resize(61);
    b.resize(61);
    for (int iter = 0; iter < 600; ++iter) {
        for (size_t i = 0; i < a.pixels.size(); ++i) a.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 40503u);
        b.pixels = a.pixels;
        // A clip of width 100 reaches past the 61-pixel buffer even from -5, so two cases in three
        // are cut on the right only by the buffer's edge.
        const int cx = rnd(-5, 30), cw = iter % 3 == 0 ? rnd(0, 70) : 100;
        a.setClip(cx, 0, cw, 320);
        b.setClip(cx, 0, cw, 320);
        // Widths run through 0 to 45 in turn, and 600 cases reach each at least 13 times. Limiting
        // sx to 45 - w and h to 9 keeps the region inside the image; only the destination is
        // clipped.
        const int w = iter % 46, sx = rnd(0, 45 - w), h = rnd(1, 9), x = rnd(-10, 40), y = rnd(-5, 315);
        a.drawOpaqueRegion(&img, sx, 0, w, h, x, y);
        refDrawRegion(b, img, sx, 0, w, h, 0, x, y, TOP | LEFT);
        ASSERT_EQ(a.pixels, b.pixels) << "case " << iter << " width " << w << " at " << x;
    }
}

// ---- Snapshot

TEST(Graphics, BmpSnapshot) {
    Graphics g;
    g.pixels[0] = 0x80112233u;
    g.pixels[240 * 320 - 1] = 0xFFAABBCCu;
    test::TempDir dir;
    std::string path = dir.file("snap \xC3\xA9.bmp");
    ASSERT_TRUE(g.writeBmp(path));
    std::string f = test::readBytes(path);
    // 54 bytes of headers and 240 * 320 * 4 = 307200 bytes of pixels.
    ASSERT_EQ(f.size(), 307254u);
    auto u32 = [&](size_t o) {
        // Each char is made unsigned first; where char is signed, a byte such as 0x80 would
        // otherwise spread ones into the higher bits.
        return static_cast<uint32_t>(static_cast<uint8_t>(f[o]) | static_cast<uint8_t>(f[o + 1]) << 8 |
                                     static_cast<uint8_t>(f[o + 2]) << 16 | static_cast<uint8_t>(f[o + 3]) << 24);
    };
    auto u16 = [&](size_t o) { return static_cast<uint32_t>(u32(o) & 0xFFFFu); };
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 307254u);
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 240u);
    // A negative height marks rows stored top to bottom, which is why pixels[0] is expected right
    // after the headers and the last pixel at the file's end.
    EXPECT_EQ(static_cast<int32_t>(u32(22)), -320);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 32u);
    EXPECT_EQ(u32(30), 0u);
    for (size_t o = 34; o < 54; ++o) EXPECT_EQ(f[o], 0) << o;
    // Words are stored low byte first, so 0x80112233 becomes 33 22 11 80, with the alpha byte
    // kept.
    EXPECT_EQ(f.substr(54, 4), std::string("\x33\x22\x11\x80", 4));
    EXPECT_EQ(f.substr(f.size() - 4), std::string("\xCC\xBB\xAA\xFF", 4));
}

TEST(Graphics, BmpFailuresAreReported) {
    Graphics g;
    test::TempDir dir;
    EXPECT_FALSE(g.writeBmp(dir.file("no-such-folder/snap.bmp")));
    // A device that is always full: opening works, the writes do not.
    if (pathExists("/dev/full")) {
        EXPECT_FALSE(g.writeBmp("/dev/full"));
    }
}

}  // namespace
}  // namespace tn
