// The millisecond clock of the sound bookkeeping; tests inject their own.
#pragma once

#include <cstdint>
#include <functional>

namespace tn {

using MillisClock = std::function<int64_t()>;

// Steady milliseconds since an arbitrary start; never goes backwards.
int64_t steadyMillis();

}  // namespace tn
