// clang-format off
#include <windows.h>
#include <dbghelp.h>  // needs windows.h first
// clang-format on

#include <memory>

#include "runtime/coff_symbols.h"
#include "runtime/file_io.h"
#include "runtime/symbols.h"

namespace tn {

namespace {

bool symbolsStarted = false;
bool ownTableOnly = false;

// The exe's own COFF symbols, read once on first need.
const CoffSymbolTable* ownTable() {
    static std::unique_ptr<CoffSymbolTable> table;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto t = std::make_unique<CoffSymbolTable>();
        std::string error;
        if (t->load(executablePath(), error)) table = std::move(t);
    }
    return table.get();
}

bool lookupOwnTable(uintptr_t address, SymbolInfo& out) {
    auto base = reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (address < base || address - base >= nt->OptionalHeader.SizeOfImage) return false;
    const CoffSymbolTable* table = ownTable();
    if (!table) return false;
    uint32_t displacement = 0;
    if (!table->lookup(static_cast<uint32_t>(address - base), out.name, displacement)) return false;
    out.displacement = displacement;
    out.file.clear();
    out.line = 0;
    return true;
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

}  // namespace tn
