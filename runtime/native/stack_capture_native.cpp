#include <execinfo.h>

#include "runtime/java_types.h"

namespace tn {

// Skips this function and its caller (throwJava), so the first entry is the
// code that detected the error.
__attribute__((noinline)) int32_t captureCallerStack(void** frames, int32_t max) {
    void* buf[16];
    int n = backtrace(buf, 16);
    int32_t count = 0;
    for (int i = 2; i < n && count < max; ++i) frames[count++] = buf[i];
    return count;
}

}  // namespace tn
