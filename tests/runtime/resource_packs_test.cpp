/*
 * Writes pack files RP1 to RP3 into temporary folders, loads them through ResourceManager and
 * checks the lookups, the text tables and the byte stream. A resource id is the pack number times
 * 1024 plus the entry's index. An id from 0 to 1023 names no pack and uses the one selected by the
 * last lookup, so the order of calls within a test matters. Packs load in order and loading stops
 * at the first bad one, which is why tests that need a successful load supply all three.
 */
#include "runtime/resource_packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

using tools::ByteWriter;
using tools::PackWriter;

std::string str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Pack n has entries of n+1 bytes each, filled with 16*n + index.
PackWriter samplePack(int n, int entries) {
    PackWriter p;
    // The fill value wraps at 256: entry 1022 of pack 2 would be 32 + 1022 = 1054 and is stored as
    // 30. Types alternate between 0 and 1 with the index.
    for (int i = 0; i < entries; ++i) p.add(std::vector<uint8_t>(n + 1, static_cast<uint8_t>(16 * n + i)), i % 2);
    return p;
}

void writeValidPacks(const test::TempDir& dir) {
    // A failed ASSERT_TRUE returns from this helper only; the calling test runs on and fails later
    // as well.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(samplePack(n, 50).write(dir.file("RP" + std::to_string(n))));
}

TEST(ResourcePacks, LoadsThreePacksAndFindsEntries) {
    test::TempDir dir;
    writeValidPacks(dir);
    ResourceManager rm;
    ASSERT_TRUE(rm.loadPacks(dir.path()));
    for (int n = 1; n <= 3; ++n) {
        // For n = 3 the id is 3115, which is pack 3, index 43, filled with 48 + 43 = 91.
        ResourceEntry e = rm.getEntry(n * 1024 + 43);
        ASSERT_NE(e.data, nullptr);
        EXPECT_EQ(e.size, n + 1);
        EXPECT_EQ(e.data[0], 16 * n + 43);
        EXPECT_EQ(rm.currentPack, n);
    }
    // Offsets are cumulative: the last entry ends exactly at the end of the data.
    const Pack* p3 = rm.pack(3);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->offsets.back(), static_cast<int32_t>(p3->data.size()));
    // 49 entries of 4 bytes lie before the last one, so it starts at 196 and the data ends at 200.
    EXPECT_EQ(p3->offsets[49], 49 * 4);
}

// The pack under test is RP1; RP2 and RP3 are valid.
struct MalformedCase {
    const char* name;
    std::vector<uint8_t> rp1;
    bool loads;
};

// Builds a pack up to but not including its data. Bit 0 of the flags selects 4-byte sizes, and the
// total is passed separately so that it can contradict the sizes. For flags 0, sizes 3 and 4 and
// total 7 the result is 13 bytes: 1 flag byte, 2 for the count, 4 for the sizes, 2 zero types and
// 4 for the total.
std::vector<uint8_t> header(uint32_t flags, std::vector<uint32_t> sizes, uint32_t total) {
    ByteWriter w;
    w.u8(flags).u16(static_cast<uint32_t>(sizes.size()));
    for (uint32_t s : sizes) (flags & 1) ? w.u32(s) : w.u16(s);
    for (size_t i = 0; i < sizes.size(); ++i) w.u8(0);
    w.u32(total);
    return w.take();
}

std::vector<uint8_t> plus(std::vector<uint8_t> a, size_t zeros) {
    a.resize(a.size() + zeros, 0);
    return a;
}

// n must not exceed the size, or the unsigned subtraction wraps to a huge length.
std::vector<uint8_t> cut(std::vector<uint8_t> a, size_t n) {
    a.resize(a.size() - n);
    return a;
}

TEST(ResourcePacks, ChecksEveryHeaderField) {
    // The wrapping cases are chosen so that a 32-bit sum looks right: twice 0x7FFFFFFF plus 2 is
    // 2^32, which wraps to 0, and 0xFFFFFFFF plus 2 wraps to 1. Only a wider sum, or a check of
    // the sizes one by one, rejects them.
    const std::vector<MalformedCase> cases = {
        {"empty pack, 7 bytes", {0, 0, 0, 0, 0, 0, 0}, true},
        {"two entries, 2-byte sizes", plus(header(0, {3, 4}, 7), 7), true},
        {"two entries, 4-byte sizes", plus(header(1, {3, 4}, 7), 7), true},
        {"sizes one short of the total", plus(header(0, {3, 3}, 7), 7), false},
        {"one byte more than header plus total", plus(header(0, {3, 4}, 7), 8), false},
        {"one byte less than header plus total", plus(header(0, {3, 4}, 7), 6), false},
        {"total cut short", cut(header(0, {3, 4}, 0), 1), false},
        {"sizes cut short", {0, 0, 5, 0, 1, 0}, false},
        {"only the flags", {1}, false},
        {"empty file", {}, false},
        // Summed in 32 bits these wrap to exactly the stored total.
        {"sizes wrap to a total of 0", header(1, {0x7FFFFFFF, 0x7FFFFFFF, 2}, 0), false},
        {"sizes wrap to a total of 1", plus(header(1, {0xFFFFFFFF, 2}, 1), 1), false},
        {"one size larger than the whole file", header(1, {0xFFFFFFF0, 0x10}, 0), false},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        writeValidPacks(dir);
        // Replaces the valid RP1 just written, so a failed load can only come from the bytes of
        // this case.
        test::writeBytes(dir.file("RP1"), str(c.rp1));
        ResourceManager rm;
        EXPECT_EQ(rm.loadPacks(dir.path()), c.loads);
        if (!c.loads) {
            // Nothing of the broken pack is reachable, and the later packs stay empty.
            EXPECT_EQ(rm.getEntry(1024).data, nullptr);
            EXPECT_EQ(rm.getEntry(1024 + 2).size, 0);
            EXPECT_EQ(rm.getEntry(2048).data, nullptr);
        }
    }
}

