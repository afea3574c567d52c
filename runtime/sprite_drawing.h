// Drawing sprites, and the frames of playing animations composed of them.
#pragma once

#include <cstdint>

#include "runtime/animation.h"
#include "runtime/java_types.h"
#include "runtime/sprite.h"

namespace tn {

class Graphics;

// Flip flags: bit 0 flips vertically, bit 1 mirrors horizontally; the
// sprite's offset is mirrored with it.
void drawSprite(Graphics& g, const Sprite& sprite, int32_t x, int32_t y, int32_t flags);

// Draws the current frame of the slot with the table's sprites. Sprite
// indices outside the table (any index of a null table) throw
// "ArrayIndexOutOfBounds".
void drawFrame(Graphics& g, AnimationTables& animations, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y,
               int32_t flags);

// Bounding box (x, y, width, height) of the slot's current frame into the
// first four elements of out.
void frameBounds(AnimationTables& animations, const Arr<Sprite*>& table, int32_t slot, int32_t x, int32_t y,
                 int32_t flags, const Arr<int32_t>& out);

// The sprite at index i of a table; "ArrayIndexOutOfBounds" outside it or
// for an empty element.
Sprite& spriteAt(const Arr<Sprite*>& table, int32_t i);

}  // namespace tn
