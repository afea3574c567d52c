// The bitmap font: one paletted glyph sheet and its glyph table (in the
// stored form, with code deltas), plus the two replacement palettes that
// turn the white font into the black and the red one.
#include <stdexcept>

#include "tools/gen_data/data_set.h"
#include "tools/gen_data/font_glyphs.h"
#include "tools/gen_data/formats.h"
#include "tools/gen_data/ids.h"
#include "tools/png_writer/png_writer.h"

namespace tn::gen {

namespace {

constexpr int kLineHeight = 12;
constexpr int kBaseline = 8;  // glyph top (1) + seven rows of capitals
constexpr int kMissingAdvance = 4;
constexpr int kCellHeight = kGlyphRows + 1;  // one row of shadow
constexpr int kSheetWidth = 200;

// Palette index 0 is transparent, 1 the ink and 2 the drop shadow; the
// replacement palettes have the same three entries.
const std::vector<Color> kWhitePalette = {rgb(0, 0, 0, 0), rgb(255, 255, 255), rgb(48, 28, 28)};
// The "black" font marks the selected item, drawn on the dark-red panel or
// the highlight bar: a warm yellow ink with a dark shadow reads on both.
const std::vector<uint8_t> kBlackBytes = {0, 0, 0, 255, 222, 90, 48, 12, 0};
const std::vector<uint8_t> kRedBytes = {0, 0, 0, 255, 78, 52, 70, 0, 0};

}  // namespace

void addFont(DataSet& ds) {
    const std::vector<Glyph>& glyphs = fontGlyphs();
    // Lay the glyphs out in rows, each cell as wide as the ink plus its shadow.
    std::vector<SpriteRow> rows;
    int x = 0, y = 0;
    for (const Glyph& g : glyphs) {
        int w = g.width == 0 ? 0 : g.width + 1;
        if (x + w > kSheetWidth) x = 0, y += kCellHeight + 1;
        SpriteRow r;
        r.srcX = x;
        r.srcY = y;
        r.w = w;
        r.h = w == 0 ? 0 : kCellHeight;
        x += w + 1;
        rows.push_back(r);
    }
    int height = y + kCellHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(kSheetWidth) * height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        for (int pass = 0; pass < 2; ++pass)
            for (int ry = 0; ry < kGlyphRows; ++ry)
                for (int rx = 0; rx < g.width; ++rx)
                    if (g.rows[ry][rx] == '#') {
                        int px = rows[i].srcX + rx + (pass == 0 ? 1 : 0);
                        int py = rows[i].srcY + ry + (pass == 0 ? 1 : 0);
                        pixels[static_cast<size_t>(py) * kSheetWidth + px] = pass == 0 ? 2 : 1;
                    }
    }
    int imageId = ds.allocate(1);
    ds.put(imageId, tn::tools::encodePngIndexed(kSheetWidth, height, pixels, kWhitePalette));

    // Stored form: offsetX/offsetY carry the code delta (high, low byte),
    // aux0/aux1 the drawing offset, aux2 the advance, aux3 the metrics.
    int code = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        int delta = glyphs[i].code - code;
        code = glyphs[i].code;
        rows[i].offX = (delta >> 8) & 0xFF;
        rows[i].offY = delta & 0xFF;
        if (rows[i].offY > 127) throw std::logic_error("font: code gap too wide for one signed byte");
        rows[i].aux[0] = 0;
        rows[i].aux[1] = 1;
        rows[i].aux[2] = glyphAdvance(glyphs[i].code);
    }
    rows[0].aux[3] = kLineHeight;
    rows[1].aux[3] = kBaseline;
    rows[2].aux[3] = kMissingAdvance;
    rows[3].aux[3] = 255;  // marks the table as not yet converted
    ds.put(id::kFont, encodeSpriteTable(imageId, rows));
    ds.put(id::kBlackPalette, kBlackBytes);
    ds.put(id::kRedPalette, kRedBytes);
}

}  // namespace tn::gen