TEST(ResourcePacks, StopsAtTheFirstMissingPackKeepingEarlierOnes) {
    test::TempDir dir;
    ASSERT_TRUE(samplePack(1, 3).write(dir.file("RP1")));
    ASSERT_TRUE(samplePack(3, 3).write(dir.file("RP3")));
    ResourceManager rm;
    EXPECT_FALSE(rm.loadPacks(dir.path()));
    EXPECT_NE(rm.getEntry(1024 + 2).data, nullptr);
    EXPECT_EQ(rm.getEntry(2048).data, nullptr);
    EXPECT_EQ(rm.getEntry(3072).data, nullptr);  // RP3 is never read after RP2 failed
}

TEST(ResourcePacks, FolderInPlaceOfAPackFails) {
    test::TempDir dir;
    writeValidPacks(dir);
    std::filesystem::remove(test::pathOf(dir.file("RP2")));
    // The name still exists, so checking for existence alone would not reject it.
    std::filesystem::create_directory(test::pathOf(dir.file("RP2")));
    ResourceManager rm;
    EXPECT_FALSE(rm.loadPacks(dir.path()));
}

TEST(ResourcePacks, PackSelectionIsSticky) {
    test::TempDir dir;
    writeValidPacks(dir);
    PackWriter big = samplePack(2, 1023);
    ASSERT_TRUE(big.write(dir.file("RP2")));
    ResourceManager rm;
    ASSERT_TRUE(rm.loadPacks(dir.path()));

    EXPECT_EQ(rm.currentPack, 1);
    EXPECT_EQ(rm.getEntry(5).data[0], 16 + 5);  // pack 1 at first
    // 2091 is 2 * 1024 + 43, so this lookup also switches to pack 2.
    ASSERT_NE(rm.getEntry(2091).data, nullptr);
    EXPECT_EQ(rm.getEntry(5).data[0], 32 + 5);          // still pack 2
    EXPECT_EQ(rm.getEntry(2048 + 1023).data, nullptr);  // index 1023 of a 1023-entry pack
    // The failed lookup above still left pack 2 selected.
    EXPECT_EQ(rm.getEntry(1022).data[0], static_cast<uint8_t>(32 + 1022));

    ResourceEntry none = rm.getEntry(-1);
    EXPECT_EQ(none.data, nullptr);
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(rm.getEntry(5).data, nullptr);  // pack -1 stays selected
    EXPECT_EQ(rm.getEntryType(5), -1);
    EXPECT_EQ(rm.getEntry(4 * 1024 + 5).data, nullptr);  // pack 4 does not exist
    EXPECT_EQ(rm.getEntry(5).data, nullptr);
    // 1034 is pack 1, index 10; naming a loaded pack is enough to recover from a bad selection.
    EXPECT_NE(rm.getEntry(1034).data, nullptr);
    EXPECT_EQ(rm.getEntry(5).data[0], 16 + 5);
    EXPECT_EQ(rm.currentPackTypes().length, 50);
}

TEST(ResourcePacks, EntryTypesAreUnsigned) {
    test::TempDir dir;
    writeValidPacks(dir);
    PackWriter p;
    p.add({1, 2}, 200);
    p.add({}, 1);
    ASSERT_TRUE(p.write(dir.file("RP3")));
    ResourceManager rm;
    ASSERT_TRUE(rm.loadPacks(dir.path()));
    // 3072 selects pack 3, which the small ids below then read.
    EXPECT_EQ(rm.getEntryType(3072), 200);
    EXPECT_EQ(rm.getEntryType(1), 1);  // an empty entry still has its type
    EXPECT_EQ(rm.getEntry(1).size, 0);
    EXPECT_EQ(rm.getEntryType(2), -1);
    Arr<int8_t> types = rm.currentPackTypes();
    ASSERT_EQ(types.length, 2);
    // The raw type array is signed, so 200 appears there as -56, while getEntryType gives 200.
    EXPECT_EQ(types.at(0), static_cast<int8_t>(200));
}

