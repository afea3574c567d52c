// The engine's picture, sprite, animation, tile-layer and text services:
// thin wrappers over the member structs that hold their state.
#include "runtime/bitmap_font.h"
#include "runtime/engine.h"
#include "runtime/sprite_drawing.h"

namespace tn {

namespace {

// Characters offset .. offset + count - 1 of the text, without copying them.
// A null String, or indices outside the text, throw "StringIndexOutOfBounds",
// as copying its characters into a char array would.
std::u16string_view charsOf(const String& s, int32_t offset, int32_t count) {
    if (s.isNull()) throwJava("StringIndexOutOfBounds");  // copying a null String's characters
    const std::u16string& text = s.text();
    if (offset < 0 || count < 0 || int64_t{offset} + count > static_cast<int64_t>(text.size())) {
        throwJava("StringIndexOutOfBounds");
    }
    return std::u16string_view(text).substr(static_cast<size_t>(offset), static_cast<size_t>(count));
}

}  // namespace

const Image* Engine::createImage(int32_t id, const Arr<int8_t>& palette) {
    return imageCache.createImage(resources, id, palette);
}

Arr<Sprite*> Engine::loadSpriteTable(int32_t id, const Arr<int8_t>& palette) {
    const ResourceEntry entry = resources.getEntry(id);
    SpriteTableData table;
    if (!decodeSpriteTable(entry.data, entry.size, table)) return Arr<Sprite*>();
    // The image identifier is read with the table's pack current.
    const Image* image = createImage(table.imageId, palette);
    if (image == nullptr) return Arr<Sprite*>();
    return sprites.makeTable(table, image);
}

bool Engine::loadAnimationSet(int32_t id) {
    const ResourceEntry entry = resources.getEntry(id);
    return animations.loadSet(id, entry.data, entry.size);
}

void Engine::startAnimation(int32_t slot, int32_t setId, int32_t animation) {
    animations.startAnimation(slot, setId, animation);
}

bool Engine::advanceAnimation(int32_t slot, int32_t elapsed) { return animations.advanceAnimation(slot, elapsed); }

void Engine::drawSprite(const Sprite* sprite, Graphics& g, int32_t x, int32_t y, int32_t flags) {
    if (sprite == nullptr) throwJava("ArrayIndexOutOfBounds");
    tn::drawSprite(g, *sprite, x, y, flags);
}

void Engine::drawFrame(Graphics& g, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y, int32_t flags) {
    tn::drawFrame(g, animations, table, slot, x, y, flags);
}

void Engine::frameBounds(const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y, int32_t flags,
                         const Arr<int32_t>& out) {
    tn::frameBounds(animations, table, slot, x, y, flags, out);
}

void Engine::setupTileLayer(int32_t columns, int32_t rows, const Image* tileset, int32_t tileWidth,
                            int32_t tileHeight) {
    tileLayer.setup(columns, rows, tileset, tileWidth, tileHeight);
}

int32_t Engine::createAnimatedTile(int32_t staticTile) { return tileLayer.createAnimatedTile(staticTile); }

void Engine::setViewSize(int32_t width, int32_t height) { tileLayer.setViewSize(width, height); }

void Engine::paintTileLayer(Graphics& g) { tileLayer.paint(g); }

void Engine::setFont(const Arr<Sprite*>& glyphs) {
    font = glyphs;
    // The first use converts the font, which changes its codes: nothing
    // looked up in it before can be kept.
    if (!fontConverted(font)) glyphCache.forget();
    convertFont(font);
}

const Sprite* Engine::findGlyph(int32_t code) const { return glyphCache.find(font, code); }

int32_t Engine::charsWidth(const Arr<char16_t>& chars, int32_t start, int32_t count) const {
    return tn::charsWidth(font, chars, start, count, &glyphCache);
}

int32_t Engine::charWidth(char16_t c) const {
    // The width of a one-character array, without building one.
    if (font.isNull()) return 6;
    const Sprite* glyph = glyphCache.find(font, c);
    return glyph != nullptr ? glyph->aux2 : spriteAt(font, 2).aux3;
}

int32_t Engine::substringWidth(const String& s, int32_t offset, int32_t count) const {
    return tn::charsWidth(font, charsOf(s, offset, count), &glyphCache);
}

int32_t Engine::fontHeight() const { return tn::fontHeight(font); }

void Engine::drawChars(Graphics& g, const Arr<char16_t>& chars, int32_t start, int32_t count, int32_t x, int32_t y,
                       int32_t anchor) {
    tn::drawChars(font, g, chars, start, count, x, y, anchor, &glyphCache);
}

void Engine::drawSubstring(Graphics& g, const String& s, int32_t offset, int32_t count, int32_t x, int32_t y,
                           int32_t anchor) {
    tn::drawChars(font, g, charsOf(s, offset, count), x, y, anchor, &glyphCache);
}

void Engine::drawString(Graphics& g, const String& s, int32_t x, int32_t y, int32_t anchor) {
    drawSubstring(g, s, 0, s.length(), x, y, anchor);
}

}  // namespace tn
