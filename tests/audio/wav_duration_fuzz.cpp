// The RIFF walk over arbitrary bytes: it must end, read nothing outside them,
// never come out negative, and never count bytes that are not there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/wav_duration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    int64_t ms = tn::wavDurationMillis(reinterpret_cast<const int8_t*>(data), static_cast<int32_t>(size));
    // At least one byte per second: never longer than the bytes present could play.
    if (ms < 0 || ms > static_cast<int64_t>(size) * 1000) std::abort();
    return 0;
}
