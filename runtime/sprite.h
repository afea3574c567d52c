// One image region with a drawing offset: the unit of drawing for
// characters, icons and font glyphs. Tables of them are Arr<Sprite*>; the
// engine owns the sprites themselves.
#pragma once

#include <cstdint>

namespace tn {

struct Image;

struct Sprite {
    int16_t offsetX = 0;  // region's top-left relative to the anchor point
    int16_t offsetY = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t aux0 = 0;  // carried from the table; fonts give them a meaning
    int16_t aux1 = 0;
    int16_t aux2 = 0;
    int16_t aux3 = 0;
    int16_t srcX = 0;  // region's top-left in the image
    int16_t srcY = 0;
    const Image* image = nullptr;  // shared by the sprites of a table
};

}  // namespace tn
