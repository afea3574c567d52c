// PNG palette patching, the palette hash and decoding to 0xAARRGGBB pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/image_decoder.h"
#include "runtime/png_palette.h"
#include "tools/png_writer/png_writer.h"

namespace tn {
namespace {

using tools::encodePngIndexed;
using tools::encodePngRgba;
using tools::pngChunk;
using tools::pngSignature;

// Lets palettes be written as 0 to 255: each value keeps its low eight bits, so 255 is stored as
// -1.
Arr<int8_t> bytesOf(std::initializer_list<int> values) {
    Arr<int8_t> a(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (int v : values) a.raw()[i++] = static_cast<int8_t>(v);
    return a;
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

bool decode(const std::vector<uint8_t>& png, const Arr<int8_t>& palette, Image& out) {
    return decodeImageBytes(png.data(), static_cast<int32_t>(png.size()), palette, out);
}

TEST(PaletteHash, IsFnv1aOverUnsignedBytes) {
    // With no input the hash is the FNV-1a starting value, and a null pointer is accepted when the
    // length is 0.
    EXPECT_EQ(paletteHash(nullptr, 0), 0x811C9DC5u);
    const int8_t a[] = {'a'};
    EXPECT_EQ(paletteHash(a, 1), 0xE40C292Cu);
    // The byte must enter the hash as 0xFF. Sign extension to 0xFFFFFFFF would disturb the upper
    // bits too.
    const int8_t ff[] = {-1};
    EXPECT_EQ(paletteHash(ff, 1), 0x7A0B824Eu);
}

// Four palette colours, pixels 0 1 2 3 in one row.
std::vector<uint8_t> fourColours() {
    return encodePngIndexed(4, 1, {0, 1, 2, 3}, {0xFF0A141E, 0xFF28323C, 0xFF46505A, 0xFF646E78});
}

TEST(DecodeImage, ConvertsRgbaToArgb) {
    // PNG stores red, green, blue, alpha in that order. The third pixel also shows that colour
    // survives under alpha 0, so nothing is premultiplied.
    const std::vector<uint32_t> pixels = {0xFF102030, 0x80FF0000, 0x00FFFFFF, 0xFF000001, 0x7F00FF00, 0xFFFFFFFF};
    Image img;
    ASSERT_TRUE(decode(encodePngRgba(3, 2, pixels), Arr<int8_t>(), img));
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.pixels, pixels);
}

TEST(DecodeImage, ShortPaletteReplacesOnlyTheFirstColours) {
    Image img;
    // Six bytes are two RGB triples: colours 0 and 1 become red and green, and 2 and 3 keep the
    // values from the PNG.
    ASSERT_TRUE(decode(fourColours(), bytesOf({255, 0, 0, 0, 255, 0}), img));
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF46505A, 0xFF646E78}));
}

TEST(DecodeImage, PaletteKeepsTransparency) {
    Image img;
    const auto png = encodePngIndexed(2, 1, {0, 1}, {0x00010203, 0xFF040506});
    // The palette holds RGB only. Alpha still comes from the PNG, so colour 0 turns into 9, 9, 9
    // and stays fully transparent.
    ASSERT_TRUE(decode(png, bytesOf({9, 9, 9, 7, 7, 7}), img));
    EXPECT_EQ(img.pixels, (std::vector<uint32_t>{0x00090909, 0xFF070707}));
}

TEST(DecodeImage, NoPaletteChunkDecodesUnchanged) {
    const std::vector<uint32_t> pixels = {0xFF123456, 0xFF654321};
    Image img;
    // An RGBA image has no palette to patch; that is not an error, and the palette passed in has
    // no effect.
    ASSERT_TRUE(decode(encodePngRgba(2, 1, pixels), bytesOf({1, 2, 3, 4, 5, 6}), img));
    EXPECT_EQ(img.pixels, pixels);
}

TEST(DecodeImage, NeverModifiesTheSourceBytes) {
    const auto png = fourColours();
    const auto before = png;
    Image img;
    ASSERT_TRUE(decode(png, bytesOf({1, 2, 3}), img));
    EXPECT_EQ(png, before);
}

TEST(DecodeImage, EveryTruncationFailsCleanly) {
    const auto png = fourColours();
    // Five colours for a four-colour image, so the patch has more to write than the image defines
    // at each cut length.
    const Arr<int8_t> palette = bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    for (size_t n = 0; n < png.size(); ++n) {
        std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(n));
        Image img;
        // stb accepts a file that lacks only its IEND chunk; nothing shorter.
        const bool ok = decode(cut, palette, img);
        // An IEND chunk is 12 bytes: length, type and CRC, without data. If n + 12 is below the
        // full size, something before it is missing too.
        if (n + 12 < png.size()) {
            EXPECT_FALSE(ok) << n;
        }
        if (!ok) {
            // A failed decode must not leave a width behind in the output image.
            EXPECT_EQ(img.width, 0) << n;
        }
    }
}

