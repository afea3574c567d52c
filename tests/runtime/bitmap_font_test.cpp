// Bitmap fonts: the one-time conversion, glyph lookup, widths and the
// anchors and fallbacks of text drawing.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/bitmap_font.h"
#include "runtime/graphics.h"

namespace tn {
namespace {

constexpr uint32_t kBack = 0xFF000000u;

// A converted font: glyph i covers columns 8i.. of the image, codes as given.
struct Font {
    // Takes at least three codes, because aux3 of glyphs 0 to 2 is written below, and an advance
    // for each code. The 64-column image has room for eight glyphs. The table points into glyphs
    // and each sprite points at image, so a Font must stay where it was built for as long as its
    // table is in use.
    Font(const std::vector<int32_t>& codes, const std::vector<int32_t>& advances) : image(8 * 8, 10) {
        for (int32_t y = 0; y < image.height; ++y) {
            // Green holds the column and blue the row, so a drawn pixel tells where it was copied
            // from: column 24 of row 0 is 0xFF001800. Column 0 of row 0 equals kBack, so
            // firstDrawn cannot see that pixel of glyph 0.
            for (int32_t x = 0; x < image.width; ++x) image.pixels[y * image.width + x] = 0xFF000000u | (x << 8) | y;
        }
        glyphs.resize(codes.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            Sprite& s = glyphs[i];
            // Codes from 0x8000 up turn negative in this field, so lookups have to read it back as
            // unsigned.
            s.aux0 = static_cast<int16_t>(codes[i]);
            s.aux2 = static_cast<int16_t>(advances[i]);
            s.srcX = static_cast<int16_t>(8 * i);
            s.width = 4;
            s.height = 10;
            s.offsetY = 1;
            s.image = &image;
        }
        glyphs[0].aux3 = 12;  // height
        glyphs[1].aux3 = 9;   // baseline
        glyphs[2].aux3 = 7;   // advance of missing characters
        table = Arr<Sprite*>(static_cast<int32_t>(glyphs.size()));
        for (size_t i = 0; i < glyphs.size(); ++i) table.raw()[i] = &glyphs[i];
    }
    Image image;
    std::vector<Sprite> glyphs;
    Arr<Sprite*> table;
};

Arr<char16_t> chars(std::u16string_view text) {
    Arr<char16_t> a(static_cast<int32_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) a.raw()[i] = text[i];
    return a;
}

// x of the leftmost drawn pixel in row y, or -1.
int32_t firstDrawn(const Graphics& g, int32_t y) {
    // Relies on a new Graphics starting out filled with kBack; a pixel drawn in exactly that
    // colour counts as not drawn.
    for (int32_t x = 0; x < g.width; ++x) {
        if (g.pixels[y * g.width + x] != kBack) return x;
    }
    return -1;
}

TEST(BitmapFont, ConvertsStoredGlyphsOnce) {
    Font f({0, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
    // High and low byte of each code delta, summed from glyph to glyph: 0x20, then 0x21, 0x22,
    // 0x22 + 0x105 = 0x127, and 0x127 + 0xFF01 = 0x10028, which is kept as 0x0028 in 16 bits.
    const int deltas[][2] = {{0, 0x20}, {0, 1}, {0, 1}, {1, 0x05}, {0xFF, 0x01}};
    for (int i = 0; i < 5; ++i) {
        f.glyphs[i].offsetX = static_cast<int16_t>(deltas[i][0] | 0x700);  // only the low byte counts
        f.glyphs[i].offsetY = static_cast<int16_t>(deltas[i][1]);
        // Before conversion aux0 and aux1 hold the drawing offsets. Conversion moves them to
        // offsetX and offsetY, and aux0 then receives the code while aux1 keeps its value.
        f.glyphs[i].aux0 = static_cast<int16_t>(10 + i);
        f.glyphs[i].aux1 = static_cast<int16_t>(-i);
    }
    // 255 here marks the table as not yet converted. Conversion clears it, which is why the second
    // call below leaves the codes alone instead of summing again.
    f.glyphs[3].aux3 = 255;
    convertFont(f.table);
    const int32_t codes[] = {0x20, 0x21, 0x22, 0x127, 0x10028};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<uint16_t>(f.glyphs[i].aux0), static_cast<uint16_t>(codes[i])) << i;
        EXPECT_EQ(f.glyphs[i].offsetX, 10 + i);
        EXPECT_EQ(f.glyphs[i].offsetY, -i);
        EXPECT_EQ(f.glyphs[i].aux1, -i);
    }
    EXPECT_EQ(f.glyphs[3].aux3, 0);
    const auto before = f.glyphs;
    convertFont(f.table);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.glyphs[i].aux0, before[i].aux0);

