/*
 * Pins the exact bytes PackWriter, modifiedUtf8 and textTable produce, since tests elsewhere build
 * their packs and text tables from them.
 */
#include "tools/pack_writer/pack_writer.h"

#include <gtest/gtest.h>

namespace tn::tools {
namespace {

TEST(PackWriter, HeaderLayout) {
    PackWriter p;
    EXPECT_EQ(p.build(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0}));
    p.add({0xAA, 0xBB}, 1);
    p.add({0xCC}, 200);
    EXPECT_EQ(p.build(), (std::vector<uint8_t>{0, 0, 2, 0, 2, 0, 1, 1, 200, 0, 0, 0, 3, 0xAA, 0xBB, 0xCC}));
    p.forceWideSizes(true);
    std::vector<uint8_t> wide = p.build();
    EXPECT_EQ(wide[0], 1);
    // Flags and count take 3 bytes, then come two 4-byte sizes, two type bytes, the 4-byte total
    // and 3 data bytes: 20.
    EXPECT_EQ(wide.size(), 3u + 2 * 4 + 2 + 4 + 3);
}

TEST(PackWriter, ModifiedUtf8) {
    EXPECT_EQ(modifiedUtf8(std::string("a\0b", 3)), (std::vector<uint8_t>{'a', 0xC0, 0x80, 'b'}));
    EXPECT_EQ(modifiedUtf8("\xC3\xA9"), (std::vector<uint8_t>{0xC3, 0xA9}));
    // U+1F600 becomes the surrogates D83D and DE00, three bytes apiece.
    EXPECT_EQ(modifiedUtf8("\xF0\x9F\x98\x80"), (std::vector<uint8_t>{0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
    EXPECT_EQ(textTable({"ab", ""}), (std::vector<uint8_t>{0, 2, 0, 2, 'a', 'b', 0, 0}));
}

}  // namespace
}  // namespace tn::tools
