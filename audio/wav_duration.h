// Playing time of an in-memory WAV, from its RIFF chunks.
#pragma once

#include <cstdint>

namespace tn {

// Milliseconds of sound in the "data" chunk (as much of it as is present) at
// the "fmt " chunk's average byte rate; 0 when it cannot be told (short or damaged data, no "fmt ",
// a byte rate of 0).
int64_t wavDurationMillis(const int8_t* data, int32_t length);

}  // namespace tn
