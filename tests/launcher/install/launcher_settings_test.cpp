/*
 * Covers the way of the settings between launcher.cfg and the launcher: reading and rewriting the
 * file, turning the stored data value into a folder, and turning a chosen folder back into a
 * stored value. The last two are counterparts: a folder inside the launcher's own is stored
 * relative and is joined to the launcher's folder again when resolved. Backslashes become slashes
 * only on the way into the file, and resolving turns them back.
 */
#include "launcher/install/launcher_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/install/utf8_path.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// The settings start with values that no case expects together, so a key that is absent from the
// text shows whether readSettings resets its field: empty text must give "" and false, not "stale"
// and true.
LauncherSettings parse(const std::string& text) {
    test::TempDir tmp;
    test::writeBytes(tmp.file("launcher.cfg"), text);
    LauncherSettings s;
    s.gameData = "stale";
    s.windowed = true;
    EXPECT_TRUE(readSettings(tmp.file("launcher.cfg"), s));
    return s;
}

TEST(LauncherSettingsRead, Lines) {
    struct Case {
        const char* text;
        const char* gameData;
        bool windowed;
    };
    // The rules behind the cases: a line splits at its first '=', so "C:/Games/a=b" stays whole;
    // blanks around key and value go, and so does a carriage return; keys are matched with their
    // case, so "GameData" is ignored; only "1" and "true" in lower case switch windowed on; of
    // repeated keys the last one wins.
    const Case cases[] = {
        {"", "", false},
        {"gameData=data\nwindowed=1\n", "data", true},
        {"gameData=data\r\nwindowed=1\r\n", "data", true},
        {"  windowed  =  true  \n", "", true},
        {"\twindowed=\ttrue\r", "", true},
        {"windowed=True\n", "", false},
        {"windowed=yes\n", "", false},
        {"windowed=\n", "", false},
        {"windowed=1\nwindowed=0", "", false},
        {"gameData=C:/Games/a=b\n", "C:/Games/a=b", false},
        {"gameData = D:\\My Games\\data \n", "D:\\My Games\\data", false},
        {"   # gameData=commented\nno equals sign here\n=orphan value\n", "", false},
        {"GameData=x\nwindowed =1\nextra=keys\n", "", true},
        {"gameData=first\ngameData=last", "last", false},
    };
    for (const Case& c : cases) {
        LauncherSettings s = parse(c.text);
        EXPECT_EQ(s.gameData, c.gameData) << c.text;
        EXPECT_EQ(s.windowed, c.windowed) << c.text;
    }
}

TEST(LauncherSettingsRead, MissingFileGivesDefaults) {
    test::TempDir tmp;
    LauncherSettings s{"x", true};
    EXPECT_FALSE(readSettings(tmp.file("absent.cfg"), s));
    EXPECT_EQ(s.gameData, "");
    EXPECT_FALSE(s.windowed);
}

TEST(LauncherSettingsWrite, ExactFormatAndHandEditsDropped) {
    test::TempDir tmp;
    std::string path = tmp.file("launcher.cfg");
    // Neither the unknown key nor the comment may come through the rewrite; the comparison below
    // is with the whole file, so a leftover line would fail it.
    test::writeBytes(path, "extra=1\n# mine\ngameData=old\n");
    LauncherSettings s{"C:\\Games\\Tin hollow\\data", true};
    ASSERT_TRUE(writeSettings(path, s));
    EXPECT_EQ(test::readBytes(path),
              "# Plover: Tinhollow Remastered launcher settings.\r\n"
              "# Rewritten by the launcher; hand-edits to known keys are kept.\r\n"
              "gameData=C:/Games/Tin hollow/data\r\n"
              "windowed=1\r\n");
    EXPECT_EQ(s.gameData, "C:\\Games\\Tin hollow\\data");  // only the file has forward slashes
    // The text goes to a ".tmp" file beside the target first, and none may remain after a
    // successful write.
    EXPECT_FALSE(fs::exists(fsPath(path + ".tmp")));

    LauncherSettings back;
    ASSERT_TRUE(readSettings(path, back));
    EXPECT_EQ(back.gameData, "C:/Games/Tin hollow/data");
    EXPECT_TRUE(back.windowed);
    ASSERT_TRUE(writeSettings(path, LauncherSettings{"data", false}));
    EXPECT_NE(test::readBytes(path).find("gameData=data\r\nwindowed=0\r\n"), std::string::npos);
}

