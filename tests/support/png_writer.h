// Tiny PNG writer for test fixtures: RGBA and paletted pictures, and single
// chunks for building damaged files by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn::test {

// 8-bit RGBA PNG (colour type 6) of w x h pixels given as 0xAARRGGBB.
std::vector<uint8_t> pngRgba(int32_t w, int32_t h, const std::vector<uint32_t>& argb);

// 8-bit paletted PNG (colour type 3): one index byte per pixel, the palette
// as RGB triples, and optional tRNS alpha values (one per palette entry).
std::vector<uint8_t> pngPaletted(int32_t w, int32_t h, const std::vector<uint8_t>& indices,
                                 const std::vector<uint8_t>& paletteRgb, const std::vector<uint8_t>& alpha = {});

// The 8-byte PNG signature.
std::vector<uint8_t> pngSignature();
// One chunk: big-endian length, the 4-character type, data and its CRC.
std::vector<uint8_t> pngChunk(const std::string& type, const std::vector<uint8_t>& data);

}  // namespace tn::test
