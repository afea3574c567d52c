// Palette replacement for PNG pictures stored in the packs, and the hash that
// tells palettes apart in the image cache. The patch rewrites the PLTE chunk
// of a private copy in place; chunk CRCs are left stale on purpose, so only a
// decoder that ignores them (ours) can read the result.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tn {

// 32-bit FNV-1a over the bytes, taken as unsigned.
uint32_t paletteHash(const int8_t* bytes, int32_t count);

// Walks the chunks of a PNG held in buf (from offset 8, after the signature)
// and overwrites the data of the first PLTE chunk with the palette bytes, as
// far as the buffer reaches. Stops at IEND or when the next chunk's length
// and type would not fit. Returns true when a PLTE chunk was patched.
bool patchPngPalette(uint8_t* buf, size_t size, const int8_t* palette, int32_t paletteLength);

}  // namespace tn
