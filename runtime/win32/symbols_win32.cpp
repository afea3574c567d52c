// clang-format off
#include <windows.h>
#include <dbghelp.h>  // needs windows.h first
// clang-format on

#include <cstring>
#include <memory>

#include "runtime/coff_symbols.h"
#include "runtime/file_io.h"
#include "runtime/symbols.h"

namespace tn {

namespace {

// Set before the DbgHelp calls in initSymbols, so that later unforced calls return at once.
bool symbolsStarted = false;
bool ownTableOnly = false;

// The exe's own COFF symbols, read once on first need.
const CoffSymbolTable* ownTable() {
    static std::unique_ptr<CoffSymbolTable> table;
    // Set before the load, so a table that cannot be read is tried once and later calls just get
    // null.
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto t = std::make_unique<CoffSymbolTable>();
        std::string error;
        if (t->load(executablePath(), error)) table = std::move(t);
    }
    return table.get();
}

// The name in the exe's own table; loads it first unless loadNow is false.
const char* ownTableName(uintptr_t address, uint32_t& displacement, bool loadNow) {
    // The exe's load address; the image headers found from it give the size that the range check
    // needs.
    auto base = reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    // The lower bound is tested first so that the subtraction cannot wrap. With base 0x400000 and
    // an image of 0x5000 bytes, 0x401234 becomes offset 0x1234, while 0x405000 is already outside
    // and gives null.
    if (address < base || address - base >= nt->OptionalHeader.SizeOfImage) return nullptr;
    // Becomes true only for an address inside the exe, as the range check comes first. Until then
    // a call with loadNow false stops here, before ownTable could read the file or allocate.
    static bool loaded = false;
    if (!loaded && !loadNow) return nullptr;
    loaded = true;
    const CoffSymbolTable* table = ownTable();
    return table ? table->lookupName(static_cast<uint32_t>(address - base), displacement) : nullptr;
}

// Fills out only on success. File and line are reset because this table gives just a name and an
// offset, and out may hold values from an earlier lookup.
bool lookupOwnTable(uintptr_t address, SymbolInfo& out) {
    uint32_t displacement = 0;
    const char* name = ownTableName(address, displacement, true);
    if (!name) return false;
    out.name = name;
    out.displacement = displacement;
    out.file.clear();
    out.line = 0;
    return true;
}

// size counts the terminator and must be at least 1: with size 4, "abcdef" is cut to "abc".
void copyText(char* to, size_t size, const char* from) {
    size_t n = strnlen(from, size - 1);
    memcpy(to, from, n);
    to[n] = '\0';
}

}  // namespace

void initSymbols(bool force) {
    if (symbolsStarted && !force) return;
    symbolsStarted = true;
    SymSetOptions(SYMOPT_UNDNAME | SYMOPT_LOAD_LINES | SYMOPT_DEFERRED_LOADS);
    SymInitialize(GetCurrentProcess(), nullptr, TRUE);
}

bool lookupSymbol(const void* address, SymbolInfo& out) {
    auto a = reinterpret_cast<uintptr_t>(address);
    if (!ownTableOnly) {
        // SYMBOL_INFO ends in the start of its name, which runs on into the 512 extra bytes.
        alignas(SYMBOL_INFO) char buffer[sizeof(SYMBOL_INFO) + 512];
        auto* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = 511;
        DWORD64 displacement = 0;
        HANDLE process = GetCurrentProcess();
        if (SymFromAddr(process, a, &displacement, symbol)) {
            out.name.assign(symbol->Name, strnlen(symbol->Name, 511));
            out.displacement = displacement;
            IMAGEHLP_LINE64 line{};
            line.SizeOfStruct = sizeof line;
            DWORD lineDisplacement = 0;
            if (SymGetLineFromAddr64(process, a, &lineDisplacement, &line) && line.FileName) {
                out.file = line.FileName;
                out.line = line.LineNumber;
            } else {
                out.file.clear();
                out.line = 0;
            }
            return true;
        }
    }
    return lookupOwnTable(a, out);
}

void useOwnSymbolTableOnly(bool on) { ownTableOnly = on; }

void prepareCrashSymbols() {
    initSymbols(false);
    uint32_t displacement = 0;
    // Looks up its own address only to pass the range check and have the table read now; the
    // result is dropped.
    ownTableName(reinterpret_cast<uintptr_t>(&prepareCrashSymbols), displacement, true);
}

bool lookupSymbolFixed(const void* address, FixedSymbolInfo& out) {
    auto a = reinterpret_cast<uintptr_t>(address);
    out.name[0] = out.file[0] = '\0';
    out.displacement = 0;
    out.line = 0;
    if (!ownTableOnly) {
        // Static, so it takes no room on the stack, but calls share it and must not overlap.
        alignas(SYMBOL_INFO) static char buffer[sizeof(SYMBOL_INFO) + 512];
        auto* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
        symbol->MaxNameLen = 511;
        DWORD64 displacement = 0;
        HANDLE process = GetCurrentProcess();
        if (SymFromAddr(process, a, &displacement, symbol)) {
            copyText(out.name, sizeof out.name, symbol->Name);
            out.displacement = displacement;
            IMAGEHLP_LINE64 line{};
            line.SizeOfStruct = sizeof line;
            DWORD lineDisplacement = 0;
            if (SymGetLineFromAddr64(process, a, &lineDisplacement, &line) && line.FileName) {
                copyText(out.file, sizeof out.file, line.FileName);
                out.line = line.LineNumber;
            }
            return true;
        }
    }
    // Only a table read at start-up: nothing is loaded now.
    uint32_t displacement = 0;
    // Finds nothing unless prepareCrashSymbols, or a lookupSymbol that fell back on this table,
    // ran before.
    const char* name = ownTableName(a, displacement, false);
    if (!name) return false;
    copyText(out.name, sizeof out.name, name);
    out.displacement = displacement;
    return true;
}

}  // namespace tn
