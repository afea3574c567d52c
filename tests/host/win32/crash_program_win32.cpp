// A program that installs the crash handler and then writes through a null
// pointer two calls deep. With --own-symbols it names frames from its own
// COFF table only, as on a system whose debug-help library reads only PDBs.
// With --no-heap every allocation of ours fails from just before the crash
// on, as when the crash is the heap running out.
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/crash_handler.h"
#include "runtime/symbols.h"

namespace {
bool heapGone = false;
}  // namespace

void* operator new(std::size_t size) {
    void* p = heapGone ? nullptr : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

__attribute__((noinline)) void crashHere(volatile int* target) { *target = 42; }

__attribute__((noinline)) void callerOfCrash(volatile int* target) {
    crashHere(target);
    crashHere(target + 1);  // keeps the call above from becoming a jump
}

}  // namespace

int main(int argc, char** argv) {
    bool noHeap = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--own-symbols") == 0) tn::useOwnSymbolTableOnly(true);
        if (std::strcmp(argv[i], "--no-heap") == 0) noHeap = true;
    }
    tn::installCrashHandler();
    heapGone = noHeap;
    callerOfCrash(nullptr);
    return 0;
}
