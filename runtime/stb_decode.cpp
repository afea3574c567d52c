// stb_image compiled once, with only the decoder the packs need.
#include "runtime/stb_decode.h"

#include <climits>
#include <vector>

#include "runtime/stb_decode_guard.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Fix: PNG only: the game's pictures are all PNG, and stb 2.27's JPEG reads past its tables on damaged data.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
// Fix: pictures this large are refused, so a few damaged header bytes cannot ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace tn {

uint8_t* decodeRgba(const uint8_t* data, size_t size, int32_t* width, int32_t* height) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT_MAX)) return nullptr;
    // Fix: more than 256 Huffman codes overrun stb 2.27's tables; refused first, should its JPEG come back.
    if (!jpegTablesAreSafe(data, size)) return nullptr;
    // Fix: a chunk longer than the file would have stb allocate its claimed size first; such files are refused.
    if (!pngChunksFit(data, size)) return nullptr;
    // Fix: a zero-length IDAT makes stb copy into a null buffer; empty chunks carry nothing and are dropped first.
    std::vector<uint8_t> withoutEmpty;
    if (pngHasEmptyDataChunk(data, size)) {
        withoutEmpty = withoutEmptyDataChunks(data, size);
        data = withoutEmpty.data();
        size = withoutEmpty.size();
    }
    const int len = static_cast<int>(size);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &n)) return nullptr;
    if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxImagePixels) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (pixels == nullptr) return nullptr;
    *width = w;
    *height = h;
    return pixels;
}

void freeRgba(uint8_t* pixels) { stbi_image_free(pixels); }

}  // namespace tn
