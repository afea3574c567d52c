// The COFF symbol table reader over any bytes taken as an exe: it must end,
// read nothing outside the bytes, and answer lookups only with functions it
// found, inside their sections.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/coff_symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> image(data, data + size);
    tn::CoffSymbolTable table;
    std::string error;
    const bool ok = table.loadFromBytes(image, error);
    if (!ok && error.empty()) std::abort();
    std::string name;
    uint32_t displacement = 0;
    for (uint32_t rva : {0u, 1u, 0x1000u, 0x1234u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        if (table.lookup(rva, name, displacement) && (table.size() == 0 || displacement > rva)) std::abort();
    }
    return 0;
}
