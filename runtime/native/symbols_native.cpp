// Linux stand-in: no symbol engine; addresses stay unnamed.
#include "runtime/symbols.h"

namespace tn {

void initSymbols(bool) {}
bool lookupSymbol(const void*, SymbolInfo&) { return false; }
void useOwnSymbolTableOnly(bool) {}
void prepareCrashSymbols() {}
bool lookupSymbolFixed(const void*, FixedSymbolInfo&) { return false; }

}  // namespace tn
