/*
 * Runs the install on jars built on the spot and judges it by its error text, the files left on
 * disk and dataReady. The fixture keeps the jar, the target folder and the error string for a
 * whole test, so one test can install several times and see what an earlier call left behind.
 */
#include "launcher/install/game_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/install/utf8_path.h"
#include "support/temp_dir.h"
#include "tools/zip_writer/zip_writer.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

struct GameFilesTest : ::testing::Test {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    test::TempDir tmp;
    std::string jar = tmp.file("My Games/game.jar");
    std::string data = tmp.file("install/data");
    std::string error;

    // Each pack contains its own name ("pack RP2"), so a test can tell which entry a file came
    // from. The ASSERT leaves only this helper; the calling test goes on.
    void writeJar(const std::vector<std::string>& names) {
        fs::create_directories(fsPath(tmp.file("My Games")));
        tools::ZipWriter w;
        w.add("META-INF/MANIFEST.MF", std::string("Manifest-Version: 1.0\n"));
        for (const std::string& n : names) w.add(n, "pack " + n);
        w.add("a.class", std::string(40, 'c'));
        ASSERT_TRUE(w.write(jar));
    }
};

TEST_F(GameFilesTest, InstallsTwiceAndIsReady) {
    writeJar({"RP1", "RP2", "RP3"});
    EXPECT_FALSE(dataReady(data));
    ASSERT_TRUE(installGameFiles(jar, data, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(dataReady(data));
    EXPECT_EQ(test::readBytes(data + "/RP2"), "pack RP2");
    EXPECT_TRUE(fs::exists(fsPath(data + "/META-INF/MANIFEST.MF")));  // every entry is unpacked
    ASSERT_TRUE(installGameFiles(jar, data, error)) << error;
    EXPECT_TRUE(dataReady(data));
}

TEST_F(GameFilesTest, Failures) {
    EXPECT_FALSE(installGameFiles(jar, data, error));
    EXPECT_EQ(error, jar + " is not a file");
    fs::create_directories(fsPath(jar));  // a folder is not a file either
    EXPECT_FALSE(installGameFiles(jar, data, error));
    EXPECT_EQ(error, jar + " is not a file");
    // The empty folder has to go before writeJar can create a file of that name.
    fs::remove(fsPath(jar));

    // Packs only inside a sub-folder, or missing: everything is unpacked, then refused.
    writeJar({"RP1", "RP2", "nested/RP3"});
    EXPECT_FALSE(installGameFiles(jar, data, error));
    EXPECT_EQ(error, "that .jar isn't Plover: Tinhollow -- RP1/RP2/RP3 are missing after unpacking");
    EXPECT_TRUE(fs::exists(fsPath(data + "/nested/RP3")));
    EXPECT_TRUE(fs::exists(fsPath(data + "/a.class")));

    test::writeBytes(jar, "this is not a zip file at all");
    EXPECT_FALSE(installGameFiles(jar, data, error));
    EXPECT_EQ(error, "could not unpack " + jar + ": not a zip archive (no end-of-central-directory record)");

    writeJar({"RP1", "RP2", "RP3"});
    // A file can't have a folder below it, so creating "blocked/data" fails. The text after the
    // prefix comes from the system, so it is only required not to be empty.
    test::writeBytes(tmp.file("blocked"), "x");
    EXPECT_FALSE(installGameFiles(jar, tmp.file("blocked/data"), error));
    EXPECT_EQ(error.rfind("could not create " + tmp.file("blocked/data") + ": ", 0), 0u) << error;
    EXPECT_GT(error.size(), ("could not create " + tmp.file("blocked/data") + ": ").size());
}

TEST_F(GameFilesTest, FailedInstallKeepsAnEarlierGoodOne) {
    writeJar({"RP1", "RP2", "RP3"});
    ASSERT_TRUE(installGameFiles(jar, data, error)) << error;
    test::writeBytes(jar, "damaged");
    EXPECT_FALSE(installGameFiles(jar, data, error));
    EXPECT_TRUE(dataReady(data));
}

TEST(DataReady, NeedsThreeRegularFilesInAFolder) {
    test::TempDir tmp;
    std::string d = tmp.path();
    EXPECT_FALSE(dataReady(""));
    EXPECT_FALSE(dataReady(d + "/missing"));
    test::writeBytes(d + "/RP1", "1");
    test::writeBytes(d + "/RP2", "2");
    EXPECT_FALSE(dataReady(d));
    // A folder named RP3 doesn't count as a pack, so the answer stays false until a regular file
    // replaces it.
    fs::create_directories(fsPath(d + "/RP3"));
    EXPECT_FALSE(dataReady(d));
    fs::remove(fsPath(d + "/RP3"));
    test::writeBytes(d + "/RP3", "3");
    EXPECT_TRUE(dataReady(d));
    EXPECT_FALSE(dataReady(d + "/RP1"));  // a file is not a folder
}

}  // namespace
}  // namespace tn
