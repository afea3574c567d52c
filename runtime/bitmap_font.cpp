/*
 * Measures and draws text with glyphs kept in a sprite table sorted by character code. convertFont
 * must run before any lookup, because the binary search relies on the absolute codes it writes
 * into aux0. Both the array and the text versions of the public functions pass a character reader
 * to the same two templates, and drawing calls the measuring one when the anchor needs the width.
 * A missing glyph is not drawn but still advances the pen, so measured and drawn text agree.
 */
#include "runtime/bitmap_font.h"

#include "runtime/graphics.h"
#include "runtime/sprite_drawing.h"

namespace tn {

namespace {

constexpr int16_t kStoredMarker = 255;
constexpr int32_t kAdvanceWithoutFont = 6;
constexpr int32_t kHeightWithoutFont = 12;
constexpr int32_t kBaselineWithoutFont = 10;

// start + count with Java's wrap-around.
int32_t endOf(int32_t start, int32_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(count));
}

// The glyph loops over characters start .. start + count - 1 as charAt
// reads them: an array checks each index as it goes, text is checked
// beforehand.
// The glyph of a code, through the cache when there is one.
const Sprite* lookUp(const Arr<Sprite*>& font, int32_t code, GlyphCache* cache) {
    return cache != nullptr ? cache->find(font, code) : findGlyph(font, code);
}

// Sums in unsigned arithmetic and keeps the low 16 bits as a signed number, so a total of 40000
// comes back as -25536. Without a font the result is not narrowed and charAt is never called, so
// no index is checked.
template <class CharAt>
int32_t widthOf(const Arr<Sprite*>& font, CharAt charAt, int32_t start, int32_t count, GlyphCache* cache) {
    if (font.isNull()) return static_cast<int32_t>(static_cast<uint32_t>(count) * kAdvanceWithoutFont);
    uint32_t width = 0;
    for (int32_t i = start, end = endOf(start, count); i < end; ++i) {
        const Sprite* glyph = lookUp(font, charAt(i), cache);
        width += static_cast<uint32_t>(glyph != nullptr ? glyph->aux2 : spriteAt(font, 2).aux3);
    }
    return static_cast<int16_t>(width);
}

template <class CharAt>
void drawRun(const Arr<Sprite*>& font, Graphics& g, CharAt charAt, int32_t start, int32_t count, int32_t x, int32_t y,
             int32_t anchor, GlyphCache* cache) {
    const bool hasFont = !font.isNull();
    // BASELINE takes precedence over BOTTOM, and HCENTER over RIGHT below, when both bits are set.
    if ((anchor & BASELINE) != 0) {
        y -= hasFont ? spriteAt(font, 1).aux3 : kBaselineWithoutFont;
    } else if ((anchor & BOTTOM) != 0) {
        y -= hasFont ? spriteAt(font, 0).aux3 : kHeightWithoutFont;
    }
    if ((anchor & (HCENTER | RIGHT)) != 0) {
        const int32_t w = widthOf(font, charAt, start, count, cache);
        // Half of an odd width is rounded down: a width of 25 moves the pen 12 to the left.
        x -= (anchor & HCENTER) != 0 ? w >> 1 : w;
    }
    if (!hasFont) return;
    for (int32_t i = start, end = endOf(start, count); i < end; ++i) {
        const Sprite* glyph = lookUp(font, charAt(i), cache);
        if (glyph != nullptr) {
            drawSprite(g, *glyph, x, y, 0);
            x += glyph->aux2;
        } else {
            x += spriteAt(font, 2).aux3;
        }
    }
}

}  // namespace

