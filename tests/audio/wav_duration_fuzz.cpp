// The RIFF walk over arbitrary bytes: it must end, read nothing outside them,
// and never come out negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "audio/wav_duration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    int64_t ms = tn::wavDurationMillis(reinterpret_cast<const int8_t*>(data), static_cast<int32_t>(size));
    if (ms < 0) std::abort();
    return 0;
}
