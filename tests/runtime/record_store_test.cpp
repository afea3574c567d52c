/*
 * Exercises the saved records through real files: the fixture points the saves folder at a fresh
 * temporary one, the tests write, read and delete records by number, and the results are checked
 * both through readRecord and in the files themselves. A null array stands for a missing record,
 * or for deletion when written, while an empty array is a real record of no bytes. Several tests
 * also count the files in the folder, because a temporary left behind would not show in the
 * record's contents.
 */
#include "runtime/record_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// Bytes above 0x7F turn negative in the signed array, so 0xFF is stored as -1.
Arr<int8_t> bytesOf(const std::string& s) {
    Arr<int8_t> a(static_cast<int32_t>(s.size()));
    for (size_t i = 0; i < s.size(); ++i) a.at(static_cast<int32_t>(i)) = static_cast<int8_t>(s[i]);
    return a;
}

std::string textOf(const Arr<int8_t>& a) { return std::string(reinterpret_cast<const char*>(a.raw()), a.length); }

struct RecordStore : ::testing::Test {
    test::TempDir dir;
    std::string saves;
    // Read while the fixture is constructed, before SetUp replaces the folder, so TearDown can put
    // the old setting back for whatever test runs next.
    std::string previous = savesFolder();

    void SetUp() override {
        saves = dir.file("saves \xC3\xA9t\xC3\xA9");  // non-ASCII on purpose
        ASSERT_TRUE(makeFolder(saves));
        setSavesFolder(saves);
    }
    void TearDown() override { setSavesFolder(previous); }

    std::string rec(int32_t id) const { return recordFileName(saves, id); }
    // Counts folders as well as files, so a stray temporary of either kind changes the result.
    size_t filesInSaves() const {
        size_t n = 0;
        for (auto it = fs::directory_iterator(test::pathOf(saves)); it != fs::directory_iterator(); ++it) ++n;
        return n;
    }
};

TEST_F(RecordStore, FileNames) {
    EXPECT_EQ(recordFileName("S", 3), "S/rec3.bin");
    EXPECT_EQ(recordFileName("S", -9), "S/rec-9.bin");
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(recordFileName("S", -2147483647 - 1), "S/rec-2147483648.bin");
}

TEST_F(RecordStore, WriteReadDelete) {
    Arr<int8_t> missing = readRecord(3);
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.length, 0);

    // The explicit length 3 keeps the zero byte, which would otherwise end the string after two
    // bytes.
    ASSERT_TRUE(writeRecord(-9, bytesOf(std::string("\x01\xFF\x00", 3))));
    EXPECT_EQ(test::readBytes(saves + "/rec-9.bin"), std::string("\x01\xFF\x00", 3));
    Arr<int8_t> back = readRecord(-9);
    ASSERT_EQ(back.length, 3);
    EXPECT_EQ(back.at(1), -1);

    ASSERT_TRUE(writeRecord(-9, bytesOf("longer record")));  // replacing
    EXPECT_EQ(textOf(readRecord(-9)), "longer record");
    EXPECT_EQ(filesInSaves(), 1u);  // no temporary left behind

    ASSERT_TRUE(writeRecord(2, Arr<int8_t>(0)));
    Arr<int8_t> empty = readRecord(2);
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.length, 0);

    EXPECT_TRUE(writeRecord(-9, Arr<int8_t>()));  // null deletes
    EXPECT_FALSE(pathExists(saves + "/rec-9.bin"));
    EXPECT_TRUE(writeRecord(-9, Arr<int8_t>()));  // also when already gone
}

TEST_F(RecordStore, FailedWriteKeepsTheOldRecord) {
    ASSERT_TRUE(writeRecord(1, bytesOf("slot one")));
    // The new bytes cannot be written: their temporary name is taken by a folder.
    ASSERT_TRUE(makeFolder(rec(1) + ".tmp"));
    EXPECT_FALSE(writeRecord(1, bytesOf("replacement")));
    EXPECT_EQ(test::readBytes(rec(1)), "slot one");
}

// A save killed between writing its temporary and replacing the record
// leaves the temporary; the next read of the record removes it, whether the
// record was there before or not, and reads the record as it was.
TEST_F(RecordStore, ReadingRemovesATemporaryLeftByAKilledSave) {
    ASSERT_TRUE(writeRecord(1, bytesOf("slot one")));
    test::writeBytes(temporaryFileFor(rec(1)), "half a rec");
    // Record 2 has only a temporary, as after a first save that was cut off, so it must read as
    // missing and not as "first sav".
    test::writeBytes(temporaryFileFor(rec(2)), "first sav");
    EXPECT_EQ(textOf(readRecord(1)), "slot one");
    EXPECT_TRUE(readRecord(2).isNull());
    EXPECT_EQ(filesInSaves(), 1u);
}

TEST_F(RecordStore, VanishedFolderFails) {
    // This folder is never created, so the write has nowhere to put even its temporary file.
    setSavesFolder(saves + "/gone");
    EXPECT_FALSE(writeRecord(1, bytesOf("x")));
    EXPECT_TRUE(readRecord(1).isNull());
}

TEST_F(RecordStore, ReadOnlyRecordIsLeftAlone) {
    ASSERT_TRUE(writeRecord(1, bytesOf("slot one")));
    fs::permissions(test::pathOf(rec(1)), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The folder has to be read-only too: on POSIX systems replacing a file by rename needs write
    // permission on the folder, not on the file being replaced.
    fs::permissions(test::pathOf(saves), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Administrators write through permissions; then there is nothing to test.
    std::FILE* probe = openFile(rec(1), "ab");
    bool ignored = probe != nullptr;
    if (probe) std::fclose(probe);
    bool result = ignored ? true : writeRecord(1, bytesOf("replacement"));
    // Permissions come back before the skip or any check, so the folder can be emptied again
    // whatever the outcome.
    fs::permissions(test::pathOf(saves), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(test::pathOf(rec(1)), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    if (ignored) GTEST_SKIP() << "this system ignores read-only permissions for this user";
    EXPECT_FALSE(result);
    EXPECT_EQ(test::readBytes(rec(1)), "slot one");
    EXPECT_EQ(filesInSaves(), 1u);
}

}  // namespace
}  // namespace tn
