// Builds stored sprite tables and animation sets for test fixtures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tn::test {

// One sprite row in stored column order: offsetX, offsetY, srcX, srcY,
// width, height, aux0, aux1, aux2, aux3.
using SpriteRow = std::array<int32_t, 10>;

// A sprite table with every column present and two bytes wide (flags 0).
std::vector<uint8_t> spriteTableEntry(uint32_t imageId, const std::vector<SpriteRow>& rows);

struct KeyFrameDef {
    int32_t duration = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t flags = 0;
    int32_t frame = 0;
};
struct AnimationDef {
    int32_t loops = 1;
    std::vector<KeyFrameDef> keys;
};
struct PartDef {
    int32_t sprite = 0;
    int32_t dx = 0;
    int32_t dy = 0;
};

// An animation set: delta-coded columns (one signed byte, or 0x80 and a
// signed 16-bit delta), column 8 as plain bytes.
std::vector<uint8_t> animationSetEntry(const std::vector<AnimationDef>& animations,
                                       const std::vector<std::vector<PartDef>>& frames);

}  // namespace tn::test
