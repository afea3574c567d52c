// The function symbols of a PE image's own COFF symbol table (what the
// MinGW linker leaves in the exe unless it is stripped), by image-relative
// address. Names are demangled. Used to name our own code where no debug
// information reader is available.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn {

class CoffSymbolTable {
public:
    // Reads the table from the image file. False with a reason when the file
    // is not a PE image or has no symbol table; every offset and size read
    // from the file is checked against the file size.
    bool load(const std::string& imagePath, std::string& error);
    bool loadFromBytes(const std::vector<uint8_t>& image, std::string& error);

    // The function that contains rva (the nearest one at or below it, not
    // past the end of its section). False below the first function.
    bool lookup(uint32_t rva, std::string& name, uint32_t& displacement) const;
    // The same without allocating: the name stays owned by the table. Null
    // when nothing is found.
    const char* lookupName(uint32_t rva, uint32_t& displacement) const;

    size_t size() const { return functions_.size(); }

private:
    struct Function {
        uint32_t rva;
        uint32_t sectionEnd;
        uint32_t nameOffset;  // into names_
    };
    std::vector<Function> functions_;
    std::string names_;  // NUL-separated raw names
};

// Itanium C++ demangling; the name itself when it is not a mangled name.
std::string demangle(const std::string& name);

}  // namespace tn
