/*
 * Checks the PNG writer from two sides: the chunk walker reads the raw file structure and verifies
 * each CRC with zlib, while the decoder turns the file back into pixels to compare with the input.
 * Both truecolour and paletted pictures are covered, along with palette replacement and refused
 * input.
 */
#include "tools/png_writer/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "runtime/image_decoder.h"
#include "runtime/stb_decode.h"

namespace tn::tools {
namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Chunk types in order; fails the test on a bad CRC or a truncated chunk.
std::vector<std::string> chunks(const std::vector<uint8_t>& png) {
    std::vector<std::string> types;
    // Skips the 8-byte PNG signature. Each chunk then takes 12 bytes besides its data: length,
    // type and CRC, four bytes each.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t len = be32(png, at);
        EXPECT_LE(at + 12 + len, png.size());
        // The CRC covers the type and the data but not the length, hence the start at 4 and the 4
        // extra bytes.
        uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + at + 4, len + 4));
        EXPECT_EQ(crc, be32(png, at + 8 + len)) << "chunk at " << at;
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    return types;
}

// Repacks the decoder's R, G, B, A bytes as 0xAARRGGBB, the form the writer takes. A failed decode
// gives an empty list.
std::vector<uint32_t> decode(const std::vector<uint8_t>& png, int& w, int& h) {
    uint8_t* rgba = decodeRgba(png.data(), png.size(), &w, &h);
    EXPECT_NE(rgba, nullptr);
    std::vector<uint32_t> px;
    if (!rgba) return px;
    for (int i = 0; i < w * h; ++i)
        px.push_back((uint32_t{rgba[4 * i + 3]} << 24) | (uint32_t{rgba[4 * i]} << 16) |
                     (uint32_t{rgba[4 * i + 1]} << 8) | rgba[4 * i + 2]);
    freeRgba(rgba);
    return px;
}

TEST(PngWriter, RgbaPixelsSurviveTheDecoderAndEveryChunkHasItsCrc) {
    const int w = 37, h = 11;
    std::vector<uint32_t> px;
    uint32_t s = 12345;
    // A fixed seed gives the same noise on every run, with varied alpha too. The unsigned
    // arithmetic wraps by definition.
    for (int i = 0; i < w * h; ++i) px.push_back(s = s * 1103515245u + 12345u);
    std::vector<uint8_t> png = encodePngRgba(w, h, px);
    EXPECT_EQ(chunks(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    int dw, dh;
    EXPECT_EQ(decode(png, dw, dh), px);
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_EQ(encodePngRgba(w, h, px), png);  // the same bytes every time
}

TEST(PngWriter, PalettedImageKeepsItsPaletteAndTransparency) {
    const std::vector<uint32_t> palette = {0x00000000u, 0xFFFFFFFFu, 0x80FF0000u};
    std::vector<uint8_t> idx = {0, 1, 2, 1, 0, 2};
    std::vector<uint8_t> png = encodePngIndexed(3, 2, idx, palette);
    EXPECT_EQ(chunks(png), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    int w, h;
    std::vector<uint32_t> px = decode(png, w, h);
    ASSERT_EQ(px.size(), 6u);
    for (size_t i = 0; i < idx.size(); ++i) EXPECT_EQ(px[i], palette[idx[i]]) << i;

    // A replacement palette recolours it, as the game does for its fonts.
    Arr<int8_t> blue(6);
    const int8_t bytes[6] = {0, 0, 0, 0, 0, -1};
    for (int i = 0; i < 6; ++i) blue.at(i) = bytes[i];
    Image img;
    ASSERT_TRUE(decodeImageBytes(png.data(), static_cast<int32_t>(png.size()), blue, img));
    EXPECT_EQ(img.pixels[1], 0xFF0000FFu);
}

TEST(PngWriter, OpaquePaletteHasNoTransparencyChunk) {
    std::vector<uint8_t> png = encodePngIndexed(1, 1, {0}, {0xFF102030u});
    EXPECT_EQ(chunks(png), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
}

TEST(PngWriter, RefusesMismatchedInput) {
    // In turn: three pixels for a 2 by 2 picture, index 3 with a palette of one colour, and a
    // width of zero.
    EXPECT_THROW(encodePngRgba(2, 2, {1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(encodePngIndexed(1, 1, {3}, {0xFF000000u}), std::invalid_argument);
    EXPECT_THROW(encodePngIndexed(0, 1, {}, {0xFF000000u}), std::invalid_argument);
}

}  // namespace
}  // namespace tn::tools
