/*
 * Decodes a PNG held in memory into packed pixels, leaving the artwork empty unless the whole
 * decode succeeds.
 */
#include "launcher/app/artwork.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace tn {

bool decodeArtwork(const uint8_t* data, uint64_t size, Artwork& art) {
    art = Artwork();
    // The decoder takes its length as an int, hence the upper limit.
    if (!data || size < 1 || size > 2147483647) return false;
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // Refuse oversized pictures from the header, before any pixels are allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return false;
    if (w < 1 || w > 8192 || h < 1 || h > 8192) return false;
    // The final 4 forces four bytes per pixel whatever the PNG holds, which the loop's stride
    // relies on.
    unsigned char* rgba = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!rgba) return false;
    art.width = w;
    art.height = h;
    art.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < art.pixels.size(); ++i) {
        const unsigned char* p = rgba + 4 * i;
        art.pixels[i] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];  // alpha is dropped
    }
    stbi_image_free(rgba);
    return true;
}

}  // namespace tn
