// clang-format off
#include <windows.h>
#include <dbghelp.h>  // needs windows.h first
// clang-format on

#include <cstdio>

#include "host/crash_handler.h"
#include "runtime/file_io.h"
#include "runtime/symbols.h"

namespace tn {

namespace {

LONG WINAPI crashHandler(EXCEPTION_POINTERS* info) {
    std::FILE* f = openFile("crash.txt", "wb");
    if (!f) return EXCEPTION_EXECUTE_HANDLER;
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    std::fprintf(f, "exception %08lx at %p\n", static_cast<unsigned long>(record->ExceptionCode),
                 record->ExceptionAddress);
    std::fflush(f);

    initSymbols(true);
    HANDLE process = GetCurrentProcess();
    HANDLE thread = GetCurrentThread();
    CONTEXT context = *info->ContextRecord;
    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    for (int n = 0; n < 40; ++n) {
        if (!StackWalk64(IMAGE_FILE_MACHINE_AMD64, process, thread, &frame, &context, nullptr, SymFunctionTableAccess64,
                         SymGetModuleBase64, nullptr)) {
            break;
        }
        if (frame.AddrPC.Offset == 0) break;
        SymbolInfo s;
        if (lookupSymbol(reinterpret_cast<const void*>(frame.AddrPC.Offset), s)) {
            std::fprintf(f, "%2d %s +0x%llx  %s:%lu\n", n, s.name.c_str(),
                         static_cast<unsigned long long>(s.displacement), s.file.empty() ? "?" : s.file.c_str(),
                         static_cast<unsigned long>(s.line));
        }
    }
    std::fclose(f);
    // The default termination: the process ends with the exception code.
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void installCrashHandler() { SetUnhandledExceptionFilter(crashHandler); }

}  // namespace tn
