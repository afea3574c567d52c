/*
 * Runs the cleanup that follows an update on real folders in a temporary directory and checks what
 * survives. A test plants files and, where the case needs it, a list in update-moved.txt, calls
 * cleanupOldFiles on the folder and looks at what is left. The list decides which .old files go;
 * the update folder goes with or without one. InstallList, which keeps that list, is tested here
 * for its round trip through the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/update/file_moves.h"
#include "launcher/update/install_list.h"
#include "make_link.h"
#include "launcher/update/release_check.h"
#include "launcher/update/staged_install.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using tn::test::pathOf;
using tn::test::writeBytes;

namespace {

TEST(CleanupOldFiles, DeletesOnlyWhatTheUpdateMovedAside) {
    tn::test::TempDir tmp;
    const std::string inst = tmp.path();
    fs::create_directories(pathOf(inst + "/bin"));
    fs::create_directories(pathOf(inst + "/update/staged"));
    fs::create_directories(pathOf(inst + "/saves.old"));
    writeBytes(inst + "/Tinhollow.exe.old", "previous launcher");
    writeBytes(inst + "/bin/tinhollow_port.exe.old", "previous game");
    writeBytes(inst + "/notes.old", "the user's");
    writeBytes(inst + "/bin/backup.OLD", "the user's too");
    writeBytes(inst + "/update/staged/x", "left over");
    writeBytes(tmp.file("../outside.old"), "outside");
    // Seven lines, each a case of its own: two real leftovers, one ended by CRLF and one by LF, a
    // path that climbs out of the folder, an absolute path, a name without the .old ending, a
    // folder and a file that does not exist. Only the first two lead to a deletion.
    writeBytes(inst + "/update-moved.txt",
               "Tinhollow.exe.old\r\nbin/tinhollow_port.exe.old\n../outside.old\n/etc/passwd.old\nlauncher.cfg\n"
               "saves.old\nmissing.old\n");

    tn::cleanupOldFiles(inst);

    EXPECT_FALSE(fs::exists(pathOf(inst + "/Tinhollow.exe.old")));
    EXPECT_FALSE(fs::exists(pathOf(inst + "/bin/tinhollow_port.exe.old")));
    // The ending alone is not enough: this file and backup.OLD are not in the list, so they stay.
    EXPECT_TRUE(fs::exists(pathOf(inst + "/notes.old")));
    EXPECT_TRUE(fs::exists(pathOf(inst + "/bin/backup.OLD")));
    // Listed, but a folder: only files are deleted by way of the list.
    EXPECT_TRUE(fs::exists(pathOf(inst + "/saves.old")));
    EXPECT_TRUE(fs::exists(pathOf(tmp.file("../outside.old"))));
    EXPECT_FALSE(fs::exists(pathOf(inst + "/update")));
    // The list is gone after one run, even though several of its lines were refused or named
    // nothing.
    EXPECT_FALSE(fs::exists(pathOf(inst + "/update-moved.txt")));
    // This file lies beside the temporary folder, not in it, so it has to be removed by hand.
    fs::remove(pathOf(tmp.file("../outside.old")));
}

TEST(CleanupOldFiles, WithoutAListOnlyTheUpdateFolderGoes) {
    tn::test::TempDir tmp;
    fs::create_directories(pathOf(tmp.file("update/staged/bin")));
    writeBytes(tmp.file("Tinhollow.exe.old"), "kept: nobody recorded it");
    tn::cleanupOldFiles(tmp.path());
    EXPECT_TRUE(fs::exists(pathOf(tmp.file("Tinhollow.exe.old"))));
    EXPECT_FALSE(fs::exists(pathOf(tmp.file("update"))));
    tn::cleanupOldFiles(tmp.file("no-such-folder"));  // nothing there: nothing happens
}

TEST(InstallList, KeepsEntriesOnceAndForgetsOnRequest) {
    tn::test::TempDir tmp;
    tn::InstallList list(pathOf(tmp.path()));
    ASSERT_TRUE(list.record(pathOf(tmp.path()) / "bin" / "a.exe"));
    // Recording the same file again succeeds but adds no second entry.
    ASSERT_TRUE(list.record(pathOf(tmp.path()) / "bin" / "a.exe"));
    ASSERT_TRUE(list.record(pathOf(tmp.path()) / "b.txt"));
    // A second object reads the list without a save() on the first, so record() itself must have
    // written it to disk.
    tn::InstallList again(pathOf(tmp.path()));
    again.load();
    // Entries are relative to the install folder, use forward slashes and carry the .old ending:
    // bin/a.exe is kept as "bin/a.exe.old".
    EXPECT_EQ(again.entries(), (std::vector<std::string>{"bin/a.exe.old", "b.txt.old"}));
    again.forget(pathOf(tmp.path()) / "bin" / "a.exe");
    again.forget(pathOf(tmp.path()) / "b.txt");
    // Saving an empty list leaves no file behind, not an empty one.
    ASSERT_TRUE(again.save());
    EXPECT_FALSE(fs::exists(pathOf(tmp.file("update-moved.txt"))));
}

// A link named "update" (or one inside it) is removed as a link: what it
// points to stays. Windows' junctions and symbolic links are reparse points,
// which MinGW's remove_all would enter.
TEST(CleanupOldFiles, NeverFollowsLinks) {
    tn::test::TempDir tmp;
    const std::string inst = tmp.file("install");
    const std::string precious = tmp.file("precious");
    fs::create_directories(pathOf(inst));
    fs::create_directories(pathOf(precious + "/deep"));
    writeBytes(precious + "/saves.bin", "the user's saves");
    writeBytes(precious + "/deep/more.bin", "more");
    std::string why;
    if (!tn::test::makeFolderLink(precious, inst + "/update", why)) GTEST_SKIP() << "no links here: " << why;

    tn::cleanupOldFiles(inst);
    EXPECT_EQ(tn::test::readBytes(precious + "/saves.bin"), "the user's saves");
    EXPECT_EQ(tn::test::readBytes(precious + "/deep/more.bin"), "more");
    // Removed as a link (Wine can show a Unix link but not remove it).
    EXPECT_TRUE(!fs::exists(fs::symlink_status(pathOf(inst + "/update"))) ||
                tn::isLinkOrReparsePoint(inst + "/update"));

    // This time the update folder is real and the link sits deeper, so the recursive delete meets
    // it on its way down.
    fs::create_directories(pathOf(inst + "/update/staged"));
    ASSERT_TRUE(tn::test::makeFolderLink(precious, inst + "/update/staged/bin", why)) << why;
    tn::cleanupOldFiles(inst);
    EXPECT_EQ(tn::test::readBytes(precious + "/saves.bin"), "the user's saves");
    // symlink_status describes the link itself; exists() on the bare path would follow it and
    // report on the target.
    EXPECT_TRUE(!fs::exists(fs::symlink_status(pathOf(inst + "/update/staged/bin"))) ||
                tn::isLinkOrReparsePoint(inst + "/update/staged/bin"));
}

}  // namespace
