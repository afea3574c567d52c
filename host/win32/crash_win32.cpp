// clang-format off
#include <windows.h>
#include <dbghelp.h>  // needs windows.h first
// clang-format on

#include <cstdio>

#include "host/crash_handler.h"
#include "runtime/symbols.h"

namespace tn {

namespace {

// Fix: the crash path uses no heap of ours (symbols read at start, static buffers); a stack guarantee leaves it room.
HANDLE crashFile = INVALID_HANDLE_VALUE;
// Shared by all output: a line is formatted here and must be written before the next one is
// formatted.
char lineBuffer[1024];
FixedSymbolInfo symbolBuffer;

// Takes the result of snprintf, which is negative on an error and the full untruncated length when
// the text did not fit. A result of 1500 is cut to 1023, the characters really in the buffer.
void writeLine(int length) {
    if (length <= 0) return;
    if (length >= static_cast<int>(sizeof lineBuffer)) length = sizeof lineBuffer - 1;
    DWORD written = 0;
    WriteFile(crashFile, lineBuffer, static_cast<DWORD>(length), &written, nullptr);
}

LONG WINAPI crashHandler(EXCEPTION_POINTERS* info) {
    crashFile = CreateFileW(L"crash.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (crashFile == INVALID_HANDLE_VALUE) return EXCEPTION_EXECUTE_HANDLER;
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // Written ahead of the stack walk, so the exception code and address are in the file even if
    // the walk fails.
    writeLine(std::snprintf(lineBuffer, sizeof lineBuffer, "exception %08lx at %p\n",
                            static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress));

    HANDLE process = GetCurrentProcess();
    HANDLE thread = GetCurrentThread();
    static CONTEXT context;
    // StackWalk64 changes the context it is given, so it works on a copy. The copy is static
    // because the structure is large and the stack may be nearly used up.
    context = *info->ContextRecord;
    static STACKFRAME64 frame;
    frame = STACKFRAME64{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    // The cap keeps a runaway recursion to its innermost 40 frames.
    for (int n = 0; n < 40; ++n) {
        if (!StackWalk64(IMAGE_FILE_MACHINE_AMD64, process, thread, &frame, &context, nullptr, SymFunctionTableAccess64,
                         SymGetModuleBase64, nullptr)) {
            break;
        }
        if (frame.AddrPC.Offset == 0) break;
        FixedSymbolInfo& s = symbolBuffer;
        // A frame without a symbol writes no line but still uses up its number, so the numbers in
        // the file can have gaps.
        if (lookupSymbolFixed(reinterpret_cast<const void*>(frame.AddrPC.Offset), s)) {
            writeLine(std::snprintf(lineBuffer, sizeof lineBuffer, "%2d %s +0x%llx  %s:%lu\n", n, s.name,
                                    static_cast<unsigned long long>(s.displacement), s.file[0] ? s.file : "?",
                                    static_cast<unsigned long>(s.line)));
        }
    }
    CloseHandle(crashFile);
    // The default termination: the process ends with the exception code.
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void installCrashHandler() {
    prepareCrashSymbols();
    ULONG guarantee = 64 * 1024;
    // The guarantee holds for the calling thread alone, whereas the filter set below serves the
    // whole process.
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(crashHandler);
}

}  // namespace tn
