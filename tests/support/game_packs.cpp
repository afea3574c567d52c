/*
 * Builds the contents of the test packs in memory and writes them out as the files RP1 to RP3.
 * standardPacks fills one map, keyed by identifier, with bytes from the small builders above it,
 * and a test can replace entries through set before it calls write. An identifier holds the pack
 * number above its low ten bits and the entry's index inside them, and write uses that split to
 * share the map out among the three files.
 */
#include "support/game_packs.h"

#include <algorithm>

#include "tools/png_writer/png_writer.h"
#include "support/sprite_data_writer.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::test {

using tools::ByteWriter;

void FixturePacks::set(int32_t id, std::vector<uint8_t> bytes, uint8_t type) {
    // Both maps are overwritten, so replacing an entry without naming a type also puts its type
    // back to 0.
    entries[id] = std::move(bytes);
    types[id] = type;
}

bool FixturePacks::write(const std::string& folder) const {
    for (int32_t pack = 1; pack <= 3; ++pack) {
        tools::PackWriter writer;
        int32_t highest = -1;
        for (const auto& [id, bytes] : entries) {
            // For example 2098 is pack 2 (2098 >> 10), index 50 (2098 & 0x3FF).
            if ((id >> 10) == pack) highest = std::max(highest, id & 0x3FF);
        }
        // An entry is found by its position, so gaps must be filled: 1065 and 1066 are not set and
        // go in empty, which keeps 1067 at index 43.
        for (int32_t index = 0; index <= highest; ++index) {
            const int32_t id = (pack << 10) | index;
            auto it = entries.find(id);
            const auto type = types.find(id);
            writer.add(it != entries.end() ? it->second : std::vector<uint8_t>{},
                       type != types.end() ? type->second : 0);
        }
        // With no entries for this pack, highest stays -1 and the loop adds nothing; one empty
        // entry is added instead.
        if (writer.count() == 0) writer.add({});
        if (!writer.write(folder + "/RP" + std::to_string(pack))) return false;
    }
    return true;
}

namespace {

std::vector<uint8_t> solidPng(int32_t w, int32_t h, uint32_t argb) {
    return tools::encodePngRgba(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h), argb));
}

// A sprite table of n sprites on image 1063; sprite i is (10 + i) wide and
// 10 high unless a row is given.
std::vector<uint8_t> spriteTable(int32_t n, std::map<int32_t, SpriteRow> special = {}) {
    std::vector<SpriteRow> rows;
    for (int32_t i = 0; i < n; ++i) {
        auto it = special.find(i);
        // Columns 4 and 5 are width and height, so sprite 3 is 13 x 10. A special row whose index
        // is n or more is never looked up.
        rows.push_back(it != special.end() ? it->second : SpriteRow{0, 0, 0, 0, 10 + i, 10, 0, 0, 0, 0});
    }
    return spriteTableEntry(1063, rows);
}

// One frame with one part (sprite 0); every animation one key frame of 100 ms.
std::vector<uint8_t> animationSet(int32_t animations, int32_t loops) {
    std::vector<AnimationDef> specs;
    // The last value of each key frame is its frame number; it must stay 0 because the set holds a
    // single frame.
    for (int32_t a = 0; a < animations; ++a) specs.push_back({loops, {{100, 0, 0, 0, 0}}});
    return animationSetEntry(specs, {{{0, 0, 0}}});
}

// The glyph table in its stored form: code deltas in the offsets, drawing
// offsets in aux0/aux1, the metrics in the first four aux3 values.
std::vector<uint8_t> fontTable() {
    const int32_t codes[fixture::fontGlyphs] = {32, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 65, 66, 67, 68};
    std::vector<SpriteRow> rows;
    int32_t previous = 0;
    for (int32_t i = 0; i < fixture::fontGlyphs; ++i) {
        // Each code is stored as the step from the one before: 32, 47, 48 become 32, 15, 1. The
        // codes must therefore stay in rising order.
        const int32_t delta = codes[i] - previous;
        previous = codes[i];
        const int32_t metric = i == 0 ? 10 : i == 1 ? 8 : i == 2 ? 6 : i == 3 ? 255 : 0;
        // The step is split into a high and a low byte. Glyphs are 4 pixels wide and lie side by
        // side, so sixteen of them fill the 64 pixel width of picture 1064.
        rows.push_back({delta >> 8, delta & 0xFF, 4 * i, 0, 4, 8, 0, 0, 6, metric});
    }
    return spriteTableEntry(1064, rows);
}

std::vector<uint8_t> mainDataFile() {
    ByteWriter w;
    for (int32_t t = 0; t < 28; ++t) {
        const int32_t n = fixture::tableLengths[t];
        // The length goes in front of its table as a signed byte, so no table may be longer than
        // 127; the longest here has 115.
        w.s8(n);
        for (int32_t i = 0; i < n; ++i) {
            int32_t v = (t * 5 + i) % 50;
            if (t == 16) v = 1;            // one page per message
            if (t == 27) v = 3;            // fire delay
            if (t >= 9 && t <= 12) v = i;  // map moves stay on the node
            w.s8(v);
        }
    }
    return w.take();
}

std::vector<uint8_t> mapFile(int32_t file, int32_t rooms) {
    std::vector<uint8_t> bytes;
    // Cells run down each column before moving right, 504 bytes a room. Cell (c, r) of room m is
    // at (m * 28 + c) * 18 + r, so room 1, column 2, row 3 is byte 543.
    for (int32_t m = 0; m < rooms; ++m)
        for (int32_t c = 0; c < 28; ++c)
            for (int32_t r = 0; r < 18; ++r) bytes.push_back(fixture::mapByte(file, m, c, r));
    return bytes;
}

