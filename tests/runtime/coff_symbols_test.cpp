/*
 * Builds a small PE image in memory and checks that its COFF symbols become a lookup from relative
 * address to function name. The builder writes the headers, then the symbol records and the string
 * table, and the sample mixes functions with symbols that must be left out. One test looks up
 * addresses; the other cuts or overwrites a good image and loads it again. Those overwrites use
 * the builder's fixed positions, 0x80 for the PE header and 0x400 for the symbols, so a layout
 * change has to be made in both places.
 */
#include "runtime/coff_symbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tn {
namespace {

// A minimal PE image: headers, two sections and a COFF symbol table with a
// string table, laid out the way the MinGW linker leaves them.
struct ImageBuilder {
    struct Symbol {
        std::string name;
        uint32_t value;
        int16_t section;
        uint16_t type;
        uint8_t storage;
        uint8_t aux = 0;
    };
    std::vector<Symbol> symbols;

    // Writes little-endian into bytes that must already exist; the buffer is not grown.
    static void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    static void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }

    std::vector<uint8_t> build() const {
        // The section headers follow the 4-byte signature, the 20-byte file header and the
        // optional header: 0x80 + 24 + 0xF0 = 0x188. Two of 40 bytes end at 0x1D8, well below the
        // symbols at 0x400.
        const size_t pe = 0x80, optionalSize = 0xF0, sections = pe + 24 + optionalSize, symbolTable = 0x400;
        std::vector<uint8_t> b(symbolTable);
        b[0] = 'M';
        b[1] = 'Z';
        put32(b, 0x3C, pe);
        std::memcpy(&b[pe], "PE\0\0", 4);
        put16(b, pe + 4, 0x8664);
        put16(b, pe + 6, 2);
        put32(b, pe + 12, symbolTable);
        size_t records = 0;
        // The header counts 18-byte records, not symbols: the sample's seven symbols with two aux
        // records make 9.
        for (const Symbol& s : symbols) records += 1 + s.aux;
        put32(b, pe + 16, static_cast<uint32_t>(records));
        put16(b, pe + 20, optionalSize);
        // .text at 0x1000, 0x500 bytes; .data at 0x2000.
        std::memcpy(&b[sections], ".text", 5);
        put32(b, sections + 8, 0x500);
        put32(b, sections + 12, 0x1000);
        std::memcpy(&b[sections + 40], ".data", 5);
        put32(b, sections + 48, 0x100);
        put32(b, sections + 52, 0x2000);

        std::string strings;
        for (const Symbol& s : symbols) {
            std::vector<uint8_t> r(18 * (1 + s.aux));
            // Up to eight bytes the name is stored in place, with no terminator when it fills the
            // field, as "absolute" does. A longer one leaves the first four bytes zero and puts
            // its string table offset in the next four. Offsets include the table's 4-byte size
            // field, so the first long name is at 4.
            if (s.name.size() <= 8) {
                std::memcpy(r.data(), s.name.data(), s.name.size());
            } else {
                put32(r, 4, static_cast<uint32_t>(4 + strings.size()));
                strings += s.name;
                strings += '\0';
            }
            put32(r, 8, s.value);
            put16(r, 12, static_cast<uint16_t>(s.section));
            put16(r, 14, s.type);
            r[16] = s.storage;
            r[17] = s.aux;
            b.insert(b.end(), r.begin(), r.end());
        }
        std::vector<uint8_t> size(4);
        put32(size, 0, static_cast<uint32_t>(4 + strings.size()));
        b.insert(b.end(), size.begin(), size.end());
        b.insert(b.end(), strings.begin(), strings.end());
        return b;
    }
};

ImageBuilder sampleImage() {
    ImageBuilder img;
    img.symbols = {
        {".text", 0, 1, 0, 3, 1},  // section symbol with one aux record
        {"_ZN2tn6Engine8runFrameEdRNS_8GraphicsE", 0x200, 1, 0x20, 2},
        {"main", 0x10, 1, 0x20, 2},
        {"helper", 0x80, 1, 0x20, 3, 1},  // a static function with an aux record
        {"counter", 0x8, 2, 0, 2},        // data, not a function
        {"_Z9crashHerev", 0x300, 1, 0x20, 2},
        {"absolute", 0x40, -1, 0x20, 2},  // no section: skipped
    };
    return img;
}

TEST(CoffSymbols, NamesTheFunctionAtOrBelowAnAddress) {
    CoffSymbolTable table;
    std::string error;
    ASSERT_TRUE(table.loadFromBytes(sampleImage().build(), error)) << error;
    // Left are runFrame, main, helper and crashHere; .text and counter are not of function type,
    // and absolute has no section.
    EXPECT_EQ(table.size(), 4u);

    struct Case {
        uint32_t rva;
        bool found;
        const char* name;
        uint32_t displacement;
    } cases[] = {
        {0x1010, true, "main", 0},
        {0x107F, true, "main", 0x6F},
        {0x1080, true, "helper", 0},
        {0x1234, true, "tn::Engine::runFrame(double, tn::Graphics&)", 0x34},
        {0x1310, true, "crashHere()", 0x10},
        {0x14FF, true, "crashHere()", 0x1FF},
        {0x1500, false, "", 0},  // past the end of .text
        {0x1000, false, "", 0},  // below the first function
        {0x2008, false, "", 0},
    };
    // An address is the section start plus the symbol value: runFrame is at 0x1000 + 0x200, so
    // 0x1234 lies 0x34 into it. The image lists runFrame before main although main is lower, so
    // file order cannot be relied on.
    for (const Case& c : cases) {
        std::string name;
        uint32_t displacement = 0;
        EXPECT_EQ(table.lookup(c.rva, name, displacement), c.found) << std::hex << c.rva;
        if (!c.found) continue;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(displacement, c.displacement);
    }
}

TEST(CoffSymbols, DamagedImagesAreRefusedWithoutReadingPastTheEnd) {
    std::vector<uint8_t> good = sampleImage().build();
    CoffSymbolTable table;
    std::string error;
    EXPECT_FALSE(table.loadFromBytes({}, error));
    EXPECT_FALSE(table.loadFromBytes(std::vector<uint8_t>(good.begin(), good.begin() + 0x100), error));
    // The cuts fall inside the pointer at 0x3C, the file header, the first symbol record and the
    // string table.
    for (size_t cut : {size_t{0x3F}, size_t{0x90}, size_t{0x404}, good.size() - 30}) {
        std::vector<uint8_t> truncated(good.begin(), good.begin() + cut);
        table.loadFromBytes(truncated, error);  // must not crash; the sanitizers watch the reads
    }
    std::vector<uint8_t> huge = good;
    ImageBuilder::put32(huge, 0x80 + 16, 0x7FFFFFFF);  // symbol count far past the end
    EXPECT_FALSE(table.loadFromBytes(huge, error));
    std::vector<uint8_t> badString = good;
    // Records 0 and 1 are .text and its aux record, so record 2 is runFrame. Only that symbol is
    // dropped and the load still succeeds with the other three.
    ImageBuilder::put32(badString, 0x400 + 18 * 2 + 4, 0xFFFFFF00);  // name offset past the strings
    EXPECT_TRUE(table.loadFromBytes(badString, error));
    EXPECT_EQ(table.size(), 3u);
    std::vector<uint8_t> stripped = good;
    ImageBuilder::put32(stripped, 0x80 + 12, 0);
    EXPECT_FALSE(table.loadFromBytes(stripped, error));
    EXPECT_EQ(error, "no symbol table");
}

}  // namespace
}  // namespace tn
