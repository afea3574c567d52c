// A small PNG encoder for our generated art: 8-bit RGBA and 8-bit paletted
// images (with a tRNS chunk for transparent palette entries). Output is
// deterministic: fixed zlib settings, no time or text chunks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn::tools {

// Pixels are 0xAARRGGBB, row-major, top row first.
std::vector<uint8_t> encodePngRgba(int width, int height, const std::vector<uint32_t>& pixels);

// indices: one palette index per pixel. palette: 0xAARRGGBB per entry (at most
// 256); alpha below 255 goes into tRNS, which is left out when all are opaque.
std::vector<uint8_t> encodePngIndexed(int width, int height, const std::vector<uint8_t>& indices,
                                      const std::vector<uint32_t>& palette);

// The pieces, for files built by hand (damaged ones in tests): the 8-byte
// signature, and one chunk (big-endian length, the 4-character type, the
// data and its CRC).
std::vector<uint8_t> pngSignature();
std::vector<uint8_t> pngChunk(const std::string& type, const std::vector<uint8_t>& data);

}  // namespace tn::tools
