// PNG bytes to an Image, optionally with a replacement palette.
#pragma once

#include <cstdint>

#include "runtime/image.h"
#include "runtime/java_types.h"

namespace tn {

// Decodes a copy of the bytes (they are never modified); a non-null palette
// replaces the PLTE data first. Fills target with 0xAARRGGBB pixels and
// returns true, or returns false for fewer than 8 bytes or data the decoder
// rejects (target is then left as it was).
bool decodeImageBytes(const uint8_t* data, int32_t size, const Arr<int8_t>& palette, Image& target);

}  // namespace tn
