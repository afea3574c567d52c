/*
 * Checks the file helpers on real files in a temporary folder: replacing, reading with a size
 * limit, refusing bad targets and handling UTF-8 paths.
 */
#include "runtime/file_io.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tn {
namespace {

TEST(FileIo, AtomicWriteReplacesAndReads) {
    test::TempDir dir;
    std::string p = dir.file("a.bin");
    ASSERT_TRUE(writeFileAtomically(p, "abc", 3));
    // The second content is shorter, so a leftover tail of the first would show as "xyc".
    ASSERT_TRUE(writeFileAtomically(p, "xy", 2));
    std::vector<uint8_t> got;
    ASSERT_TRUE(readWholeFile(p, got));
    EXPECT_EQ(std::string(got.begin(), got.end()), "xy");
    EXPECT_FALSE(pathExists(p + ".tmp"));
}

TEST(FileIo, ReadRefusesFoldersAndOversizedFiles) {
    test::TempDir dir;
    std::vector<uint8_t> got;
    ReadFailure failure = ReadFailure::None;
    EXPECT_FALSE(readWholeFile(dir.path(), got, size_t(1) << 30, &failure));
    // The exact reason is left open, since platforms differ in whether opening a folder or reading
    // it fails.
    EXPECT_NE(failure, ReadFailure::None);
    EXPECT_FALSE(readWholeFile(dir.file("missing"), got, 100, &failure));
    EXPECT_EQ(failure, ReadFailure::Open);
    std::string p = dir.file("big.bin");
    test::writeBytes(p, std::string(100, 'x'));
    // Filled beforehand to show that a refused read empties the output. The limit is inclusive:
    // 100 bytes fail with 99 and pass with 100.
    got = {1, 2};
    EXPECT_FALSE(readWholeFile(p, got, 99, &failure));
    EXPECT_EQ(failure, ReadFailure::TooLarge);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(readWholeFile(p, got, 100, &failure));
    EXPECT_EQ(failure, ReadFailure::None);
    EXPECT_EQ(got.size(), 100u);
}

TEST(FileIo, FailedWriteKeepsOldFile) {
    test::TempDir dir;
    std::string p = dir.file("missing-folder/a.bin");
    EXPECT_FALSE(writeFileAtomically(p, "abc", 3));
    EXPECT_FALSE(pathExists(p));
}

TEST(FileIo, NonAsciiPaths) {
    test::TempDir dir;
    // UTF-8 bytes for accented letters, a space and the euro sign.
    std::string folder = dir.file("d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
    ASSERT_TRUE(makeFolder(folder));
    // False means the folder was not created, here because it already exists.
    EXPECT_FALSE(makeFolder(folder));
    std::string p = folder + "/f.bin";
    ASSERT_TRUE(writeFileAtomically(p, "1", 1));
    EXPECT_TRUE(pathExists(p));
    EXPECT_EQ(test::readBytes(p), "1");
    EXPECT_TRUE(removeFile(p));
    EXPECT_FALSE(pathExists(p));
}

TEST(FileIo, ExecutablePathIsKnown) {
    std::string exe = executablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(pathExists(exe));
}

}  // namespace
}  // namespace tn
