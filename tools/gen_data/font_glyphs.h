// The data set's pixel font: hand-drawn glyphs for the bitmap font and for
// text painted into pictures (logo, loading screens).
#pragma once

#include <string>
#include <vector>

#include "tools/gen_data/canvas.h"

namespace tn::gen {

// Rows 0..6 hold capitals and digits, row 7 is the baseline, rows 7..8 the
// descenders. '#' is ink.
struct Glyph {
    int code;
    int width;
    std::vector<std::string> rows;  // 9 rows, each `width` wide
};

const std::vector<Glyph>& fontGlyphs();  // sorted by code
const Glyph* findGlyph(int code);

constexpr int kGlyphRows = 9;
constexpr int kSpaceAdvance = 3;

// Advance of one character in the bitmap font (ink width + 1).
int glyphAdvance(int code);
int textWidth(const std::string& ascii);

// Paints text with the glyphs scaled by `scale`, top-left at (x, y); returns
// the x after the text. shadow != 0 adds a drop shadow one scaled pixel away.
int drawText(Canvas& c, int x, int y, const std::string& ascii, Color ink, int scale = 1, Color shadow = 0);

}  // namespace tn::gen
