// Bitmap-font text. A font is a sprite table of glyphs sorted by character
// code; aux0 is the code, aux2 the advance, and the aux3 of the first four
// glyphs holds the metrics: height, baseline, the advance of missing
// characters and the conversion marker.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/java_types.h"
#include "runtime/sprite.h"

namespace tn {

class Graphics;

// Turns a glyph table from its stored form (code deltas in the offsets,
// offsets in aux0/aux1) into the form above, once: the marker in glyph 3's
// aux3 (255 as stored) is cleared. Throws "ArrayIndexOutOfBounds" for a
// table of 3 glyphs or fewer. A null table is left alone.
void convertFont(const Arr<Sprite*>& font);
// False when convertFont would convert the table now (its marker is set).
bool fontConverted(const Arr<Sprite*>& font);

// Binary search by code (unsigned 16-bit); null when the font lacks it.
const Sprite* findGlyph(const Arr<Sprite*>& font, int32_t code);

// findGlyph's answers for the codes below 256 of one font, kept as they are
// asked for: text looks each character up two or three times a frame (for
// the layout, the anchor and the drawing). It holds the font it answers for
// and starts afresh for another; forget() must come with any change to the
// codes of that font's glyphs (convertFont).
class GlyphCache {
public:
    const Sprite* find(const Arr<Sprite*>& font, int32_t code);
    void forget();

private:
    Arr<Sprite*> font_;
    std::array<const Sprite*, 256> glyphs_{};
    std::array<bool, 256> known_{};
};

// Total advance of chars[start .. start + count - 1], kept in 16 bits.
// Without a font every character is 6 wide. The text functions look glyphs
// up through the cache when given one.
int32_t charsWidth(const Arr<Sprite*>& font, const Arr<char16_t>& chars, int32_t start, int32_t count,
                   GlyphCache* cache = nullptr);
// The same for text whose range the caller has checked.
int32_t charsWidth(const Arr<Sprite*>& font, std::u16string_view text, GlyphCache* cache = nullptr);

// Font height: glyph 0's aux3, 12 without a font.
int32_t fontHeight(const Arr<Sprite*>& font);

// Draws chars[start .. start + count - 1]; the anchor places the pen: x by
// HCENTER or RIGHT (else the left edge), y by BASELINE or BOTTOM (else the top).
void drawChars(const Arr<Sprite*>& font, Graphics& g, const Arr<char16_t>& chars, int32_t start, int32_t count,
               int32_t x, int32_t y, int32_t anchor, GlyphCache* cache = nullptr);
void drawChars(const Arr<Sprite*>& font, Graphics& g, std::u16string_view text, int32_t x, int32_t y, int32_t anchor,
               GlyphCache* cache = nullptr);

}  // namespace tn
