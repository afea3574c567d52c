/*
 * Collects sprites, frames and animations in call order, then lays the sprites out in one atlas
 * image with a table of where each one went. A sprite's index is its place in the list, and both
 * frame parts and the packed table refer to it by that index. Sprites therefore have to be added
 * before a frame that uses them. Packing changes nothing in the sheet, so it reflects the sprites
 * as they stand at the time of the call, including edits made through at().
 */
#include "tools/gen_data/sheet.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace tn::gen {

// Leaves the four aux values at zero; a sprite that needs them goes through the other overload or
// is changed later through at().
int Sheet::add(Canvas image, int offX, int offY) {
    SheetSprite s;
    s.image = std::move(image);
    s.offX = offX;
    s.offY = offY;
    return add(std::move(s));
}

// The index is read after the push, so the first sprite gets 0.
int Sheet::add(SheetSprite s) {
    sprites_.push_back(std::move(s));
    return count() - 1;
}

// Returns the frame's index, counted separately from the sprite indices.
int Sheet::frame(std::vector<FramePart> parts) {
    // The parts are checked before anything is stored, so a throw leaves the animation set as it
    // was. With three sprites added, only indices 0 to 2 pass.
    for (const FramePart& p : parts)
        if (p.sprite < 0 || p.sprite >= count()) throw std::invalid_argument("sheet: frame uses a missing sprite");
    set_.frames.push_back(std::move(parts));
    return static_cast<int>(set_.frames.size()) - 1;
}

// Unlike add() and frame(), this returns no index: an animation's number is its place in the order
// of calls. The key frames are stored unchecked.
void Sheet::anim(int loops, std::vector<KeyFrame> keys) { set_.anims.push_back({loops, std::move(keys)}); }

// Places sprites on shelves, left to right and then downwards. The given width is a limit for the
// layout, not the size of the result, which is trimmed to what was used.
Canvas Sheet::pack(std::vector<SpriteRow>& rows, int atlasWidth) const {
    // One row per sprite up front, so the loop can fill rows in sorted order while row i still
    // belongs to sprite i. Earlier contents of the caller's vector are dropped.
    rows.assign(sprites_.size(), SpriteRow{});
    std::vector<size_t> order(sprites_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first sprite on a shelf sets its height and little space is lost above
    // the lower ones. The stable sort keeps sprites of equal height in the order they were added,
    // which keeps the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites_[a].image.height() > sprites_[b].image.height(); });
    // Widens the limit if needed so that the widest sprite fits on an empty shelf; otherwise
    // starting a new shelf would not make room for it.
    for (const SheetSprite& s : sprites_) atlasWidth = std::max(atlasWidth, s.image.width() + 1);
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Canvas& img = sprites_[i].image;
        // Starts a new shelf when the sprite would cross the limit. With a limit of 256 and three
        // sprites of 100 by 20, the first two sit at x 0 and 101; the third would end at 302, so
        // it goes to x 0, y 21, one pixel below the first shelf.
        if (x + img.width() > atlasWidth) x = 0, y += shelf + 1, shelf = 0;
        SpriteRow& r = rows[i];
        r.srcX = x;
        r.srcY = y;
        r.w = img.width();
        r.h = img.height();
        r.offX = sprites_[i].offX;
        r.offY = sprites_[i].offY;
        for (int k = 0; k < 4; ++k) r.aux[k] = sprites_[i].aux[k];
        x += img.width() + 1;
        shelf = std::max(shelf, img.height());
    }
    // An empty sheet still yields an atlas of 1 by 1. In the example of three sprites the size is
    // 201 by 41, without a gap at the right or bottom edge.
    int height = std::max(1, y + shelf);
    int width = 1;
    for (const SpriteRow& r : rows) width = std::max(width, r.srcX + r.w);
    Canvas atlas(width, height);
    for (size_t i = 0; i < sprites_.size(); ++i) atlas.blit(sprites_[i].image, rows[i].srcX, rows[i].srcY);
    return atlas;
}

}  // namespace tn::gen
