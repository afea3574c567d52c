// Symbol names under Windows: from the debug-help library (our DWARF, read
// by Wine's DbgHelp) and from the exe's own COFF table, the fallback that
// names our functions on systems whose DbgHelp reads only PDB files.
#include <gtest/gtest.h>

#include "runtime/symbols.h"

namespace tn {
namespace {

__attribute__((noinline)) int knownFunctionForSymbols(int x) {
    volatile int y = x * 3;
    return y + 1;
}

const void* insideKnownFunction() { return reinterpret_cast<const char*>(&knownFunctionForSymbols) + 4; }

TEST(Symbols, DebugHelpNamesOurFunctionsWithLines) {
    initSymbols(false);
    SymbolInfo s;
    ASSERT_TRUE(lookupSymbol(insideKnownFunction(), s));
    EXPECT_NE(s.name.find("knownFunctionForSymbols"), std::string::npos) << s.name;
    EXPECT_EQ(s.displacement, 4u);
    EXPECT_NE(s.file.find("symbols_test_win32.cpp"), std::string::npos) << s.file;
    EXPECT_GT(s.line, 0u);
}

TEST(Symbols, TheExesOwnTableNamesThemWithoutDebugInformation) {
    useOwnSymbolTableOnly(true);
    SymbolInfo s;
    bool found = lookupSymbol(insideKnownFunction(), s);
    useOwnSymbolTableOnly(false);
    ASSERT_TRUE(found);
    EXPECT_EQ(s.name, "tn::(anonymous namespace)::knownFunctionForSymbols(int)");
    EXPECT_EQ(s.displacement, 4u);
    EXPECT_TRUE(s.file.empty());
    EXPECT_EQ(s.line, 0u);
    // Outside our image the own table says nothing.
    useOwnSymbolTableOnly(true);
    EXPECT_FALSE(lookupSymbol(reinterpret_cast<const void*>(uintptr_t{0x10000}), s));
    useOwnSymbolTableOnly(false);
    EXPECT_GT(knownFunctionForSymbols(1), 0);
}

}  // namespace
}  // namespace tn