    // The marker sits in the fourth glyph, so a table of three fails on the index, while a null
    // table is accepted.
    Font small({1, 2, 3}, {1, 1, 1});
    EXPECT_THROW(convertFont(small.table), JavaException);
    convertFont(Arr<Sprite*>());  // no font: nothing to do
}

TEST(BitmapFont, FindsGlyphsByUnsignedCode) {
    // Ascending only as unsigned numbers: read as signed, 0x8000 would be -32768 and the order
    // would break after 0x7FFF.
    Font f({0x20, 0x41, 0x42, 0x7FFF, 0x8000, 0xFFFE}, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(findGlyph(f.table, 0x41), &f.glyphs[1]);
    EXPECT_EQ(findGlyph(f.table, 0xFFFE), &f.glyphs[5]);
    EXPECT_EQ(findGlyph(f.table, 0x8000), &f.glyphs[4]);
    EXPECT_EQ(findGlyph(f.table, 0x43), nullptr);
    EXPECT_EQ(findGlyph(Arr<Sprite*>(), 0x41), nullptr);
}

TEST(BitmapFont, GlyphCacheAnswersAsTheSearchForWhicheverFontItIsAsked) {
    Font f({0x20, 0x41, 0x42, 0x7FFF, 0x8000, 0xFFFE}, {1, 2, 3, 4, 5, 6});
    Font g({0x20, 0x41, 0x43}, {1, 2, 3});
    GlyphCache cache;
    // One cache serves both fonts in turn. 0x43 exists only in g and 0x8000 only in f, and 0x41 is
    // a different sprite in each, so an answer kept from the wrong font would show.
    for (const Font* font : {&f, &g, &f}) {
        for (int round = 0; round < 2; ++round) {  // the second time from what it kept
            for (int32_t code : {0x41, 0x43, 0x20, 0xFF, 0x8000, 0xFFFE, 0x10041}) {
                EXPECT_EQ(cache.find(font->table, code), findGlyph(font->table, code)) << code;
            }
        }
    }
    f.glyphs[1].aux0 = 0x40;  // a change of code, which forget() must follow
    cache.forget();
    EXPECT_EQ(cache.find(f.table, 0x41), nullptr);
    EXPECT_EQ(cache.find(f.table, 0x40), &f.glyphs[1]);
}

TEST(BitmapFont, WidthsAndFallbacks) {
    Font f({0x20, 0x41, 0x42, 0x43}, {3, 5, 6, 20000});
    EXPECT_EQ(charsWidth(f.table, chars(u"ABA"), 0, 3), 16);
    EXPECT_EQ(charsWidth(f.table, chars(u"AzB"), 1, 2), 7 + 6);  // z is missing
    // 20000 + 20000 = 40000 does not fit the 16-bit result and wraps to -25536.
    EXPECT_EQ(charsWidth(f.table, chars(u"CC"), 0, 2), static_cast<int16_t>(40000));
    // Without a font each character counts as 6 pixels, so five give 30.
    EXPECT_EQ(charsWidth(Arr<Sprite*>(), chars(u"hello"), 0, 5), 30);
    EXPECT_THROW(charsWidth(f.table, chars(u"AB"), 1, 2), JavaException);
    EXPECT_EQ(fontHeight(f.table), 12);
    EXPECT_EQ(fontHeight(Arr<Sprite*>()), 12);
}

TEST(BitmapFont, AnchorsPlaceThePen) {
    Font f({0x20, 0x41, 0x42, 0x43}, {3, 5, 5, 6});
    struct Case {
        int32_t anchor, x, y;
    };
    // Text "ABC" (advances 5, 5, 6) at (100, 100); glyph images start 1 row down.
    const Case cases[] = {{0, 100, 101},    {TOP | LEFT, 100, 101},     {BOTTOM | HCENTER, 92, 89},
                          {RIGHT, 84, 101}, {HCENTER | RIGHT, 92, 101}, {BASELINE | RIGHT | BOTTOM, 84, 92}};
    // The text is 16 wide: RIGHT moves the pen back 16 to 84 and HCENTER 8 to 92, and HCENTER wins
    // when both are set. BOTTOM lifts it by the height, 100 - 12 + 1 = 89; BASELINE lifts it by 9,
    // giving 92, and wins over BOTTOM.
    for (const Case& c : cases) {
        Graphics g;
        drawChars(f.table, g, chars(u"ABC"), 0, 3, 100, 100, c.anchor);
        EXPECT_EQ(firstDrawn(g, c.y), c.x) << c.anchor;
        EXPECT_EQ(firstDrawn(g, c.y - 1), -1) << c.anchor;
        // The third glyph (C, source column 24) sits 10 pixels after the first.
        EXPECT_EQ(g.pixels[c.y * g.width + c.x + 10], f.image.pixels[24]) << c.anchor;
    }
}

TEST(BitmapFont, MissingCharactersAdvanceWithoutDrawing) {
    Font f({0x20, 0x41, 0x42, 0x43}, {3, 5, 5, 6});
    Graphics g;
    drawChars(f.table, g, chars(u"?A"), 0, 2, 10, 10, 0);
    // The missing character moves the pen by the 7 in aux3 of glyph 2, so A starts at 10 + 7 = 17.
    EXPECT_EQ(firstDrawn(g, 11), 17);
    EXPECT_EQ(g.pixels[11 * g.width + 17], f.image.pixels[8]);

    Graphics none;  // without a font nothing is drawn and nothing throws for good indices
    drawChars(Arr<Sprite*>(), none, chars(u"AB"), 0, 2, 10, 10, HCENTER | BASELINE);
    EXPECT_EQ(firstDrawn(none, 11), -1);
    EXPECT_THROW(drawChars(f.table, g, chars(u"AB"), 1, 5, 0, 0, 0), JavaException);
}

}  // namespace
}  // namespace tn
