// A program that installs the crash handler and then writes through a null
// pointer two calls deep. With --own-symbols it names frames from its own
// COFF table only, as on a system whose debug-help library reads only PDBs.
#include <cstring>

#include "host/crash_handler.h"
#include "runtime/symbols.h"

namespace {

__attribute__((noinline)) void crashHere(volatile int* target) { *target = 42; }

__attribute__((noinline)) void callerOfCrash(volatile int* target) {
    crashHere(target);
    crashHere(target + 1);  // keeps the call above from becoming a jump
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--own-symbols") == 0) tn::useOwnSymbolTableOnly(true);
    tn::installCrashHandler();
    callerOfCrash(nullptr);
    return 0;
}
