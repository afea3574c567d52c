// Integer division as the game's Java code divides: a zero divisor throws
// instead of ending the process.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

inline int32_t javaDivide(int32_t a, int32_t b) {
    if (b == 0) throwJava("ArithmeticException");
    if (a == INT32_MIN && b == -1) return a;
    return a / b;
}

}  // namespace tn
