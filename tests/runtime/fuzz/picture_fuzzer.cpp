// Raw bytes straight into the picture decoder (PNG and JPEG), with the checks
// that run before it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/stb_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that any read past it is caught.
    const std::vector<uint8_t> file(data, data + size);
    int32_t w = 0, h = 0;
    uint8_t* rgba = tn::decodeRgba(file.data(), file.size(), &w, &h);
    if (rgba) {
        if (w <= 0 || h <= 0 || int64_t{w} * h > tn::kMaxImagePixels) __builtin_trap();
        volatile uint8_t last = rgba[static_cast<size_t>(w) * static_cast<size_t>(h) * 4 - 1];
        (void)last;
        tn::freeRgba(rgba);
    }
    return 0;
}
