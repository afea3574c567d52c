// Encoders for the game's compact sprite formats: sprite tables (ten value
// columns with per-column widths) and animation sets (eleven delta-coded
// columns of animations, key frames, frames and parts).
#pragma once

#include <cstdint>
#include <vector>

namespace tn::gen {

struct SpriteRow {
    int offX = 0, offY = 0;  // drawing offset from the anchor
    int srcX = 0, srcY = 0;  // region in the image
    int w = 0, h = 0;
    int aux[4] = {0, 0, 0, 0};
};

// imageId is stored as an unsigned 16-bit identifier (a full id or an index
// in the table's own pack). Columns that are all zero are left out and every
// column gets one byte per value when its values fit.
std::vector<uint8_t> encodeSpriteTable(int imageId, const std::vector<SpriteRow>& rows);

struct KeyFrame {
    int frame = 0;
    int ms = 100;
    int dx = 0, dy = 0;
    int flags = 0;
};

struct Animation {
    int loops = -1;  // negative: for ever
    std::vector<KeyFrame> keys;
};

struct FramePart {
    int sprite = 0;
    int dx = 0, dy = 0;
};

struct AnimationSet {
    std::vector<Animation> anims;
    std::vector<std::vector<FramePart>> frames;
};

std::vector<uint8_t> encodeAnimationSet(const AnimationSet& set);

}  // namespace tn::gen