TEST(DecodeImage, RefusesAbsurdSizesWithoutAllocating) {
    for (uint32_t side : {8192u, 100000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::vector<uint8_t> ihdr = {0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0};
        // Writes the side big-endian into both width and height: 8192 is 0x2000, giving the bytes
        // 0, 0, 32, 0.
        for (int i = 0; i < 4; ++i) ihdr[i] = ihdr[4 + i] = static_cast<uint8_t>(side >> (24 - 8 * i));
        std::vector<uint8_t> png = pngSignature();
        append(png, pngChunk("IHDR", ihdr));
        append(png, pngChunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
        append(png, pngChunk("IEND", {}));
        Image img;
        EXPECT_FALSE(decode(png, Arr<int8_t>(), img)) << side;
    }
}

TEST(DecodeImage, ShortEntriesFail) {
    // One byte short of the eight-byte PNG signature.
    const uint8_t seven[7] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A};
    Image img;
    EXPECT_FALSE(decodeImageBytes(seven, 7, Arr<int8_t>(), img));
    EXPECT_FALSE(decodeImageBytes(nullptr, 0, Arr<int8_t>(), img));
}

// Patch walk on hand-made chunk sequences.
std::vector<uint8_t> chunks(std::initializer_list<std::vector<uint8_t>> parts) {
    // Only the signature is added, so a test decides which chunks exist and may pass raw bytes
    // that are not a complete chunk.
    std::vector<uint8_t> out = pngSignature();
    for (const auto& p : parts) append(out, p);
    return out;
}

TEST(PatchPalette, LongPaletteRunsOverTheCrcUpToTheEnd) {
    auto buf = chunks({pngChunk("PLTE", {0, 0, 0})});  // 8 + 12 + 3 = 23 bytes
    std::vector<int8_t> pal(40, 7);
    // Copying starts at offset 16, after the signature, length and type. It ignores the chunk
    // length of 3 and is limited by the buffer: 23 - 16 = 7 bytes, three of colour and four of
    // CRC.
    ASSERT_TRUE(patchPngPalette(buf.data(), buf.size(), pal.data(), 40));
    for (size_t i = 16; i < buf.size(); ++i) EXPECT_EQ(buf[i], 7) << i;
    EXPECT_EQ(buf[15], 'E');
}

TEST(PatchPalette, StopsAtIendAndSkipsOtherChunks) {
    const int8_t pal[] = {1, 2, 3};
    auto after =
        chunks({pngChunk("IHDR", std::vector<uint8_t>(13)), pngChunk("tEXt", {1, 2}), pngChunk("PLTE", {0, 0, 0})});
    ASSERT_TRUE(patchPngPalette(after.data(), after.size(), pal, 3));
    // The last four bytes are the CRC, so the patched colour is the three bytes before them.
    EXPECT_EQ(std::vector<uint8_t>(after.end() - 7, after.end() - 4), (std::vector<uint8_t>{1, 2, 3}));

    auto ended = chunks({pngChunk("IEND", {}), pngChunk("PLTE", {0, 0, 0})});
    const auto before = ended;
    EXPECT_FALSE(patchPngPalette(ended.data(), ended.size(), pal, 3));
    EXPECT_EQ(ended, before);
}

TEST(PatchPalette, WalkEndsWhenTheNextHeaderDoesNotFit) {
    const int8_t pal[] = {1, 2, 3};
    auto buf = chunks({pngChunk("tEXt", {1, 2}), pngChunk("PLTE", {0, 0, 0})});
    // Cut so that the PLTE type is only partly present: c + L + 20 > size.
    buf.resize(8 + 14 + 7);
    const auto before = buf;
    EXPECT_FALSE(patchPngPalette(buf.data(), buf.size(), pal, 3));
    EXPECT_EQ(buf, before);
    // Under 16 bytes nothing is walked at all.
    auto tiny = chunks({});
    // Growing the eight-byte signature pads it with zeros.
    tiny.resize(15);
    EXPECT_FALSE(patchPngPalette(tiny.data(), tiny.size(), pal, 3));
}

TEST(PatchPalette, HugeChunkLengthsEndTheWalk) {
    const int8_t pal[] = {1, 2, 3};
    // 0xFFFFFFF4 + 12 wraps to 0 in 32 bits, which would walk back to this chunk.
    for (uint32_t length : {0xFFFFFFF4u, 0xFFFFFFFFu, 0x80000000u}) {
        // The first chunk is only a header whose claimed data runs far past the end, so the
        // palette chunk behind it must not be reached or changed.
        auto buf = chunks({{static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                            static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), 't', 'E', 'X', 't'},
                           pngChunk("PLTE", {0, 0, 0})});
        const auto before = buf;
        EXPECT_FALSE(patchPngPalette(buf.data(), buf.size(), pal, 3)) << length;
        EXPECT_EQ(buf, before);
    }
}

}  // namespace
}  // namespace tn
