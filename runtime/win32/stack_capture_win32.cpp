#include <windows.h>

#include "runtime/java_types.h"

namespace tn {

// Skips this function and its caller (throwJava), so the first entry is the
// code that detected the error.
__attribute__((noinline)) int32_t captureCallerStack(void** frames, int32_t max) {
    USHORT n = RtlCaptureStackBackTrace(2, static_cast<DWORD>(max), frames, nullptr);
    return static_cast<int32_t>(n);
}

}  // namespace tn