TEST(ResourcePacks, StreamReadsBigEndianAndThrowsAtTheEnd) {
    uint8_t bytes[] = {0xFF, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05};
    // The stream is told of 2 bytes although the array has 7, so the end comes from its own
    // length.
    ReadStream s{bytes, 2, 0};
    EXPECT_EQ(s.readByte(), -1);
    EXPECT_EQ(s.readUnsignedByte(), 0x80);
    try {
        s.readByte();
        FAIL() << "no EOF";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.name, "EOF");
    }

    ReadStream t{bytes, 7, 0};
    EXPECT_EQ(t.readShort(), static_cast<int16_t>(0xFF80));
    EXPECT_EQ(t.readInt(), 0x01020304);
    EXPECT_THROW(t.readShort(), JavaException);  // one byte left
    // The failed readShort consumed nothing: the last byte is still there to read.
    EXPECT_EQ(t.readUnsignedByte(), 5);
    t.position = -1;  // the game may move the position anywhere
    EXPECT_THROW(t.readByte(), JavaException);

    ReadStream none;
    EXPECT_THROW(none.readByte(), JavaException);
}

struct TextFixture : ::testing::Test {
    test::TempDir dir;
    ResourceManager rm;

    // Puts the given table at id 1024, filler at 1025 and a one-string table at 1026. Loading 1024
    // also selects pack 1, so a test can then reach the others by bare index, as with
    // loadTextTable(2).
    void load(std::vector<uint8_t> table) {
        PackWriter p;
        p.add(std::move(table));
        p.add({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA});  // bytes a short table must not pick up
        p.add(tools::textTable({"x"}));
        ASSERT_TRUE(p.write(dir.file("RP1")));
        ASSERT_TRUE(samplePack(2, 1).write(dir.file("RP2")));
        ASSERT_TRUE(samplePack(3, 1).write(dir.file("RP3")));
        ASSERT_TRUE(rm.loadPacks(dir.path()));
        rm.loadTextTable(1024);
    }
};

TEST_F(TextFixture, OffsetsFollowTheLengths) {
    load(ByteWriter().s16(2).s16(3).bytes("abc", 3).s16(0).take());
    // There is one offset more than there are strings, and string i runs from offset i to offset i
    // + 1.
    EXPECT_EQ(rm.textOffsets, (std::vector<int32_t>{0, 3, 3}));
    EXPECT_EQ(rm.getText(0).text(), u"abc");
    EXPECT_FALSE(rm.getText(1).isNull());
    EXPECT_EQ(rm.getText(1).text(), u"");
    EXPECT_EQ(rm.getText(2).text(), u"");  // offset 3 has no successor
    EXPECT_EQ(rm.getText(-1).text(), u"");
    EXPECT_FALSE(rm.getText(99).isNull());

    rm.loadTextTable(-1);  // ignored
    EXPECT_EQ(rm.getText(0).text(), u"abc");
    rm.loadTextTable(2);
    EXPECT_EQ(rm.getText(0).text(), u"x");
}

TEST_F(TextFixture, DecodesModifiedUtf8) {
    load(
        tools::textTable({"Gr\xC3\xBC\xC3\x9F"
                          "e",
                          std::string("a\0b", 3), "\xE2\x82\xAC"}));
    EXPECT_EQ(rm.getText(0).text(), u"Gr\u00FC\u00DFe");
    EXPECT_EQ(rm.getText(1).text(), std::u16string(u"a\0b", 3));
    EXPECT_EQ(rm.getText(2).text(), u"\u20AC");
}

TEST_F(TextFixture, ShortEntryPadsWithZerosAndNeverReadsOn) {
    // Count 3; the first string claims 6 bytes of which 2 exist.
    load(ByteWriter().s16(3).s16(6).bytes("hi", 2).take());
    // The claimed length 6 counts in full, and the two lengths past the end of the entry read as
    // 0, so the offset stays at 6.
    EXPECT_EQ(rm.textOffsets, (std::vector<int32_t>{0, 6, 6, 6}));
    ASSERT_EQ(rm.textData.size(), 6u);
    EXPECT_EQ(std::string(rm.textData.begin(), rm.textData.end()), std::string("hi\0\0\0\0", 6));
}

TEST_F(TextFixture, NegativeCountsAndLengthsReadNothing) {
    load(ByteWriter().s16(2).s16(-4).s16(1).bytes("z", 1).take());
    // The length -4 counts as 0 and moves nothing back, so the next string is still read from the
    // right place.
    EXPECT_EQ(rm.textOffsets, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(rm.getText(1).text(), u"z");
    rm.loadTextTable(1024 + 1);  // the 0xAA entry: count reads negative
    // 0xAAAA read as a signed 16-bit count is -21846, which leaves just the starting offset.
    EXPECT_EQ(rm.textOffsets, (std::vector<int32_t>{0}));
    rm.loadTextTable(1024 + 7);  // missing entry: an empty table
    EXPECT_EQ(rm.textOffsets, (std::vector<int32_t>{0}));
    EXPECT_TRUE(rm.textData.empty());
}

}  // namespace
}  // namespace tn
