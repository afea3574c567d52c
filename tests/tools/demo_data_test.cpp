// The generated demo data set: every resource the game reads exists with
// the format it expects, loaded through the game's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "launcher/install/zip_reader.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/game_design.h"
#include "tools/pack_tool/pack_tool.h"

namespace tn {
namespace {

const std::string kDemo = TN_DEMO_DATA_DIR;
using test::TestEngine;

// One engine over the demo data for the whole suite.
class DemoData : public ::testing::Test {
protected:
    // The folders are set before the engine is built, because the tests find dataLoaded true
    // without ever asking for a load. The previous folders are kept so that later suites in the
    // same program get them back.
    static void SetUpTestSuite() {
        saves_ = new test::TempDir();
        previousData_ = dataFolder();
        previousSaves_ = savesFolder();
        setDataFolder(kDemo);
        setSavesFolder(saves_->path());
        engine_ = new TestEngine();
    }
    // The engine goes first, while both folders it was built with are still in place. The
    // temporary folder goes last, once the saves setting no longer points at it.
    static void TearDownTestSuite() {
        delete engine_;
        setDataFolder(previousData_);
        setSavesFolder(previousSaves_);
        delete saves_;
    }
    static TestEngine& e() { return *engine_; }
    static ResourceEntry entry(int id) { return e().resources.getEntry(id); }
    // Judges an entry by its bytes, not by the type recorded in the pack, which the sound test
    // checks separately.
    static std::string kind(int id) {
        ResourceEntry r = entry(id);
        return tools::entryKind(r.data, r.size);
    }

