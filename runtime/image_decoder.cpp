/*
 * Patches an optional palette into a private copy of the file bytes, has the copy decoded to RGBA
 * and repacks the result into the Image.
 */
#include "runtime/image_decoder.h"

#include <vector>

#include "runtime/png_palette.h"
#include "runtime/stb_decode.h"

namespace tn {

bool decodeImageBytes(const uint8_t* data, int32_t size, const Arr<int8_t>& palette, Image& target) {
    if (data == nullptr || size < 8) return false;
    std::vector<uint8_t> copy(data, data + size);
    // This has to come before decoding, which already resolves palette indices to colours.
    if (!palette.isNull()) patchPngPalette(copy.data(), copy.size(), palette.raw(), palette.length);

    int32_t w = 0, h = 0;
    uint8_t* rgba = decodeRgba(copy.data(), copy.size(), &w, &h);
    if (rgba == nullptr) return false;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    target.width = w;
    target.height = h;
    target.pixels.resize(count);
    uint32_t* out = target.pixels.data();
    const uint8_t* in = rgba;
    for (size_t i = 0; i < count; ++i, in += 4) {
        // Bytes 10 20 30 FF (hex, in R, G, B, A order) become 0xFF102030.
        out[i] = (uint32_t{in[3]} << 24) | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | uint32_t{in[2]};
    }
    freeRgba(rgba);
    return true;
}

}  // namespace tn
