// The key art, decoded from the PNG embedded in the launcher.
#pragma once

#include <cstdint>
#include <vector>

namespace tn {

struct Artwork {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
    bool present() const { return width > 0 && height > 0 && pixels.size() == uint64_t(width) * uint64_t(height); }
};

// False (and an empty artwork) for data that is empty, longer than 2 GiB - 1,
// not a PNG, or larger than 8192 pixels either way.
bool decodeArtwork(const uint8_t* data, uint64_t size, Artwork& art);

}  // namespace tn
