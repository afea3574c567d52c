// The engine's picture, sprite, animation and text services on real packs:
// cache keys and identity, tables resolving their images, fonts made current.
#include <gtest/gtest.h>

#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "tools/png_writer/png_writer.h"
#include "support/sprite_data_writer.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

using test::TestEngine;

// Pack 1 entries.
enum : int32_t {
    kRgba = 1,        // 2 x 1 RGBA
    kPaletted = 2,    // 4 x 1, four palette colours
    kPalette = 3,     // 6 palette bytes: red, green
    kSeven = 4,       // 7 bytes: no picture
    kTable = 5,       // 2 sprites of kPaletted
    kBadImage = 6,    // sprites of kSeven
    kAnimations = 7,  // one set
    kGlyphs = 8,      // stored font: A B C D
    kGlyphSheet = 9,  // 12 x 5, glyph i in columns 3i..3i+2
    kCutTable = 10,   // kTable without its last byte
    kSame = 65,       // the bytes of kRgba again
};

const std::vector<uint32_t> kRgbaPixels = {0xFF102030, 0x80405060};

std::vector<uint8_t> glyphSheet() {
    std::vector<uint32_t> px(12 * 5);
    for (int y = 0; y < 5; ++y) {
        // Red tells the glyph, 0x10 for the first up to 0x40 for the fourth, and blue the row, so
        // a test can name the glyph a drawn pixel came from.
        for (int x = 0; x < 12; ++x) px[y * 12 + x] = 0xFF000000u | (0x10u * (x / 3 + 1)) << 16 | uint32_t(y);
    }
    return tools::encodePngRgba(12, 5, px);
}

struct EngineDrawingTest : ::testing::Test {
    test::TempDir dir;
    // Read when the fixture is constructed, before SetUp changes the folder, so that TearDown can
    // put it back.
    std::string previousData = dataFolder();

    void SetUp() override {
        tools::PackWriter p1, p2, p3;
        // kSame is index 65, so the pack needs 66 entries; those not filled below stay a single
        // zero byte.
        std::vector<std::vector<uint8_t>> e(66, std::vector<uint8_t>{0});
        e[kRgba] = tools::encodePngRgba(2, 1, kRgbaPixels);
        e[kPaletted] = tools::encodePngIndexed(4, 1, {0, 1, 2, 3}, {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404});
        e[kPalette] = {0xFF, 0, 0, 0, 0xFF, 0};
        e[kSeven] = std::vector<uint8_t>(7, 0x89);
        // Each row holds offsetX, offsetY, srcX, srcY, width, height and aux0 to aux3. The second
        // sprite thus takes columns 2 and 3 of the picture and is drawn at (1, 2) from its part
        // position.
        e[kTable] = test::spriteTableEntry(kPaletted, {{0, 0, 0, 0, 2, 1, 0, 0, 0, 0}, {1, 2, 2, 0, 2, 1, 5, 6, 7, 8}});
        e[kBadImage] = test::spriteTableEntry(kSeven, {{0, 0, 0, 0, 1, 1, 0, 0, 0, 0}});
        e[kAnimations] = test::animationSetEntry({{-1, {{50, 0, 0, 0, 0}, {50, 0, 0, 0, 1}}}},
                                                 {{{0, 0, 0}}, {{1, 3, 0}, {0, 0, 0}}});
        // Stored glyphs: code deltas in offsetY, drawing offsets in aux0/aux1,
        // advance in aux2; aux3 of glyphs 0..3: height 10, baseline 8,
        // missing advance 4, marker 255.
        e[kGlyphs] = test::spriteTableEntry(kGlyphSheet, {{0, 0x41, 0, 0, 3, 5, 0, 1, 4, 10},
                                                          {0, 1, 3, 0, 3, 5, 0, 1, 5, 8},
                                                          {0, 1, 6, 0, 3, 5, 1, 1, 4, 4},
                                                          {0, 1, 9, 0, 3, 5, 0, 0, 4, 255}});
        e[kGlyphSheet] = glyphSheet();
        e[kCutTable] = std::vector<uint8_t>(e[kTable].begin(), e[kTable].end() - 1);
        e[kSame] = e[kRgba];
        for (auto& bytes : e) p1.add(bytes);
        for (int i = 0; i < 7; ++i) p2.add({0});
        p2.set(5, tools::encodePngRgba(1, 1, {0xFFABCDEF}));
        // Image 5 is meant within pack 2. Entry 5 of pack 1 is a sprite table, so resolving it
        // there would find no picture.
        p2.set(6, test::spriteTableEntry(5, {{0, 0, 0, 0, 1, 1, 0, 0, 0, 0}}));
        p3.add({0});
        ASSERT_TRUE(p1.write(dir.file("RP1")));
        ASSERT_TRUE(p2.write(dir.file("RP2")));
        ASSERT_TRUE(p3.write(dir.file("RP3")));
        // Has to come before the engine is built, since the packs must already be loaded when
        // dataLoaded is checked right after construction.
        setDataFolder(dir.path());
        engine = std::make_unique<TestEngine>();
        ASSERT_TRUE(engine->dataLoaded);
    }
    void TearDown() override { setDataFolder(previousData); }

