// The process's handler of unhandled exceptions: writes crash.txt in the
// current folder with the exception and a symbolised stack walk of up to 40
// frames, then lets the process end with the exception code (no message box).
#pragma once

namespace tn {

void installCrashHandler();

}  // namespace tn
