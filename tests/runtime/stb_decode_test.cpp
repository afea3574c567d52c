// The checks made before stb_image sees a picture: damaged JPEG Huffman
// tables are refused, empty PNG data chunks are dropped, and PNGs that are
// fine still decode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/stb_decode.h"
#include "runtime/stb_decode_guard.h"
#include "tools/png_writer/png_writer.h"

namespace tn {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// An 8 x 8 blue progressive JPEG: a Huffman table segment before each of
// its ten scans.
const std::string kProgressiveJpeg = std::string(
    "\xFF\xD8\xFF\xDB\x00\x43\x00\x03\x02\x02\x02\x02\x02\x03\x02\x02\x02\x03\x03\x03\x03\x04\x06\x04"
    "\x04\x04\x04\x04\x08\x06\x06\x05\x06\x09\x08\x0A\x0A\x09\x08\x09\x09\x0A\x0C\x0F\x0C\x0A\x0B\x0E"
    "\x0B\x09\x09\x0D\x11\x0D\x0E\x0F\x10\x10\x11\x10\x0A\x0C\x12\x13\x12\x10\x13\x0F\x10\x10\x10\xFF"
    "\xDB\x00\x43\x01\x03\x03\x03\x04\x03\x04\x08\x04\x04\x08\x10\x0B\x09\x0B\x10\x10\x10\x10\x10\x10"
    "\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10"
    "\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\x10\xFF\xC2\x00\x11"
    "\x08\x00\x08\x00\x08\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01\xFF\xC4\x00\x14\x00\x01\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\xFF\xC4\x00\x15\x01\x01\x01\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x08\xFF\xDA\x00\x0C\x03\x01\x00\x02\x10\x03\x10\x00"
    "\x00\x01\x3D\xD5\x21\xFF\x00\xFF\xC4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x01\x00\x01\x05\x02\x7F\xFF\xC4\x00\x14\x11\x01\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x03\x01\x01\x3F\x01"
    "\x7F\xFF\xC4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF"
    "\xDA\x00\x08\x01\x02\x01\x01\x3F\x01\x7F\xFF\xC4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x01\x00\x06\x3F\x02\x7F\xFF\xC4\x00\x14\x10"
    "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x01\x00"
    "\x01\x3F\x21\x7F\xFF\xDA\x00\x0C\x03\x01\x00\x02\x00\x03\x00\x00\x00\x10\x5F\xFF\xC4\x00\x14\x11"
    "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x03\x01"
    "\x01\x3F\x10\x7F\xFF\xC4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\xFF\xDA\x00\x08\x01\x02\x01\x01\x3F\x10\x7F\xFF\xC4\x00\x14\x10\x01\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10\x7F\xFF\xD9",
    504);
const size_t kLastTableCounts = 474;  // the sixteen counts of the last DHT segment

// SOI, then one DHT segment of length 40 whose sixteen counts are 17 each
// (272 codes, more than the 256 a table holds) and 21 code values: 44 bytes.
Bytes oversizedTable() {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x28, 0x00};
    b.insert(b.end(), 16, 0x11);
    b.insert(b.end(), 21, 0x01);
    return b;
}

struct Decoded {
    bool ok = false;
    int32_t width = 0, height = 0;
    uint32_t firstPixel = 0;  // 0xRRGGBBAA
};

Decoded decode(const Bytes& file) {
    Decoded d;
    uint8_t* rgba = decodeRgba(file.data(), file.size(), &d.width, &d.height);
    if (!rgba) return d;
    d.ok = true;
    d.firstPixel = (uint32_t{rgba[0]} << 24) | (uint32_t{rgba[1]} << 16) | (uint32_t{rgba[2]} << 8) | rgba[3];
    freeRgba(rgba);
    return d;
}

TEST(StbGuard, JpegIsNotDecodedAndGoodTablesPass) {
    const Bytes jpeg = bytes(kProgressiveJpeg);
    EXPECT_TRUE(jpegTablesAreSafe(jpeg.data(), jpeg.size()));
    EXPECT_FALSE(decode(jpeg).ok);  // the game's pictures are PNG; stb's JPEG decoder is left out
}