TEST(LauncherSettingsWrite, FailedWriteKeepsTheOldFile) {
    test::TempDir tmp;
    std::string path = tmp.file("launcher.cfg");
    test::writeBytes(path, "gameData=data\r\nwindowed=1\r\n");
    // The temporary file can't be created: a folder is in its place.
    fs::create_directories(fsPath(path + ".tmp"));
    // The old file must still hold its two lines, which shows that it isn't touched before the
    // temporary file exists.
    EXPECT_FALSE(writeSettings(path, LauncherSettings{"elsewhere", false}));
    EXPECT_EQ(test::readBytes(path), "gameData=data\r\nwindowed=1\r\n");
    EXPECT_FALSE(writeSettings(tmp.file("no/such/folder/launcher.cfg"), LauncherSettings{}));
}

TEST(ResolveDataFolder, WindowsRules) {
    struct Case {
        const char* launcher;
        const char* value;
        const char* folder;
    };
    // A value that starts with one slash keeps only the root of the launcher's folder: the drive
    // "C:", or server and share for "\\nas\games\Tinhollow", which gives "\\nas\games\data". A
    // drive without a slash, as in "C:data", counts as relative when it is the launcher's drive
    // and is left as it is when it is another. An empty value stays empty and doesn't become the
    // launcher's folder.
    const Case cases[] = {
        {"C:\\Games\\Tinhollow", "", ""},
        {"C:\\Games\\Tinhollow", "data", "C:\\Games\\Tinhollow\\data"},
        {"C:\\Games\\Tinhollow\\", "data", "C:\\Games\\Tinhollow\\data"},
        {"C:\\Games\\Tinhollow", "sub/data/", "C:\\Games\\Tinhollow\\sub\\data\\"},
        {"C:\\Games\\Tinhollow", "D:/Other Place/data", "D:\\Other Place\\data"},
        {"C:\\Games\\Tinhollow", "d:\\x", "d:\\x"},
        {"C:\\Games\\Tinhollow", "/rooted/data", "C:\\rooted\\data"},
        {"C:\\Games\\Tinhollow", "\\rooted", "C:\\rooted"},
        {"C:\\Games\\Tinhollow", "//server/share/data", "\\\\server\\share\\data"},
        {"C:\\Games\\Tinhollow", "\\\\?\\C:\\long\\data", "\\\\?\\C:\\long\\data"},
        {"\\\\nas\\games\\Tinhollow", "/data", "\\\\nas\\games\\data"},
        {"\\\\nas\\games\\Tinhollow", "data", "\\\\nas\\games\\Tinhollow\\data"},
        {"C:\\Games\\Tinhollow", "C:data", "C:\\Games\\Tinhollow\\data"},
        {"C:\\Games\\Tinhollow", "E:data", "E:data"},
        {"", "data", "data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveDataFolder(c.launcher, c.value), c.folder) << c.launcher << " + " << c.value;
}

TEST(StoredDataValue, RelativeInsideAbsoluteOutside) {
    test::TempDir tmp;
    std::string launcher = tmp.file("install");
    fs::create_directories(fsPath(launcher + "/data"));
    EXPECT_EQ(storedDataValue(launcher, ""), "");
    EXPECT_EQ(storedDataValue(launcher, launcher + "/data"), "data");
    // Not yet existing parts are normalised lexically.
    EXPECT_EQ(storedDataValue(launcher, launcher + "/new/../data"), "data");
    // Compared as paths, because path equality goes by elements and so accepts either separator on
    // Windows.
    EXPECT_EQ(fsPath(storedDataValue(launcher, launcher + "/later/data")), fs::path("later") / "data");
    std::string outside = tmp.file("elsewhere/data");
    EXPECT_EQ(storedDataValue(launcher, outside), outside);
    // "installed-too" begins with the letters of "install" but is its neighbour, so the test for
    // "inside" has to compare whole path elements and not text prefixes.
    EXPECT_EQ(storedDataValue(launcher, tmp.file("installed-too")), tmp.file("installed-too"));

    // An outside folder is stored absolute and written with forward slashes.
    LauncherSettings s{storedDataValue(launcher, outside), false};
    ASSERT_TRUE(writeSettings(launcher + "/launcher.cfg", s));
    std::string forward = outside;
    for (char& ch : forward)
        if (ch == '\\') ch = '/';
    EXPECT_NE(test::readBytes(launcher + "/launcher.cfg").find("gameData=" + forward + "\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tn