void convertFont(const Arr<Sprite*>& font) {
    if (font.isNull()) return;
    if (font.length <= 3) throwJava("ArrayIndexOutOfBounds");
    if (fontConverted(font)) return;
    // Clearing the marker makes a second call return early; converting twice would read real
    // offsets as code deltas.
    spriteAt(font, 3).aux3 = 0;
    uint16_t code = 0;
    for (int32_t i = 0; i < font.length; ++i) {
        Sprite& glyph = spriteAt(font, i);
        // The delta's high byte is in offsetX and its low byte in offsetY: deltas of 32 and then 1
        // give codes 32 and 33. It must be read before the offsets are overwritten, and aux0 must
        // be moved out before the code replaces it.
        code = static_cast<uint16_t>(code + (glyph.offsetX & 0xFF) * 256 + (glyph.offsetY & 0xFF));
        glyph.offsetX = glyph.aux0;
        glyph.offsetY = glyph.aux1;
        glyph.aux0 = static_cast<int16_t>(code);
    }
}

bool fontConverted(const Arr<Sprite*>& font) {
    return font.isNull() || font.length <= 3 || spriteAt(font, 3).aux3 != kStoredMarker;
}

const Sprite* findGlyph(const Arr<Sprite*>& font, int32_t code) {
    const uint16_t wanted = static_cast<uint16_t>(code);
    Sprite* const* glyphs = font.raw();
    int32_t low = 0;
    int32_t high = font.length - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;  // inside the table: low >= 0, high < length
        const Sprite* glyph = glyphs[mid];
        if (glyph == nullptr) throwJava("ArrayIndexOutOfBounds");  // as spriteAt
        // Compared as unsigned, because codes from 0x8000 up are negative in aux0 and would break
        // the sort order.
        const uint16_t have = static_cast<uint16_t>(glyph->aux0);
        if (have == wanted) return glyph;
        // Which half to keep is as good as random from one character to the
        // next: chosen by a mask, not a branch that would be mispredicted.
        const int32_t below = -static_cast<int32_t>(have < wanted);
        low = (low & ~below) | ((mid + 1) & below);
        high = (high & below) | ((mid - 1) & ~below);
    }
    return nullptr;
}

const Sprite* GlyphCache::find(const Arr<Sprite*>& font, int32_t code) {
    const uint16_t c = static_cast<uint16_t>(code);
    // Codes of 256 and above bypass the cache and leave its held font unchanged.
    if (c >= glyphs_.size()) return findGlyph(font, code);
    // The table held here cannot have been freed, so the same address is the same table.
    if (font.raw() != font_.raw() || font.length != font_.length) {
        forget();
        font_ = font;
    }
    // A separate flag is needed because null is a valid answer: a character the font lacks is
    // remembered too and not searched for again.
    if (!known_[c]) {
        glyphs_[c] = findGlyph(font, code);  // may throw, and then nothing is kept
        known_[c] = true;
    }
    return glyphs_[c];
}

// The old pointers may stay in glyphs_, as find reads an entry only once its flag is set again.
void GlyphCache::forget() { known_.fill(false); }

int32_t fontHeight(const Arr<Sprite*>& font) { return font.isNull() ? kHeightWithoutFont : spriteAt(font, 0).aux3; }

int32_t charsWidth(const Arr<Sprite*>& font, const Arr<char16_t>& chars, int32_t start, int32_t count,
                   GlyphCache* cache) {
    return widthOf(
        font, [&](int32_t i) { return chars.at(i); }, start, count, cache);
}

int32_t charsWidth(const Arr<Sprite*>& font, std::u16string_view text, GlyphCache* cache) {
    return widthOf(
        font, [&](int32_t i) { return text[static_cast<size_t>(i)]; }, 0, static_cast<int32_t>(text.size()), cache);
}

void drawChars(const Arr<Sprite*>& font, Graphics& g, const Arr<char16_t>& chars, int32_t start, int32_t count,
               int32_t x, int32_t y, int32_t anchor, GlyphCache* cache) {
    drawRun(
        font, g, [&](int32_t i) { return chars.at(i); }, start, count, x, y, anchor, cache);
}

void drawChars(const Arr<Sprite*>& font, Graphics& g, std::u16string_view text, int32_t x, int32_t y, int32_t anchor,
               GlyphCache* cache) {
    drawRun(
        font, g, [&](int32_t i) { return text[static_cast<size_t>(i)]; }, 0, static_cast<int32_t>(text.size()), x, y,
        anchor, cache);
}

}  // namespace tn