    // Declared after dir and so destroyed first, while the pack files still exist.
    std::unique_ptr<TestEngine> engine;
};

TEST(ImageCacheKey, Format) {
    EXPECT_EQ(imageCacheKey(1, 1089, Arr<int8_t>()), "1/1089");
    EXPECT_EQ(imageCacheKey(-1, -5, Arr<int8_t>()), "-1/-5");
    // An empty palette is not a null one: the colon and the hash are there even with no bytes to
    // hash.
    EXPECT_EQ(imageCacheKey(1, 1040, Arr<int8_t>(0)), "1/1040:2166136261");
    Arr<int8_t> pal(6);
    // -1 is the byte 0xFF, which makes these the same six bytes as kPalette.
    pal.at(0) = -1;
    pal.at(4) = -1;
    EXPECT_EQ(imageCacheKey(2, 5, pal), "2/5:2634635053");
}

TEST_F(EngineDrawingTest, SameRequestSameImage) {
    const Image* a = engine->createImage(kRgba);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pixels, kRgbaPixels);
    EXPECT_EQ(engine->createImage(kRgba), a);
    // Still one decode after two requests, so the second was answered from the cache.
    EXPECT_EQ(engine->imageCache.decodeCount(), 1);

    // Two palettes, two images; the same palette bytes in a new array hit the cache.
    const Arr<int8_t> red = engine->getResourceBytes(kPalette);
    const Image* plain = engine->createImage(kPaletted);
    const Image* recoloured = engine->createImage(kPaletted, red);
    ASSERT_NE(recoloured, nullptr);
    EXPECT_NE(plain, recoloured);
    EXPECT_EQ(recoloured->pixels[0], 0xFFFF0000u);
    EXPECT_EQ(plain->pixels[0], 0xFF010101u);
    EXPECT_EQ(engine->createImage(kPaletted, engine->getResourceBytes(kPalette)), recoloured);
    // An empty palette array gets its own key and therefore its own image, apart from the one made
    // without a palette.
    EXPECT_NE(engine->createImage(kPaletted, Arr<int8_t>(0)), plain);
}

TEST_F(EngineDrawingTest, IdentifiersAreKeyedAsGiven) {
    const Image* byIndex = engine->createImage(kSame);
    const Image* byFullId = engine->createImage(1024 + kSame);
    ASSERT_NE(byIndex, nullptr);
    // 65 and 1089 name the same entry but give the keys "1/65" and "1/1089", so the bytes are
    // decoded twice into two equal images.
    EXPECT_NE(byIndex, byFullId);
    EXPECT_EQ(byIndex->pixels, byFullId->pixels);
    EXPECT_EQ(engine->imageCache.decodeCount(), 2);

    // The key names the pack the identifier left current: 5 after 2053 is
    // "2/5", pack 2's entry; after 1025 it is "1/5", pack 1's (no picture).
    const Image* p2 = engine->createImage(2048 + 5);
    ASSERT_NE(p2, nullptr);
    const Image* again = engine->createImage(5);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, p2);
    EXPECT_EQ(again->pixels, p2->pixels);
    EXPECT_EQ(engine->createImage(5), again);
    // Two decodes from the first part, then one each for 2053 and the first 5; the repeated 5 adds
    // none.
    EXPECT_EQ(engine->imageCache.decodeCount(), 4);
    // Makes pack 1 current again. The image kept under "2/5" is still cached, and only the pack
    // number in the key stops it from being returned for the next 5.
    engine->createImage(1024 + kRgba);
    EXPECT_EQ(engine->createImage(5), nullptr);
}

