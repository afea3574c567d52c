/*
 * Draws single sprites and whole animation frames, and measures the box a frame covers. A frame is
 * read from the animation tables as a part count followed by three bytes per part: sprite index,
 * then signed x and y shifts. drawFrame adds the shifts to the sprite's own offset and ends in the
 * same helper as drawSprite. frameBounds repeats the flip arithmetic of that helper without
 * drawing, so a change to one must be made in the other.
 */
#include "runtime/sprite_drawing.h"

#include "runtime/graphics.h"

namespace tn {

namespace {

// drawSprite with the sprite's offset replaced by (offsetX, offsetY).
void drawSpriteWithOffset(Graphics& g, const Sprite& s, int32_t x, int32_t y, int32_t flags, int32_t offsetX,
                          int32_t offsetY) {
    const Image* image = s.image;
    if (image == nullptr) return;
    int32_t w = s.width;
    int32_t h = s.height;
    // A flip reflects the region about the anchor, so its far edge becomes the near one. With
    // offsetX -3 and width 10 the region spans -3 to 7, and mirrored it starts at -7.
    int32_t dstX = x + ((flags & 2) != 0 ? -(offsetX + w) : offsetX);
    int32_t dstY = y + ((flags & 1) != 0 ? -(offsetY + h) : offsetY);
    int32_t srcX = s.srcX;
    int32_t srcY = s.srcY;
    if (srcX < 0) {
        w += srcX;
        dstX += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        h += srcY;
        dstY += srcY;
        srcY = 0;
    }
    if (srcX + w > image->width) w = image->width - srcX;
    if (srcY + h > image->height) h = image->height - srcY;
    if (w > 0 && h > 0) g.drawRegion(image, srcX, srcY, w, h, flags & 3, dstX, dstY, TOP | LEFT);
}

}  // namespace

Sprite& spriteAt(const Arr<Sprite*>& table, int32_t i) {
    Sprite* s = table.at(i);
    // An empty element is reported like a bad index, so callers get a reference they need not
    // check.
    if (s == nullptr) throwJava("ArrayIndexOutOfBounds");
    return *s;
}

void drawSprite(Graphics& g, const Sprite& sprite, int32_t x, int32_t y, int32_t flags) {
    drawSpriteWithOffset(g, sprite, x, y, flags, sprite.offsetX, sprite.offsetY);
}

void drawFrame(Graphics& g, AnimationTables& animations, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y,
               int32_t flags) {
    const int32_t f = animations.currentFrameStart(slot);
    const int32_t parts = animations.frameByte(f);
    for (int32_t i = 0; i < parts; ++i) {
        const int32_t p = f + 1 + 3 * i;
        const Sprite& s = spriteAt(table, animations.frameByte(p));
        // The shift byte is reinterpreted as signed: 0xFE moves the part by -2.
        const int32_t dx = static_cast<int8_t>(animations.frameByte(p + 1));
        const int32_t dy = static_cast<int8_t>(animations.frameByte(p + 2));
        drawSpriteWithOffset(g, s, x, y, flags, s.offsetX + dx, s.offsetY + dy);
    }
}

void frameBounds(AnimationTables& animations, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y,
                 int32_t flags, const Arr<int32_t>& out) {
    const int32_t f = animations.currentFrameStart(slot);
    const int32_t parts = animations.frameByte(f);
    // A frame without parts has an empty box at the anchor.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    for (int32_t i = 0; i < parts; ++i) {
        const int32_t p = f + 1 + 3 * i;
        const Sprite& s = spriteAt(table, animations.frameByte(p));
        const int32_t dx = static_cast<int8_t>(animations.frameByte(p + 1));
        const int32_t dy = static_cast<int8_t>(animations.frameByte(p + 2));
        int32_t lx = dx + s.offsetX;
        if ((flags & 2) != 0) lx = -lx - s.width;
        const int32_t ty = (flags & 1) != 0 ? -dy - s.offsetY - s.height : dy + s.offsetY;
        // The first part sets the box outright. Otherwise the initial zeros would pull the anchor
        // into it: a lone part at 5 with width 8 must give 5 to 13, not 0 to 13.
        if (i == 0 || lx < left) left = lx;
        if (i == 0 || ty < top) top = ty;
        if (i == 0 || lx + s.width > right) right = lx + s.width;
        if (i == 0 || ty + s.height > bottom) bottom = ty + s.height;
    }
    out.at(0) = x + left;
    out.at(1) = y + top;
    out.at(2) = right - left;
    out.at(3) = bottom - top;
}

}  // namespace tn
