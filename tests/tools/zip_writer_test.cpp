/*
 * Builds a small archive in memory, checks its records at fixed ZIP offsets, and unpacks the first
 * entry with zlib to compare it with the input.
 */
#include "tools/zip_writer/zip_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace tn::tools {
namespace {

uint32_t le32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(ZipWriter, DeflatedEntryInflatesBack) {
    std::vector<uint8_t> text(1000, 'a');
    ZipWriter z;
    z.add("RP1", text);
    z.add("dir/", std::vector<uint8_t>{}, 0);
    std::vector<uint8_t> b = z.build();
    ASSERT_EQ(le32At(b, 0), 0x04034b50u);
    uint32_t csize = le32At(b, 18);
    EXPECT_LT(csize, 100u);
    std::vector<uint8_t> out(1000);
    z_stream s{};
    // Negative window bits select raw deflate, since ZIP entries carry no zlib header.
    ASSERT_EQ(inflateInit2(&s, -15), Z_OK);
    // The data follows the 30-byte local header and the 3-byte name RP1.
    s.next_in = b.data() + 30 + 3;
    s.avail_in = csize;
    s.next_out = out.data();
    s.avail_out = 1000;
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    inflateEnd(&s);
    EXPECT_EQ(out, text);
    // End record: two entries, comment length 0 at the very end.
    size_t eocd = b.size() - 22;
    EXPECT_EQ(le32At(b, eocd), 0x06054b50u);
    EXPECT_EQ(b[eocd + 10], 2);
}

}  // namespace
}  // namespace tn::tools