TEST_F(EngineDrawingTest, FailuresAreCachedAsNull) {
    EXPECT_EQ(engine->createImage(kSeven), nullptr);
    EXPECT_EQ(engine->createImage(kSeven), nullptr);
    EXPECT_EQ(engine->createImage(999), nullptr);
    EXPECT_EQ(engine->createImage(-1), nullptr);
    // Four calls but three keys: a failure is stored like an image, so the second request for
    // kSeven does not decode again.
    EXPECT_EQ(engine->imageCache.decodeCount(), 3);
    EXPECT_EQ(engine->imageCache.size(), 3u);
}

TEST_F(EngineDrawingTest, SpriteTablesResolveTheirImages) {
    const Arr<int8_t> red = engine->getResourceBytes(kPalette);
    const Arr<Sprite*> t = engine->loadSpriteTable(kTable, red);
    ASSERT_EQ(t.length, 2);
    // The table gets its images through the same cache and palette key as createImage, so the
    // pointers themselves can be compared.
    EXPECT_EQ(t.at(0)->image, engine->createImage(kPaletted, red));
    EXPECT_EQ(t.at(1)->image, t.at(0)->image);
    EXPECT_EQ(t.at(1)->aux3, 8);
    EXPECT_EQ(engine->loadSpriteTable(kTable).at(0)->image, engine->createImage(kPaletted));

    // Two loads are two tables of their own sprites.
    EXPECT_NE(engine->loadSpriteTable(kTable, red).at(0), t.at(0));

    // A table is refused as a whole when its image cannot be decoded, when its bytes end early or
    // when the entry does not exist.
    EXPECT_TRUE(engine->loadSpriteTable(kBadImage).isNull());
    EXPECT_TRUE(engine->loadSpriteTable(kCutTable).isNull());
    EXPECT_TRUE(engine->loadSpriteTable(900).isNull());

    // A table in pack 2 finds its image in pack 2.
    const Arr<Sprite*> other = engine->loadSpriteTable(2048 + 6);
    ASSERT_EQ(other.length, 1);
    EXPECT_EQ(other.at(0)->image->pixels[0], 0xFFABCDEFu);
}

TEST_F(EngineDrawingTest, AnimationsPlayFromThePack) {
    ASSERT_TRUE(engine->loadAnimationSet(kAnimations));
    // 110 is beyond the 66 entries; the failed load must not add a set.
    EXPECT_FALSE(engine->loadAnimationSet(kCutTable + 100));
    EXPECT_EQ(engine->animations.setIds.size(), 1u);
    const Arr<Sprite*> t = engine->loadSpriteTable(kTable);
    engine->startAnimation(4, kAnimations, 0);
    // 60 ms passes the first 50 ms key frame and stands 10 ms into the second, which shows frame
    // 1.
    EXPECT_TRUE(engine->advanceAnimation(4, 60));
    Arr<int32_t> box(4);
    engine->frameBounds(t, 4, 10, 20, 0, box);  // frame 1: (4, 2, 2 x 1) and (0, 0, 2 x 1)
    EXPECT_EQ(box.at(0), 10);
    EXPECT_EQ(box.at(1), 20);
    // The box spans both parts from the origin: the first reaches 4 + 2 = 6 across and 2 + 1 = 3
    // down.
    EXPECT_EQ(box.at(2), 6);
    EXPECT_EQ(box.at(3), 3);
    Graphics g;
    engine->drawFrame(g, t, 4, 10, 20, 0);
    EXPECT_EQ(g.pixels[22 * g.width + 14], 0xFF030303u);
    EXPECT_EQ(g.pixels[20 * g.width + 10], 0xFF010101u);
}

