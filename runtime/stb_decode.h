// The one doorway to stb_image (PNG only, from memory): its
// implementation lives in a translation unit of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tn {

// Largest picture accepted, in pixels; larger ones are refused before any
// pixel memory is allocated.
inline constexpr int64_t kMaxImagePixels = int64_t{1} << 22;

// RGBA bytes (4 per pixel, rows top first) of the picture in data, or null.
// The result is released with freeRgba.
uint8_t* decodeRgba(const uint8_t* data, size_t size, int32_t* width, int32_t* height);
void freeRgba(uint8_t* pixels);

}  // namespace tn
