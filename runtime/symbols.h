// Names for code addresses, for exceptions.log and crash.txt. On Windows the
// debug-help library is asked first (it reads our DWARF under Wine, and PDBs
// of system modules); for addresses in our own program that it cannot name,
// the program's own COFF symbol table is read from the exe file, so players
// on any Windows get function names (without source lines).
#pragma once

#include <cstdint>
#include <string>

namespace tn {

struct SymbolInfo {
    std::string name;
    uint64_t displacement = 0;  // bytes into the function
    std::string file;           // empty without line information
    uint32_t line = 0;
};

// Sets up the symbol engine (undecorated names, line information, modules
// loaded on demand). force: again even when done before (the crash handler).
void initSymbols(bool force);
// False when nothing names the address.
bool lookupSymbol(const void* address, SymbolInfo& out);

// Test switch: name addresses from the exe's own symbol table only, as a
// system without usable debug information would.
void useOwnSymbolTableOnly(bool on);

// For the crash handler, which must work with the heap exhausted or broken:
// prepareCrashSymbols (at start-up) sets up the symbol engine and reads the
// exe's own table; lookupSymbolFixed then fills fixed buffers and allocates
// nothing itself.
struct FixedSymbolInfo {
    char name[512];
    uint64_t displacement;
    char file[260];  // "" without line information
    uint32_t line;
};
void prepareCrashSymbols();
bool lookupSymbolFixed(const void* address, FixedSymbolInfo& out);

}  // namespace tn