TEST_F(EngineDrawingTest, FontsConvertOnceAndDrawText) {
    EXPECT_EQ(engine->fontHeight(), 12);
    EXPECT_EQ(engine->charWidth(u'A'), 6);
    const Arr<Sprite*> glyphs = engine->loadSpriteTable(kGlyphs);
    ASSERT_EQ(glyphs.length, 4);
    engine->setFont(glyphs);
    // Setting the same table again must not convert it twice, or the codes and offsets checked
    // below would change.
    engine->setFont(glyphs);
    EXPECT_EQ(engine->findGlyph(u'C'), glyphs.at(2));
    EXPECT_EQ(glyphs.at(2)->offsetX, 1);
    EXPECT_EQ(glyphs.at(3)->aux3, 0);
    EXPECT_EQ(engine->fontHeight(), 10);
    EXPECT_EQ(engine->charWidth(u'B'), 5);
    EXPECT_EQ(engine->charWidth(u'x'), 4);
    // The arguments are a start and a count, not an end: A, B and C give 4 + 5 + 4 = 13.
    EXPECT_EQ(engine->substringWidth(String(u"xABCD"), 1, 3), 13);
    // A null String has no characters to copy: measuring or drawing it throws.
    EXPECT_THROW(engine->substringWidth(String(), 0, 4), JavaException);
    EXPECT_THROW(engine->substringWidth(String(), 0, 0), JavaException);
    EXPECT_THROW(engine->substringWidth(String(u"AB"), 1, 2), JavaException);

    Graphics g;
    engine->drawString(g, String(u"AB?C"), 100, 50, BASELINE | RIGHT);  // width 4 + 5 + 4 + 4 = 17
    // The pen goes back by the width and up by the baseline of 8, and the glyphs add their own
    // offset of one row.
    const int32_t x = 100 - 17, y = 50 - 8 + 1;
    EXPECT_EQ(g.pixels[y * g.width + x], 0xFF100000u);
    EXPECT_EQ(g.pixels[y * g.width + x + 4], 0xFF200000u);
    EXPECT_EQ(g.pixels[y * g.width + x + 13 + 1], 0xFF300000u);  // C is drawn one pixel right
    EXPECT_EQ(g.pixels[y * g.width + x + 9], 0xFF000000u);       // nothing for '?'
    Graphics h;
    engine->drawSubstring(h, String(u"xAB"), 1, 1, 0, 0, 0);
    // Only A is drawn. Its offset puts the top row at y = 1, even with the pen at 0.
    EXPECT_EQ(h.pixels[1 * h.width], 0xFF100000u);
    EXPECT_THROW(engine->drawSubstring(h, String(u"AB"), 0, 3, 0, 0, 0), JavaException);
    const std::vector<uint32_t> before = h.pixels;
    EXPECT_THROW(engine->drawString(h, String(), 0, 100, 0), JavaException);
    EXPECT_THROW(engine->drawSubstring(h, String(), 0, 0, 0, 100, 0), JavaException);
    // The null strings fail before a single pixel is written.
    EXPECT_EQ(h.pixels, before);

    // There is no fourth glyph to hold the conversion marker, so the table is refused. A null one
    // is accepted and brings back the default height of 12.
    Arr<Sprite*> three(3);
    EXPECT_THROW(engine->setFont(three), JavaException);
    engine->setFont(Arr<Sprite*>());
    EXPECT_EQ(engine->fontHeight(), 12);
}

TEST_F(EngineDrawingTest, TileLayerThroughTheEngine) {
    const Image* tiles = engine->createImage(kGlyphSheet);
    // Tiles of 3 x 5 cut the 12 x 5 sheet into four, one for each glyph, and 4 x 2 cells exactly
    // fill the 12 x 10 view.
    engine->setupTileLayer(4, 2, tiles, 3, 5);
    EXPECT_EQ(engine->tileLayer.tileSrcX.size(), 4u);
    // Animated tiles are numbered downwards from -1. This one starts out showing tile 2, and tiles
    // count from 1, so the cell in column 1 paints the second glyph's 0x20 red from x = 3. Cell 0
    // is left empty and stays black.
    EXPECT_EQ(engine->createAnimatedTile(2), -1);
    engine->tileLayer.setCell(1, 0, -1);
    engine->setViewSize(12, 10);
    Graphics g;
    engine->paintTileLayer(g);
    EXPECT_EQ(g.pixels[3], 0xFF200000u);
    EXPECT_EQ(g.pixels[0], 0xFF000000u);
}

}  // namespace
}  // namespace tn
