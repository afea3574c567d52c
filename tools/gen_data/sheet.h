// A sprite sheet under construction: sprites drawn as separate canvases with
// their drawing offsets, packed into one atlas image when the table is
// written; optionally the frames and animations of an animation set that
// draws with it.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_data/canvas.h"
#include "tools/gen_data/formats.h"

namespace tn::gen {

struct SheetSprite {
    Canvas image;
    int offX = 0, offY = 0;
    int aux[4] = {0, 0, 0, 0};
};

class Sheet {
public:
    // Adds a sprite; returns its index in the table.
    int add(Canvas image, int offX, int offY);
    int add(SheetSprite s);
    int count() const { return static_cast<int>(sprites_.size()); }
    SheetSprite& at(int i) { return sprites_.at(static_cast<size_t>(i)); }
    const SheetSprite& at(int i) const { return sprites_.at(static_cast<size_t>(i)); }

    // Frames and animations (only for sheets that have an animation set).
    int frame(std::vector<FramePart> parts);
    void anim(int loops, std::vector<KeyFrame> keys);
    const AnimationSet& animations() const { return set_; }
    AnimationSet& animations() { return set_; }

    // Packs every sprite into one atlas (shelves, 1-pixel gaps, sizes in the
    // order given, so the layout is fixed) and returns the table's rows.
    Canvas pack(std::vector<SpriteRow>& rows, int atlasWidth = 256) const;

private:
    std::vector<SheetSprite> sprites_;
    AnimationSet set_;
};

}  // namespace tn::gen