TEST(StbGuard, DamagedHuffmanTablesAreRefused) {
    Bytes lastTableTooLarge = bytes(kProgressiveJpeg);
    ASSERT_EQ(lastTableTooLarge[kLastTableCounts - 4], 0xC4);
    for (size_t i = 0; i < 16; ++i) lastTableTooLarge[kLastTableCounts + i] = 0x11;
    // A table of one code whose value lies past the segment's end.
    const Bytes segmentTooShort = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00, 1, 0, 0, 0, 0,   0,
                                   0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0x55};
    Bytes segmentPastEnd = oversizedTable();
    segmentPastEnd[5] = 0x60;
    for (size_t i = 0; i < 16; ++i) segmentPastEnd[7 + i] = 1;
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"272 codes in the first table", oversizedTable()},
        {"272 codes in a table after nine scans", lastTableTooLarge},
        {"a segment shorter than its table", segmentTooShort},
        {"a segment running past the end", segmentPastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(jpegTablesAreSafe(c.file.data(), c.file.size()));
        EXPECT_FALSE(decode(c.file).ok);
    }
}

TEST(StbGuard, EntropyDataIsSkippedLikeTheDecoderDoes) {
    // SOI, a scan header, entropy data with a stuffed 0xFF and a restart
    // marker, then a table of 272 codes: the table is still found.
    Bytes file = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F,
                  0x00, 0x12, 0xFF, 0x00, 0xC4, 0xFF, 0xD0, 0x56, 0xFF, 0xFF};
    Bytes table = oversizedTable();
    file.insert(file.end(), table.begin() + 3, table.end());
    EXPECT_FALSE(jpegTablesAreSafe(file.data(), file.size()));
    // Other formats and cut-off files are left to the decoder.
    const Bytes png = tools::pngSignature();
    const Bytes cut = {0xFF, 0xD8, 0xFF, 0xC4, 0x00};
    EXPECT_TRUE(jpegTablesAreSafe(png.data(), png.size()));
    EXPECT_FALSE(jpegTablesAreSafe(cut.data(), cut.size()));
}

TEST(StbGuard, EmptyDataChunksAreDroppedBeforeDecoding) {
    const Bytes png = tools::encodePngRgba(2, 1, {0xFF102030, 0x80405060});
    // The IHDR chunk ends at 8 + 12 + 13; an empty IDAT goes in after it, and
    // one more after the real one.
    const size_t afterHeader = 33;
    Bytes withEmpty(png.begin(), png.begin() + afterHeader);
    const Bytes empty = tools::pngChunk("IDAT", {});
    withEmpty.insert(withEmpty.end(), empty.begin(), empty.end());
    const size_t iendAt = png.size() - 12;
    withEmpty.insert(withEmpty.end(), png.begin() + afterHeader, png.begin() + iendAt);
    withEmpty.insert(withEmpty.end(), empty.begin(), empty.end());
    withEmpty.insert(withEmpty.end(), png.begin() + iendAt, png.end());

    EXPECT_FALSE(pngHasEmptyDataChunk(png.data(), png.size()));
    ASSERT_TRUE(pngHasEmptyDataChunk(withEmpty.data(), withEmpty.size()));
    EXPECT_EQ(withoutEmptyDataChunks(withEmpty.data(), withEmpty.size()), png);
    Decoded d = decode(withEmpty);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.firstPixel, 0x102030FFu);
}

TEST(StbGuard, ChunksLongerThanTheFileAreRefused) {
    const Bytes png = tools::encodePngRgba(2, 1, {0xFF102030, 0x80405060});
    const size_t idatLength = 33;  // after the signature and IHDR
    Bytes claimsMore = png;
    claimsMore[idatLength] = 0x7F;  // an IDAT of about 2 GiB
    Bytes headerOnly(png.begin(), png.begin() + 33);
    const Bytes idat = tools::pngChunk("IDAT", Bytes(5, 0));
    headerOnly.insert(headerOnly.end(), idat.begin(), idat.begin() + 10);  // cut inside its data
    Bytes endWithoutCrc(png.begin(), png.end() - 4);
    Bytes afterEnd = png;
    afterEnd.insert(afterEnd.end(), {0x7F, 0, 0, 0, 'j', 'u', 'n', 'k'});

    EXPECT_TRUE(pngChunksFit(png.data(), png.size()));
    EXPECT_FALSE(pngChunksFit(claimsMore.data(), claimsMore.size()));
    EXPECT_FALSE(decode(claimsMore).ok);
    EXPECT_FALSE(pngChunksFit(headerOnly.data(), headerOnly.size()));
    // What follows IEND, or its missing checksum, is never read.
    EXPECT_TRUE(pngChunksFit(endWithoutCrc.data(), endWithoutCrc.size()));
    EXPECT_TRUE(decode(endWithoutCrc).ok);
    EXPECT_TRUE(pngChunksFit(afterEnd.data(), afterEnd.size()));
    EXPECT_TRUE(decode(afterEnd).ok);
}

}  // namespace
}  // namespace tn
