/*
 * Builds a sorted list of function start addresses from the COFF symbol table of a PE image and
 * answers which function an address falls in. Loading walks the headers to the section, symbol and
 * string tables, keeps the function symbols that belong to a real section, and stores their
 * demangled names in one shared buffer. Lookups are then a binary search that only reads this
 * data, so a load must have succeeded first; otherwise they find nothing.
 */
#include "runtime/coff_symbols.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/file_io.h"

namespace tn {

namespace {

// Assembled byte by byte, so the little-endian fields can be read at any alignment.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint64_t kSymbolSize = 18;
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint16_t kFunctionType = 0x20;  // DTYPE_FUNCTION << 4
constexpr uint8_t kClassExternal = 2, kClassStatic = 3;

}  // namespace

// Names without the _Z prefix, and those the demangler rejects, come back unchanged. The demangler
// allocates its result with malloc, hence the free rather than delete.
std::string demangle(const std::string& name) {
    if (name.rfind("_Z", 0) != 0) return name;
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !text) return name;
    std::string out(text);
    std::free(text);
    return out;
}

bool CoffSymbolTable::load(const std::string& imagePath, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(imagePath, bytes)) {
        error = "cannot read " + imagePath;
        return false;
    }
    return loadFromBytes(bytes, error);
}

bool CoffSymbolTable::loadFromBytes(const std::vector<uint8_t>& image, std::string& error) {
    // Cleared before any check, so a failed load leaves an empty table and not the previous
    // image's functions.
    functions_.clear();
    names_.clear();
    const uint64_t size = image.size();
    const uint8_t* b = image.data();
    if (size < 0x40 || b[0] != 'M' || b[1] != 'Z') {
        error = "not a PE image";
        return false;
    }
    // Offsets are held in 64 bits so that sums of 32-bit file values cannot wrap around and slip
    // past the size checks. The 24 bytes are the signature and the COFF header.
    uint64_t pe = u32(b + 0x3C);
    if (pe + 24 > size || std::memcmp(b + pe, "PE\0\0", 4) != 0) {
        error = "not a PE image";
        return false;
    }
    const uint8_t* header = b + pe + 4;
    uint64_t sectionCount = u16(header + 2);
    uint64_t symbolTable = u32(header + 8);
    uint64_t symbolCount = u32(header + 12);
    uint64_t optionalSize = u16(header + 16);
    uint64_t sections = pe + 24 + optionalSize;
    if (sections + sectionCount * kSectionHeaderSize > size) {
        error = "section table past the end of the image";
        return false;
    }
    if (symbolTable == 0 || symbolCount == 0) {
        error = "no symbol table";
        return false;
    }
    // The string table directly follows the symbols, so this one check also covers each symbol
    // record read in the loop.
    uint64_t strings = symbolTable + symbolCount * kSymbolSize;
    if (strings + 4 > size) {
        error = "symbol table past the end of the image";
        return false;
    }
    // The size field counts its own four bytes, and is capped at what the image holds.
    uint64_t stringsSize = std::min<uint64_t>(u32(b + strings), size - strings);

    for (uint64_t i = 0; i < symbolCount; ++i) {
        const uint8_t* s = b + symbolTable + i * kSymbolSize;
        uint8_t aux = s[17];
        // Section numbers start at 1; zero and negative values mark undefined, absolute and debug
        // symbols, which have no section header to read.
        int32_t section = static_cast<int16_t>(u16(s + 12));
        uint16_t type = u16(s + 14);
        uint8_t storage = s[16];
        if (type == kFunctionType && section >= 1 && static_cast<uint64_t>(section) <= sectionCount &&
            (storage == kClassExternal || storage == kClassStatic)) {
            const uint8_t* sh = b + sections + static_cast<uint64_t>(section - 1) * kSectionHeaderSize;
            uint32_t sectionRva = u32(sh + 12);
            uint32_t sectionSize = std::max(u32(sh + 8), u32(sh + 16));
            std::string name;
            // Four zero bytes mean the name is in the string table at the offset that follows.
            // Otherwise it sits in the record itself, with no terminator when it fills all 8
            // bytes.
            if (u32(s) == 0) {
                uint64_t off = u32(s + 4);
                if (off < stringsSize) {
                    const char* p = reinterpret_cast<const char*>(b + strings + off);
                    name.assign(p, strnlen(p, static_cast<size_t>(stringsSize - off)));
                }
            } else {
                name.assign(reinterpret_cast<const char*>(s), strnlen(reinterpret_cast<const char*>(s), 8));
            }
            if (!name.empty()) {
                // The name is kept as an offset because names_ may move as it grows.
                functions_.push_back(
                    {sectionRva + u32(s + 8), sectionRva + sectionSize, static_cast<uint32_t>(names_.size())});
                // Demangled now, so that a lookup (the crash handler's) allocates nothing.
                names_ += demangle(name);
                names_ += '\0';
            }
        }
        // Auxiliary records have the same size but another layout, and would be misread as symbols
        // if not skipped.
        i += aux;
    }
    if (functions_.empty()) {
        error = "no function symbols";
        return false;
    }
    std::sort(functions_.begin(), functions_.end(), [](const Function& a, const Function& c) { return a.rva < c.rva; });
    return true;
}

bool CoffSymbolTable::lookup(uint32_t rva, std::string& name, uint32_t& displacement) const {
    const char* found = lookupName(rva, displacement);
    if (!found) return false;
    name = found;
    return true;
}

// Finds the first function starting after rva and steps back one: with starts 0x1000 and 0x1040,
// 0x1050 gives the second and a displacement of 0x10. The section end stops an address beyond the
// section from being credited to its last function. The returned pointer is valid until the next
// load.
const char* CoffSymbolTable::lookupName(uint32_t rva, uint32_t& displacement) const {
    auto it = std::upper_bound(functions_.begin(), functions_.end(), rva,
                               [](uint32_t v, const Function& f) { return v < f.rva; });
    if (it == functions_.begin()) return nullptr;
    --it;
    if (rva >= it->sectionEnd) return nullptr;
    displacement = rva - it->rva;
    return names_.c_str() + it->nameOffset;
}

}  // namespace tn