    // Shared by the whole suite, so what one test loads or makes current is still there in the
    // next. A test that counts must measure the change, and one that needs untouched tables must
    // build its own engine.
    static TestEngine* engine_;
    static test::TempDir* saves_;
    static std::string previousData_, previousSaves_;
};
TestEngine* DemoData::engine_ = nullptr;
test::TempDir* DemoData::saves_ = nullptr;
std::string DemoData::previousData_, DemoData::previousSaves_;

// The minimums agree with identifiers that start at 1024 times the pack number: 1095 is offset 71
// and needs 72 entries, 2098 is offset 50 and needs 51, and 3072 needs one.
TEST_F(DemoData, AllThreePacksLoad) {
    ASSERT_TRUE(e().dataLoaded);
    EXPECT_GE(e().resources.pack(1)->count(), 72);
    EXPECT_GE(e().resources.pack(2)->count(), 51);
    EXPECT_GE(e().resources.pack(3)->count(), 1);
}

// Every sprite table the game loads, with the fewest sprites it indexes.
TEST_F(DemoData, SpriteTablesLoadWithTheSpritesTheGameIndexes) {
    const std::map<int, int> minSprites = {
        {1036, 9}, {1037, 1},  {1038, 1}, {1039, 1},  {1040, 4}, {1041, 8}, {1042, 7},  {1043, 5}, {1044, 1},
        {1045, 8}, {1046, 11}, {1047, 3}, {1048, 23}, {1049, 2}, {1050, 3}, {1051, 28}, {1052, 8}, {1053, 1},
        {1054, 1}, {1055, 1},  {1056, 1}, {1057, 12}, {1058, 7}, {1059, 1}, {1060, 1},  {1061, 1}, {3072, 16}};
    for (const auto& [id, count] : minSprites) {
        EXPECT_EQ(kind(id), "data") << id;
        Arr<Sprite*> t = e().loadSpriteTable(id);
        ASSERT_FALSE(t.isNull()) << id;
        EXPECT_GE(t.length, count) << id;
    }
    // The loop sets only a lower limit; this table must have exactly seven sprites.
    EXPECT_EQ(e().loadSpriteTable(1058).length, 7);
}

// Animation sets: their animation count, which animations must end, and
// every part drawn with a sprite its table has.
TEST_F(DemoData, AnimationSetsHaveTheirAnimationsAndFitTheirTables) {
    // One set with the sprite table its parts index and its exact animation count. The numbers in
    // finite count from the set's own first animation, not from the start of the engine's tables.
    struct Set {
        int id, table, anims;
        std::vector<int> finite;
    };
    const std::vector<Set> sets = {{1024, 1037, 5, {}},
                                   {1025, 1038, 3, {}},
                                   {1026, 1039, 1, {}},
                                   {1027, 1044, 4, {0, 1, 2, 3}},
                                   {1028, 1049, 15, {4, 7, 8, 9, 10, 13, 14}},
                                   {1029, 1053, 5, {3}},
                                   {1030, 1054, 2, {}},
                                   {1031, 1059, 2, {1}},
                                   {1032, 1060, 3, {}},
                                   {1033, 1061, 10, {}}};
    AnimationTables& a = e().animations;
    for (const Set& s : sets) {
        // Loading appends to tables shared by all sets, so the sizes beforehand mark where this
        // set begins. With 5 animations already loaded, the set's animation 2 is at index 7.
        size_t before = a.animOffsets.size(), framesBefore = a.frameOffsets.size();
        ASSERT_TRUE(e().loadAnimationSet(s.id)) << s.id;
        EXPECT_EQ(a.animOffsets.size() - before, static_cast<size_t>(s.anims)) << s.id;
        // An animation's first byte is its loop count, read as signed: 1 or more means that it
        // ends. A stored 0xFF reads as -1 and fails the check.
        for (int n : s.finite)
            EXPECT_GE(static_cast<int8_t>(a.animByte(a.animOffsets[before + n])), 1) << s.id << "/" << n;
        Arr<Sprite*> table = e().loadSpriteTable(s.table);
        // A frame is a count byte followed by three bytes for each part, the sprite index first.
        // In a frame at offset o, part 0 has its sprite at o + 1 and part 2 at o + 7.
        for (size_t f = framesBefore; f < a.frameOffsets.size(); ++f) {
            int o = a.frameOffsets[f];
            for (int p = 0; p < a.frameByte(o); ++p) EXPECT_LT(a.frameByte(o + 1 + 3 * p), table.length) << s.id;
        }
    }
    // The charger's charge lasts past the 700 ms after which it hurts.
    e().startAnimation(40, 1031, 1);
    // Slot 40 plays animation 1 of set 1031, which is listed above as one that ends. A true result
    // after 750 ms therefore shows that it is still running at that point, not that it loops.
    EXPECT_TRUE(e().advanceAnimation(40, 750));
    // The hero's standing frame gives the actors' reference height.
    Arr<Sprite*> hero = e().loadSpriteTable(1049);
    e().startAnimation(21, 1028, 0);
    Arr<int32_t> box(4);
    e().frameBounds(hero, 21, 0, 0, 0, box);
    // Drawn at the origin, the frame must reach down to 50 and be 45 high, so the two checks
    // together fix its top at 5.
    EXPECT_EQ(box.at(1) + box.at(3), 50);
    EXPECT_EQ(box.at(3), 45);
}

// The title paints its walkers (table 1037) before it starts their
// animations; a slot not yet started draws frame 0 of the first set the game
// loads, the hero's (1028). That frame's sprites must be in the walker table.
TEST_F(DemoData, TheWalkerTableHoldsTheSpritesOfAnUnstartedSlotsFrame) {
    // The suite's engine may already hold other sets, and then the first frame in its tables need
    // not belong to set 1028. A new engine makes the load order certain; it reads the same demo
    // folder.
    test::TestEngine fresh;
    ASSERT_TRUE(fresh.loadAnimationSet(1028));
    Arr<Sprite*> walker = fresh.loadSpriteTable(1037);
    AnimationTables& a = fresh.animations;
    // Slot 5 has not been started on this engine, so this gives the offset of the default frame.
    const int32_t f = a.currentFrameStart(5);
    ASSERT_GE(a.frameByte(f), 1);
    for (int p = 0; p < a.frameByte(f); ++p) {
        const int32_t s = a.frameByte(f + 1 + 3 * p);
        ASSERT_LT(s, walker.length) << p;
        // An index within the table's length is not enough, since a place in the table can hold a
        // null sprite.
        EXPECT_NE(walker.at(s), nullptr) << p;
    }
}

TEST_F(DemoData, PicturesDecodeAtTheSizesTheScreensUse) {
    for (int id : {1062, 2085, 2088, 2089}) {
        const Image* t = e().createImage(id);
        ASSERT_NE(t, nullptr) << id;
        // Tiles are 57 by 38, and the sheet must divide into them with nothing left over. Codes 0
        // to 58 need 59 tiles: a sheet of 570 by 228 has 10 times 6, which is 60 and enough.
        EXPECT_EQ(t->width % 57, 0);
        EXPECT_EQ(t->height % 38, 0);
        EXPECT_GE((t->width / 57) * (t->height / 38), 59) << "every map code up to 58 has its tile";
    }
    for (int id : {1067, 2086, 2087}) {
        const Image* p = e().createImage(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_LE(p->width, 240);
        EXPECT_LE(p->height, 320);
    }
    const Image* bar = e().createImage(1087);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->width, 240);
    EXPECT_EQ(bar->height, 21);
    const Image* strip = e().createImage(1088);
    ASSERT_NE(strip, nullptr);
    // The zero remainders here and for the portraits mean that the picture cuts into 12 or 5 rows
    // of equal whole height.
    EXPECT_EQ(strip->height % 12, 0);
    EXPECT_LE(strip->width, 21);
    const Image* portraits = e().createImage(1089);
    ASSERT_NE(portraits, nullptr);
    EXPECT_EQ(portraits->height % 5, 0);
    for (int id : {1082, 1084, 2090}) EXPECT_NE(e().createImage(id), nullptr) << id;
    EXPECT_LE(e().createImage(1084)->height, 150);
    EXPECT_LE(e().createImage(1084)->width, 240);
}

TEST_F(DemoData, FontIsOneGlyphSheetRecolouredByItsPalettes) {
    // The two entries are palettes. Passed as the second argument, each one recolours the same
    // table 1040, so the fonts share their glyphs and metrics.
    Arr<int8_t> black = e().getResourceBytes(1094), red = e().getResourceBytes(1095);
    Arr<Sprite*> white = e().loadSpriteTable(1040);
    Arr<Sprite*> blackFont = e().loadSpriteTable(1040, black), redFont = e().loadSpriteTable(1040, red);
    ASSERT_FALSE(white.isNull() || blackFont.isNull() || redFont.isNull());
    // The image is paletted and each palette fits inside its PLTE chunk.
    ResourceEntry table = entry(1040);
    // The table starts with its image number, high byte first. Numbers below 1024 are relative to
    // the first pack: a stored 40 means entry 1064, while 1064 itself is used as it stands.
    int imageId = (table.data[0] << 8) | table.data[1];
    ResourceEntry img = entry(imageId < 1024 ? imageId + 1024 : imageId);
    ASSERT_EQ(tools::entryKind(img.data, img.size), "png");
    std::string bytes(reinterpret_cast<const char*>(img.data), static_cast<size_t>(img.size));
    size_t plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    // In a PNG the four bytes before a chunk's name hold its data length, high byte first. Bytes
    // 0, 0, 3, 0 give 768, which is 256 colours of three bytes each.
    uint32_t plteLength = (uint32_t{img.data[plte - 4]} << 24) | (uint32_t{img.data[plte - 3]} << 16) |
                          (uint32_t{img.data[plte - 2]} << 8) | img.data[plte - 1];
    EXPECT_LE(static_cast<uint32_t>(black.length), plteLength);
    EXPECT_LE(static_cast<uint32_t>(red.length), plteLength);
    // Converted once made current: codes sorted, the metrics in place.
    e().setFont(redFont);
    EXPECT_EQ(e().fontHeight(), 12);
    const Sprite* a = e().findGlyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->aux2, 0);
    for (const char* s : {"0123456789", ":/.-%", "ABCXYZ", "abcxyz"})
        for (const char* c = s; *c; ++c) EXPECT_NE(e().findGlyph(static_cast<unsigned char>(*c)), nullptr) << *c;
    EXPECT_NE(e().findGlyph(166), nullptr);  // the message line break
    // The three fonts draw 'A' in three different colours.
    auto inkOf = [&](const Arr<Sprite*>& f) {
        // The ink is the first pixel that differs from opaque black, which counts as untouched
        // canvas. A font that leaves no such pixel gives 0; since all three results must differ,
        // at most one font could do that and still pass.
        Graphics g;
        e().setFont(f);
        e().drawString(g, String(u"A"), 0, 0, 20);
        for (uint32_t p : g.pixels)
            if (p != 0xFF000000u) return p;
        return 0u;
    };
    uint32_t w = inkOf(white), b = inkOf(blackFont), r = inkOf(redFont);
    EXPECT_NE(w, b);
    EXPECT_NE(w, r);
    EXPECT_NE(b, r);
}

// Relative luminance and contrast ratio of two opaque colours (sRGB).
double luminance(uint32_t argb) {
    // Turns an 8-bit channel into linear light. The curve is a straight line near black and a
    // power function above it, so the channels must be converted before they are weighted and
    // added.
    auto lin = [](uint32_t v) {
        double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((argb >> 16) & 0xFF) + 0.7152 * lin((argb >> 8) & 0xFF) + 0.0722 * lin(argb & 0xFF);
}
// The lighter colour goes on top, so the order of the arguments doesn't matter. The result runs
// from 1 for equal colours to 21 for white on black, which is 1.05 / 0.05.
double contrast(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(DemoData, SelectedItemsReadOnThePanelAndTheHighlightBar) {
    Arr<Sprite*> blackFont = e().loadSpriteTable(1040, e().getResourceBytes(1094));
    Arr<Sprite*> bar = e().loadSpriteTable(1056);
    ASSERT_FALSE(blackFont.isNull() || bar.isNull());
    Graphics g;
    e().setFont(blackFont);
    e().drawString(g, String(u"A"), 0, 0, 20);
    uint32_t ink = 0;
    // Only the first inked pixel is kept, because ink is no longer 0 after it.
    for (uint32_t p : g.pixels)
        if (p != 0xFF000000u && ink == 0) ink = p;
    const Sprite* half = bar.at(0);
    Graphics b;
    e().drawSprite(half, b, 0, 0, 0);
    // What the selected text is drawn on: the panel fill, and the bar's
    // inside along its middle row.
    struct Ground {
        const char* what;
        uint32_t colour;
    };
    // Pixels are stored row by row. For a sprite 120 wide and 20 high the samples come from row
    // 10, at columns 60 and 118; the second stays one pixel inside the last column.
    const Ground grounds[] = {
        {"panel", 0xFF8B1200u},
        {"bar, left of the middle", b.pixels.at(static_cast<size_t>(half->height / 2 * b.width + half->width / 2))},
        {"bar, its end", b.pixels.at(static_cast<size_t>(half->height / 2 * b.width + half->width - 2))},
    };
    // 4.5 is the WCAG AA minimum contrast for text of normal size.
    for (const Ground& ground : grounds) EXPECT_GE(contrast(ink, ground.colour), 4.5) << ground.what;
}

TEST_F(DemoData, StarChartNodesAndRoadsStayBetweenTheFramePillars) {
    Arr<int8_t> layout = e().getResourceBytes(1035);
    // Entries are three bytes long, so 49 of them take 147 bytes. Only entries 0 to 30 are checked
    // for position below.
    ASSERT_GE(layout.length, 49 * 3);
    for (int k = 0; k <= 30; ++k) {
        if (k >= 13 && k <= 16) continue;  // never drawn
        // The bytes are signed, and the mask brings back values from 128 up. Positions are stored
        // for a width of 176 and scaled to 240, rounding down: 88 becomes 120 and 100 becomes 136.
        int x = (layout.at(3 * k + 1) & 0xFF) * 240 / 176;
        bool node = k < 20;
        if (k == 18 || k == 19) x += 4;  // the arena and the vendor are drawn 4 to the right
        EXPECT_GE(x, gen::kChartLeft) << "entry " << k;
        // Entries below 20 are nodes and need room to the right of x as well; for the roads only x
        // itself has to stay inside.
        EXPECT_LE(x + (node ? gen::kNodeReach : 0), gen::kChartRight) << "entry " << k;
    }
}

TEST_F(DemoData, MainDataFileHoldsItsTwentyEightTables) {
    const int minLength[28] = {29, 29, 29, 29,  8,  31, 31, 31, 31, 20, 20, 20, 20, 8,
                               8,  14, 52, 115, 20, 20, 15, 14, 20, 10, 14, 12, 14, 8};
    // The tables follow one another, each with a length byte before its values. One wrong length
    // would shift every later table, so the loop reads them in order and the stream must then be
    // exactly at its end.
    ReadStream s = e().openResourceStream(1034);
    for (int t = 0; t < 28; ++t) {
        int n = s.readByte();
        EXPECT_GE(n, minLength[t]) << "table " << t + 1;
        for (int i = 0; i < n; ++i) s.readByte();
    }
    EXPECT_EQ(s.position, s.size);
    EXPECT_EQ(entry(1035).size, 203);
    EXPECT_GE(entry(2049).size, 146);
    EXPECT_EQ(entry(2066).size, 12);
}

TEST_F(DemoData, LevelFilesHoldTheirRoomsAndMaps) {
    // Indexed by level. Levels 0 and 1 share their files, and so do 15 and 16, so a change to one
    // of those files affects both levels.
    const int roomFiles[17] = {2067, 2067, 2075, 2076, 2077, 2078, 2079, 2080, 2081,
                               2068, 2069, 2070, 2071, 2072, 2073, 2074, 2074};
    const int mapFiles[17] = {2050, 2050, 2058, 2059, 2060, 2061, 2062, 2063, 2064,
                              2051, 2052, 2053, 2054, 2055, 2056, 2057, 2057};
    for (int level = 0; level < 17; ++level) {
        ResourceEntry rooms = entry(roomFiles[level]);
        ASSERT_GE(rooms.size, 3) << level;
        int count = static_cast<int8_t>(rooms.data[0]);
        if (level >= 15)
            EXPECT_EQ(count, 12);
        else
            EXPECT_TRUE(count >= 1 && count <= 6) << level;
        EXPECT_LE(static_cast<int8_t>(rooms.data[1]), 2) << "tileset 3 is never shown";
        // A room file has three leading bytes and five for each room, so 6 rooms make 33 bytes.
        // The map file has 504 for each room, one byte per cell of 28 columns by 18 rows; 12 rooms
        // make 6048.
        EXPECT_EQ(rooms.size, 3 + 5 * count) << level;
        EXPECT_EQ(entry(mapFiles[level]).size, 504 * count) << level;
    }
}

TEST_F(DemoData, SoundsAreSixEffectsAndTheLoopingTune) {
    for (int n = 0; n < 7; ++n) {
        int id = 2091 + n;
        // Number 3, entry 2094, is the tune; it differs from the effects both in its bytes and in
        // its recorded type.
        if (n == 3) {
            EXPECT_EQ(kind(id), "midi");
            EXPECT_EQ(e().resources.getEntryType(id), 0);
        } else {
            EXPECT_EQ(kind(id), "wav") << id;
            EXPECT_EQ(e().resources.getEntryType(id), 1) << id;
            EXPECT_GE(entry(id).size, 44);
            std::string b(reinterpret_cast<const char*>(entry(id).data), 44);
            // The fixed offsets demand the plainest WAV layout: a 12-byte RIFF header, then a "fmt
            // " chunk of 8 + 16 bytes, which puts "data" at 36. A chunk of another kind between
            // them would fail.
            EXPECT_EQ(b.substr(12, 4), "fmt ");
            EXPECT_EQ(b.substr(36, 4), "data");
        }
    }
}

TEST_F(DemoData, TextTableHasEveryTextTheGameShows) {
    EXPECT_EQ(kind(2098), "text");
    ResourceEntry t = entry(2098);
    // The count comes first, high byte first. 449 texts cover identifiers 0 to 448, the highest
    // one read below.
    EXPECT_GE(static_cast<int16_t>((t.data[0] << 8) | t.data[1]), 449);
    e().loadTextTable(2098);
    auto text = [&](int id) { return e().getText(id).text(); };
    for (int id = 117; id <= 230; ++id) EXPECT_FALSE(text(id).empty()) << "message page " << id;
    for (int id : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 29, 31, 41, 77, 78, 79, 255, 332, 358, 363, 448})
        EXPECT_FALSE(text(id).empty()) << id;
    // getText returns the text with its markers still in it, so these checks see whether both
    // places for inserted values are present.
    EXPECT_NE(text(255).find(u"%0"), std::u16string::npos);
    EXPECT_NE(text(255).find(u"%1"), std::u16string::npos);
    EXPECT_NE(text(37).find(u"%0"), std::u16string::npos);
    EXPECT_NE(text(37).find(u"%1"), std::u16string::npos);
}

// Every identifier the game reads, by the kind of entry it expects.
TEST_F(DemoData, EveryIdentifierTheGameReadsHasItsKind) {
    std::map<int, std::string> kinds;
    for (int id = 1024; id <= 1061; ++id) kinds[id] = "data";
    for (int id : {1062, 1067, 1082, 1084, 1087, 1088, 1089, 2085, 2086, 2087, 2088, 2089, 2090}) kinds[id] = "png";
    kinds[1094] = kinds[1095] = kinds[2049] = kinds[2066] = kinds[3072] = "data";
    for (int id = 2050; id <= 2064; ++id) kinds[id] = "data";
    for (int id = 2067; id <= 2081; ++id) kinds[id] = "data";
    for (int id = 2091; id <= 2097; ++id) kinds[id] = id == 2094 ? "midi" : "wav";
    kinds[2098] = "text";
    // The map would silently merge an identifier listed twice. The groups add up to 38 + 13 + 5 +
    // 15 + 15 + 7 + 1 = 94, so an overlap or a lost range shows here.
    ASSERT_EQ(kinds.size(), 94u);
    for (const auto& [id, k] : kinds) {
        EXPECT_GT(entry(id).size, 0) << id;
        EXPECT_EQ(kind(id), k) << id;
    }
}

// Compares bytes, so anything that varies between runs, such as a time stamp or an unstable order
// of entries, fails it. After a change to the generator the demo folder has to be built again
// before this can pass.
TEST(DemoDataFiles, GeneratorWritesTheSameBytesEveryRun) {
    // The build step wrote the folder in a run of its own; this is another.
    gen::DataSet ds = gen::buildDataSet();
    for (int n = 1; n <= 3; ++n) {
        std::vector<uint8_t> file;
        ASSERT_TRUE(readWholeFile(kDemo + "/RP" + std::to_string(n), file));
        EXPECT_TRUE(file == ds.buildPack(n)) << "RP" << n;
    }
    std::vector<uint8_t> jar;
    ASSERT_TRUE(readWholeFile(kDemo + "/demo.jar", jar));
    EXPECT_TRUE(jar == ds.buildJar());
}

// Unpacks with the launcher's own extractor, so the packs must come through unchanged and at the
// top level. The last two checks cover entries that lie in subfolders.
TEST(DemoDataFiles, JarHoldsThePacksAtItsRootLikeARealJar) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(extractArchive(kDemo + "/demo.jar", dir.path(), error)) << error;
    for (int n = 1; n <= 3; ++n) {
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(readWholeFile(dir.file("RP" + std::to_string(n)), a));
        ASSERT_TRUE(readWholeFile(kDemo + "/RP" + std::to_string(n), b));
        EXPECT_TRUE(a == b) << n;
    }
    EXPECT_TRUE(pathExists(dir.file("META-INF/MANIFEST.MF")));
    EXPECT_TRUE(pathExists(dir.file("tn/Demo.class")));
}

}  // namespace
}  // namespace tn
