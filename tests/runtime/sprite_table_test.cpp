// Decoding of stored sprite tables: column flags, value widths and signs,
// and the malformed entries that give an empty table.
#include <gtest/gtest.h>

#include "runtime/sprite_table.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

using tools::ByteWriter;

std::vector<uint8_t> table(uint32_t imageId, uint32_t flags, uint32_t rows, const std::vector<uint8_t>& columns,
                           int32_t bodyLengthAdjust = 0) {
    ByteWriter w;
    w.u16(imageId).u8(0xEE).s16(static_cast<int32_t>(columns.size()) + 4 + bodyLengthAdjust).u16(flags).u16(rows);
    w.bytes(columns);
    return w.take();
}

bool decode(const std::vector<uint8_t>& entry, SpriteTableData& out) {
    return decodeSpriteTable(entry.data(), static_cast<int32_t>(entry.size()), out);
}

int16_t value(const SpriteTableData& t, int32_t row, int32_t col) { return t.values[row * kSpriteColumns + col]; }

TEST(SpriteTable, AllColumnsAbsentGivesZeroSprites) {
    SpriteTableData t;
    ASSERT_TRUE(decode(table(1089, 0x0007, 3, {}), t));
    EXPECT_EQ(t.imageId, 1089);
    EXPECT_EQ(t.rows, 3);
    for (int16_t v : t.values) EXPECT_EQ(v, 0);
}

TEST(SpriteTable, WidthBitsFollowThePresentColumns) {
    SpriteTableData t;
    // Only columns 0 and 1: bit 5 makes column 0 one byte, bit 6 clear keeps column 1 at two.
    ASSERT_TRUE(decode(table(7, 0x0006 | 0x20, 2, {0xFF, 0x05, 0x01, 0x02, 0xFF, 0xFE}), t));
    EXPECT_EQ(value(t, 0, kColOffsetX), -1);
    EXPECT_EQ(value(t, 1, kColOffsetX), 5);
    EXPECT_EQ(value(t, 0, kColOffsetY), 0x0102);
    EXPECT_EQ(value(t, 1, kColOffsetY), -2);
    EXPECT_EQ(value(t, 0, kColSrcX), 0);

    // Only columns 2..5, the first one byte wide: one-byte source values are unsigned.
    ASSERT_TRUE(decode(table(7, 0x0005 | 0x20, 1, {0xFF, 0x00, 0x01, 0x80, 0x00, 0xFF, 0xFF}), t));
    EXPECT_EQ(value(t, 0, kColSrcX), 255);
    EXPECT_EQ(value(t, 0, kColSrcY), 1);
    EXPECT_EQ(value(t, 0, kColWidth), -32768);
    EXPECT_EQ(value(t, 0, kColHeight), -1);
}

TEST(SpriteTable, OneByteAuxSignsAndColumnOrder) {
    SpriteTableData t;
    // Columns 6..9 all one byte (bits 5..8), two rows, each column whole before the next.
    ASSERT_TRUE(decode(table(0, 0x0003 | 0x1E0, 2, {0xFF, 1, 0xFE, 2, 0xFD, 3, 0xFC, 4}), t));
    EXPECT_EQ(value(t, 0, kColAux0), -1);
    EXPECT_EQ(value(t, 1, kColAux0), 1);
    EXPECT_EQ(value(t, 0, kColAux1), -2);
    EXPECT_EQ(value(t, 0, kColAux2), 0xFD);
    EXPECT_EQ(value(t, 0, kColAux3), 0xFC);
    EXPECT_EQ(value(t, 1, kColAux3), 4);
}

TEST(SpriteTable, AllTenColumnsTwoBytesWide) {
    ByteWriter cols;
    for (int c = 0; c < 10; ++c) cols.u16(0x100 * c + 1).u16(0xFFF0 + c);
    SpriteTableData t;
    ASSERT_TRUE(decode(table(3, 0, 2, cols.data()), t));
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(value(t, 0, c), 0x100 * c + 1);
        EXPECT_EQ(value(t, 1, c), static_cast<int16_t>(0xFFF0 + c));
    }
}

TEST(SpriteTable, MalformedEntriesAreEmpty) {
    SpriteTableData t;
    const std::vector<uint8_t> cols = {1, 2, 3, 4};  // columns 0 and 1 one byte wide, 2 rows
    const auto good = table(5, 0x0006 | 0x60, 2, cols);
    ASSERT_TRUE(decode(good, t));

    EXPECT_FALSE(decode(table(5, 0x0006 | 0x60, 2, {1, 2, 3, 4, 5}), t)) << "body longer than the columns";
    EXPECT_FALSE(decode(table(5, 0x0006 | 0x60, 2, cols, -1), t)) << "body shorter than the columns";
    EXPECT_FALSE(decode(table(5, 0x0006 | 0x60, 3, cols), t)) << "row count does not match";
    EXPECT_FALSE(decode(table(5, 0x0007, 0, {}), t)) << "no rows";
    EXPECT_FALSE(decode(table(5, 0x0007, 1, {}, -1), t)) << "body length below 4";
    auto negative = good;
    negative[3] = 0x80;
    EXPECT_FALSE(decode(negative, t)) << "negative body length";
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(decode(cut, t)) << n;
    }
    // Bytes after the body are allowed.
    auto padded = good;
    padded.push_back(9);
    EXPECT_TRUE(decode(padded, t));
}

}  // namespace
}  // namespace tn
