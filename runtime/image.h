// A decoded picture: 0xAARRGGBB pixels, row-major, top row first, rows packed.
// A plain owning value; the engine's image cache keeps each one alive for the
// life of the program and hands it out by pointer (null for a missing picture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tn {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // width * height values

    Image() = default;
    // A w x h picture filled with one value (negative sizes count as 0).
    Image(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w < 0 ? 0 : w),
          height(h < 0 ? 0 : h),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}
};

}  // namespace tn
