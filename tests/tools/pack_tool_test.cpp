/*
 * Tests the pack tool through its command entry point and its library functions: telling entry
 * kinds apart, listing, extracting, rebuilding and reporting errors. The round trips go from a
 * pack to a folder of files and back, and require the rebuilt pack to equal the source byte for
 * byte. Demo packs serve for real content, and small packs made in temporary folders cover the
 * unusual cases.
 */
#include "tools/pack_tool/pack_tool.h"

#include <gtest/gtest.h>

#include "runtime/file_io.h"
#include "support/temp_dir.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::tools {
namespace {

const std::string kDemo = TN_DEMO_DATA_DIR;

std::string kindOf(const std::string& s) {
    return entryKind(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(s.size()));
}

TEST(PackTool, TellsEntryKindsApart) {
    // Lengths are given explicitly because the samples contain zero bytes, which would end a plain
    // literal. The literals are split before the letter a since "\x01a" would read as a single
    // escape. A text entry is a two-byte count, then a two-byte length and the bytes of each
    // string, with nothing left over: the first such sample uses 2 + 2 + 1 + 2 = 7 bytes.
    const struct {
        std::string bytes, kind;
    } cases[] = {
        {std::string("\x89PNG\r\n\x1a\n....", 12), "png"},
        {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), "wav"},
        {std::string("RIFF\x10\0\0\0AVI ", 12), "data"},
        {std::string("MThd\0\0\0\x06", 8), "midi"},
        {std::string("\0\x02\0\x01"
                     "a\0\0",
                     7),
         "text"},  // two strings, the second empty
        {std::string("\0\x02\0\x01"
                     "a\0",
                     6),
         "data"},  // the second length is cut short
        {std::string("\0\x01\0\x02"
                     "ab!",
                     7),
         "data"},  // a byte left over
        {std::string("\0\0", 2), "data"},
        {"", "data"},
    };
    for (const auto& c : cases) EXPECT_EQ(kindOf(c.bytes), c.kind) << c.kind;
}

TEST(PackTool, ListsOneLinePerEntryWithItsIdentifierTypeSizeAndKind) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_EQ(runPackTool({"list", kDemo + "/RP2"}, out, error), 0) << error;
    PackFile f;
    ASSERT_TRUE(readPackFile(kDemo + "/RP2", f, error));
    ASSERT_EQ(out.size(), static_cast<size_t>(f.pack.count()));
    EXPECT_NE(out[43].find("2091"), std::string::npos);  // index 43 is sound 0
    EXPECT_NE(out[43].find("type   1"), std::string::npos);
    EXPECT_NE(out[43].find("wav"), std::string::npos);
    // Lines follow the pack's index order, and pack 2 starts at 2048: index 50 is the text table
    // 2098 and index 37 the picture 2085.
    EXPECT_NE(out[50].find("text"), std::string::npos);
    EXPECT_NE(out[37].find("png"), std::string::npos);
}

TEST(PackTool, ExtractThenBuildGivesTheSamePackByteForByte) {
    test::TempDir dir;
    for (int n = 1; n <= 3; ++n) {
        // The unpacked files go under x, apart from the rebuilt packs. The folder x does not exist
        // yet, so extracting has to create both levels.
        std::string pack = kDemo + "/RP" + std::to_string(n), folder = dir.file("x/RP" + std::to_string(n));
        std::string rebuilt = dir.file("RP" + std::to_string(n));
        std::vector<std::string> out;
        std::string error;
        ASSERT_EQ(runPackTool({"extract", pack, folder}, out, error), 0) << error;
        ASSERT_EQ(runPackTool({"build", folder, rebuilt}, out, error), 0) << error;
        std::vector<uint8_t> a, b;
        ASSERT_TRUE(readWholeFile(pack, a));
        ASSERT_TRUE(readWholeFile(rebuilt, b));
        EXPECT_TRUE(a == b) << "RP" << n;
    }
    // The extension of an extracted file follows from its kind.
    EXPECT_TRUE(pathExists(dir.file("x/RP2/2085.png")));
    EXPECT_TRUE(pathExists(dir.file("x/RP2/2094.mid")));
}

TEST(PackTool, KeepsWideSizesAndUnusedFlagBitsOfSmallPacks) {
    test::TempDir dir;
    PackWriter w;
    w.add({1, 2, 3}, 9);
    w.add({}, 200);
    // Entries this small do not need wide sizes, so the rebuilt pack can match only if extraction
    // records the choice.
    w.forceWideSizes(true);
    std::vector<uint8_t> original = w.build();
    original[0] |= 0x40;  // a bit the game ignores
    ASSERT_TRUE(writeFileAtomically(dir.file("RP1"), original.data(), original.size()));
    std::vector<std::string> out;
    std::string error;
    ASSERT_EQ(runPackTool({"extract", dir.file("RP1"), dir.file("x")}, out, error), 0) << error;
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(buildPack(dir.file("x"), rebuilt, error)) << error;
    EXPECT_TRUE(rebuilt == original);
}

// Failed work returns 1 and an unknown command returns 2. The steps build on each other: the
// folder must still lack pack.index for the first build, and the index written afterwards names a
// file that is absent.
TEST(PackTool, ReportsFailuresWithThePathConcerned) {
    test::TempDir dir;
    std::vector<std::string> out;
    std::string error;
    EXPECT_EQ(runPackTool({"list", dir.file("missing")}, out, error), 1);
    EXPECT_NE(error.find("missing"), std::string::npos);
    test::writeBytes(dir.file("RP1"), std::string("\0\0\x01", 3));
    EXPECT_EQ(runPackTool({"list", dir.file("RP1")}, out, error), 1);
    EXPECT_NE(error.find("not a valid resource pack"), std::string::npos);
    EXPECT_EQ(runPackTool({"build", dir.path(), dir.file("out")}, out, error), 1);
    EXPECT_NE(error.find("pack.index"), std::string::npos);
    test::writeBytes(dir.file("pack.index"), "flags 0\n0 absent.bin\n");
    EXPECT_EQ(runPackTool({"build", dir.path(), dir.file("out")}, out, error), 1);
    EXPECT_NE(error.find("absent.bin"), std::string::npos);
    EXPECT_EQ(runPackTool({"frobnicate"}, out, error), 2);
    EXPECT_NE(error.find("usage"), std::string::npos);
}

}  // namespace
}  // namespace tn::tools
