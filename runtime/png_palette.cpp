#include "runtime/png_palette.h"

namespace tn {

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

constexpr uint32_t kPlte = 0x504C5445;  // "PLTE"
constexpr uint32_t kIend = 0x49454E44;  // "IEND"

}  // namespace

uint32_t paletteHash(const int8_t* bytes, int32_t count) {
    uint32_t hash = 0x811C9DC5u;
    for (int32_t i = 0; i < count; ++i) {
        hash ^= static_cast<uint8_t>(bytes[i]);
        hash *= 16777619u;
    }
    return hash;
}

bool patchPngPalette(uint8_t* buf, size_t size, const int8_t* palette, int32_t paletteLength) {
    if (size < 16) return false;
    // Fix: offsets are 64-bit, so a chunk length near 2^32 ends the walk rather than wrap to an earlier chunk.
    const uint64_t end = size;
    uint64_t c = 8;
    for (;;) {
        // Invariant: c + 8 <= end, so the length and type are inside.
        const uint32_t type = be32(buf + c + 4);
        if (type == kPlte) {
            uint64_t pos = c + 8;
            for (int32_t i = 0; i < paletteLength && pos < end; ++i, ++pos) {
                buf[pos] = static_cast<uint8_t>(palette[i]);
            }
            return true;
        }
        if (type == kIend) return false;
        const uint64_t length = be32(buf + c);
        if (c + length + 20 > end) return false;
        c += length + 12;
    }
}

}  // namespace tn
