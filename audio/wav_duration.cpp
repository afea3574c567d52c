#include "audio/wav_duration.h"

#include <algorithm>
#include <cstring>

namespace tn {

namespace {

uint32_t readLe32(const int8_t* p) {
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

}  // namespace

int64_t wavDurationMillis(const int8_t* data, int32_t length) {
    if (!data || length < 44) return 0;
    // Fix: offsets are 64-bit, so a chunk size near 2^32 ends the walk instead of wrapping back.
    const uint64_t end = static_cast<uint64_t>(length);
    uint64_t offset = 12;
    uint64_t bytesPerSecond = 0;
    bool fmtSeen = false;
    uint64_t dataSize = 0;
    while (offset + 8 <= end) {
        const int8_t* chunk = data + offset;
        uint64_t size = readLe32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && offset + 20 <= end) {
            bytesPerSecond = readLe32(chunk + 16);
            fmtSeen = true;
        }
        if (std::memcmp(chunk, "data", 4) == 0) {
            // Fix: capped at the bytes present; a piped or cut WAV claims more and would block lower sounds for hours.
            dataSize = std::min(size, end - (offset + 8));
            break;
        }
        uint64_t pad = size & 1;
        if (end < offset + 16 + size + pad) break;  // the next chunk would start beyond the end
        offset += 8 + size + pad;
    }
    // Fix: a byte rate of 0 means "length unknown" instead of a division by zero.
    if (!fmtSeen || bytesPerSecond == 0) return 0;
    // Fix: the product is 64-bit; in 32 bits it overflows for data chunks over about 4 MB.
    return static_cast<int64_t>(dataSize * 1000 / bytesPerSecond);
}

}  // namespace tn
