// F12's files: the frame at 1x and enlarged by whole pixels, opaque, named so
// that none is ever replaced, in the folder beside the saves.
#include "host/screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/graphics.h"
#include "runtime/image_decoder.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// Width and height differ, so swapped axes would show, and the alpha bytes are a mix of 0x00, 0x80
// and 0xFF, so the files can be opaque only if the writer forces it.
Graphics smallFrame() {
    Graphics g;
    g.width = 3;
    g.height = 2;
    g.pixels = {0x00112233u, 0xFF445566u, 0x80778899u, 0x00000000u, 0x00FFFFFFu, 0x00FF0000u};
    return g;
}

TEST(Screenshots, WritesThePlainAndTheScaledFrameAndNeverReplacesOne) {
    test::TempDir dir;
    const std::string folder = dir.file("shots");
    const Graphics fb = smallFrame();
    const std::vector<std::string> first = writeScreenshots(fb, 3, folder, "2027-01-04 02-00-00");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], folder + "/2027-01-04 02-00-00.png");
    EXPECT_EQ(first[1], folder + "/2027-01-04 02-00-00-x3.png");
    // The same time stamp again: the name is taken, so a counter is added before the extension.
    const std::vector<std::string> again = writeScreenshots(fb, 1, folder, "2027-01-04 02-00-00");
    ASSERT_EQ(again.size(), 1u) << "scale 1 writes the plain file alone";
    EXPECT_EQ(again[0], folder + "/2027-01-04 02-00-00-2.png");

    struct Case {
        std::string path;
        int32_t scale;
    };
    // Both files are decoded again, so the check covers the stored pixels and not just the names.
    for (const Case& c : {Case{first[0], 1}, Case{first[1], 3}}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(readWholeFile(c.path, bytes)) << c.path;
        Image image;
        ASSERT_TRUE(decodeImageBytes(bytes.data(), static_cast<int32_t>(bytes.size()), Arr<int8_t>(), image)) << c.path;
        ASSERT_EQ(image.width, 3 * c.scale);
        ASSERT_EQ(image.height, 2 * c.scale);
        for (int32_t y = 0; y < image.height; ++y) {
            for (int32_t x = 0; x < image.width; ++x) {
                // Dividing by the scale finds the source pixel: at scale 3, x = 7 and y = 5 give
                // column 2 of row 1, index 5. The alpha is forced to 0xFF because the frame's own
                // is not kept.
                const uint32_t want = fb.pixels[(y / c.scale) * 3 + x / c.scale] | 0xFF000000u;
                ASSERT_EQ(image.pixels[y * image.width + x], want) << c.path << " at " << x << "," << y;
            }
        }
    }
}

TEST(Screenshots, AFolderThatCannotBeMadeWritesNothing) {
    test::TempDir dir;
    // A plain file stands where the parent folder would have to be, so making the folder fails,
    // and the result is an empty list rather than an exception.
    ASSERT_TRUE(writeFileAtomically(dir.file("file"), "x", 1));
    EXPECT_TRUE(writeScreenshots(smallFrame(), 2, dir.file("file/shots"), "a").empty());
}

TEST(Screenshots, TheFolderIsBesideTheSaves) {
    // The last part of the path is replaced, with or without a separator after it. The new part is
    // joined with a forward slash even below backslashes, and a bare name stays relative.
    const struct {
        const char* saves;
        const char* folder;
    } cases[] = {
        {"C:/Users/p/AppData/Local/tbx-tn-port/saves", "C:/Users/p/AppData/Local/tbx-tn-port/screenshots"},
        {"D:\\games\\saves\\", "D:\\games/screenshots"},
        {"saves", "screenshots"},
    };
    for (const auto& c : cases) EXPECT_EQ(screenshotFolderFor(c.saves), c.folder) << c.saves;
}

}  // namespace
}  // namespace tn
