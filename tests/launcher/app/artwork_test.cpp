/*
 * Feeds decodeArtwork the real key art and then several kinds of bad input, all from memory. Good
 * data must fill the Artwork with its size and pixels; bad data must be refused.
 */
#include "launcher/app/artwork.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tn {
namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A PNG signature and header chunk only: enough for the size check.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The lengths are passed explicitly because these literals contain NUL bytes, which would
    // otherwise end them early.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG numbers are big-endian: 9000 becomes 00 00 23 28.
    for (uint32_t v : {width, height})
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>(v >> s);
    b += std::string("\x08\x06\0\0\0", 5);
    b += std::string(4, '\0');  // CRC, not checked
    return bytesOf(b);
}

TEST(Artwork, TheShippedKeyArtDecodes) {
    std::vector<uint8_t> png = bytesOf(test::readBytes(TN_KEY_ART_PATH));
    ASSERT_FALSE(png.empty());
    // Offset 25 is 8 signature bytes, 8 of chunk length and type, 8 of width and height, and 1 of
    // bit depth.
    EXPECT_EQ(png[25], 6);  // colour type: RGBA
    Artwork art;
    ASSERT_TRUE(decodeArtwork(png.data(), png.size(), art));
    EXPECT_EQ(art.width, 1400);
    EXPECT_EQ(art.height, 1044);
    ASSERT_TRUE(art.present());
    for (uint32_t p : art.pixels) ASSERT_EQ(p >> 24, 0u);  // alpha dropped
}

TEST(Artwork, RefusesBadData) {
    Artwork art;
    std::vector<uint8_t> junk = bytesOf("not a picture");
    EXPECT_FALSE(decodeArtwork(junk.data(), junk.size(), art));
    EXPECT_FALSE(art.present());
    EXPECT_FALSE(decodeArtwork(junk.data(), 0, art));
    EXPECT_FALSE(decodeArtwork(nullptr, 10, art));
    // One more than a signed 32-bit int can hold; the buffer has just 13 bytes, so the size must
    // be refused before any reading.
    EXPECT_FALSE(decodeArtwork(junk.data(), 2147483648ull, art));
    for (auto [w, h] : {std::pair{9000u, 10u}, std::pair{10u, 8193u}}) {
        std::vector<uint8_t> big = pngHeader(w, h);
        EXPECT_FALSE(decodeArtwork(big.data(), big.size(), art)) << w << "x" << h;
    }
}

}  // namespace
}  // namespace tn