std::vector<uint8_t> bytesOf(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    // Negative values wrap to two's complement bytes: -4 is stored as 252.
    for (int32_t v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

}  // namespace

std::vector<uint8_t> roomFile(int32_t rooms, int32_t tileset, int32_t startRoom) {
    ByteWriter w;
    w.s8(rooms).s8(tileset).s8(startRoom);
    // The first link leads to the previous room and the third to the next, with -1 for none. Three
    // rooms give (-1, -1, 1, -1), (0, -1, 2, -1) and (1, -1, -1, -1). All links come before the
    // first map number.
    for (int32_t r = 0; r < rooms; ++r) w.s8(r > 0 ? r - 1 : -1).s8(-1).s8(r + 1 < rooms ? r + 1 : -1).s8(-1);
    for (int32_t r = 0; r < rooms; ++r) w.s8(r);
    return w.take();
}

FixturePacks standardPacks(const FixtureOptions& options) {
    FixturePacks p;
    // Animation sets 1024..1033; the player's (1028) has one per action.
    for (int32_t id = 1024; id <= 1033; ++id) p.set(id, animationSet(id == 1028 ? 15 : 10, id == 1028 ? 1 : -1));
    p.set(1034, mainDataFile());
    {
        ByteWriter layout;
        for (int32_t n = 0; n < 49; ++n) layout.u8(n).u8(176).u8(208 - n);
        for (int32_t r = 0; r < 28; ++r) layout.s8(r).s8(-r);
        p.set(1035, layout.take());
    }
    for (int32_t id = 1036; id <= 1061; ++id) {
        // 1040 is the glyph table, set on its own below.
        if (id == 1040) continue;
        p.set(id, spriteTable(fixture::spritesPerTable));
    }
    // This and the next two tables replace ones the loop has just set, so they must come after it.
    p.set(1049, spriteTable(fixture::spritesPerTable, {{0, {0, 0, 0, 0, 20, options.actorHeight, 0, 0, 0, 0}}}));
    p.set(1041, spriteTable(options.itemSprites,
                            {{5, {0, 0, 0, 0, 30, 12, 0, 0, 0, 0}}, {7, {0, 0, 0, 0, 14, 16, 0, 0, 0, 0}}}));
    p.set(1042, spriteTable(fixture::spritesPerTable, {{0, {0, 0, 0, 0, 20, 24, 0, 0, 0, 0}}}));
    p.set(1040, fontTable());
    p.set(1062, solidPng(114, 76, 0xFF404040));
    p.set(1063, solidPng(64, 64, 0xFF00FF00));
    // Every pixel has index 1, opaque white; index 0 is the clear colour.
    p.set(1064, tools::encodePngIndexed(64, 8, std::vector<uint8_t>(64 * 8, 1), {0x00000000, 0xFFFFFFFF}));
    p.set(1067, solidPng(100, 50, fixture::firstPictureColour));
    p.set(1082, solidPng(40, 30, 0xFF101010));
    p.set(1084, solidPng(120, 60, 0xFF303030));
    p.set(1087, solidPng(240, 21, 0xFF505050));
    p.set(1088, solidPng(16, 144, 0xFF606060));
    p.set(1089, solidPng(30, 150, 0xFF707070));
    p.set(1094, bytesOf({0, 0, 0, 0, 0, 0}));
    p.set(1095, bytesOf({0, 0, 0, 255, 0, 0}));

    // Enemy boxes: body x, body y, width, height, attack x, y, width, height.
    {
        ByteWriter boxes;
        for (int32_t t = 0; t < 8; ++t) {
            // The values run from -20 to 43 without repeating, so a box read from the wrong offset
            // shows up as a wrong number.
            for (int32_t i = 0; i < 8; ++i) boxes.s8(t * 8 + i - 20);
        }
        p.set(2049, boxes.take());
    }
    p.set(2066, bytesOf({8, -4, 16, 40, 10, 12, -30, -20, 20, 24, 44, 22}));
    for (int32_t file = 2067; file <= 2081; ++file) {
        // The same count goes into both files, so each map number from 0 to rooms - 1 in the room
        // file has its 504 bytes in the map file.
        const int32_t rooms = fixture::roomsInFile(file);
        p.set(file, roomFile(rooms, fixture::tilesetOfFile(file), 0));
        p.set(file - 17, mapFile(file - 17, rooms));
    }
    p.set(2085, solidPng(570, 76, 0xFF800000));
    p.set(2088, solidPng(570, 76, 0xFF008000));
    p.set(2089, solidPng(570, 76, 0xFF000080));
    p.set(2086, solidPng(240, 320, fixture::secondPictureColour));
    p.set(2087, solidPng(240, 320, 0xFF00A0A0));
    p.set(2090, solidPng(20, 20, 0xFF909090));
    for (int32_t n = 0; n < 7; ++n) p.set(2091 + n, bytesOf({'R', 'I', 'F', 'F'}), 1);
    std::vector<std::string> texts;
    // Each text names its own index, such as T7, except number 332.
    for (int32_t k = 0; k < fixture::textCount; ++k) texts.push_back(k == 332 ? " LEFT" : "T" + std::to_string(k));
    p.set(2098, tools::textTable(texts));
    p.set(3072, spriteTable(16));
    return p;
}

}  // namespace tn::test
