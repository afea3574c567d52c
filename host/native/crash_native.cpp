// Linux stand-in: the default handling (sanitizers print their own reports).
#include "host/crash_handler.h"

namespace tn {

void installCrashHandler() {}

}  // namespace tn
