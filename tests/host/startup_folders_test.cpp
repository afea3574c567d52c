/*
 * Checks how the folders for game data and saves are settled at start-up, without touching the
 * real disk or environment. FakeSystem stands in for both: a test fills its set of existing paths
 * and its variables, passes env() to the code under test, then reads back which paths were probed
 * and which folders were made. searchDataFolder is tried first on its own for its candidates and
 * their order, then as a part of settleFolders, which runs it only while the data folder still has
 * its default value.
 */
#include "host/startup_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tn {
namespace {

// A staged file system and environment; records every probe and folder creation.
struct FakeSystem {
    std::set<std::string> existing;
    std::map<std::string, std::string> variables;
    std::vector<std::string> probed;
    std::vector<std::string> made;

    // The callbacks capture this, so the FakeSystem must outlive the environment it hands out and
    // must not be moved or copied in between; otherwise the records would land in the wrong
    // object.
    StartupEnvironment env() {
        StartupEnvironment e;
        e.exists = [this](const std::string& p) {
            probed.push_back(p);
            return existing.count(p) > 0;
        };
        // An unset variable returns false and leaves value alone, while one set to an empty string
        // returns true. That keeps the two cases apart for the code under test.
        e.getEnvironment = [this](const char* name, std::string& value) {
            auto it = variables.find(name);
            if (it == variables.end()) return false;
            value = it->second;
            return true;
        };
        e.makeFolder = [this](const std::string& p) {
            made.push_back(p);
            return true;
        };
        return e;
    }
};

TEST(StartupFolders, ExeFolder) {
    EXPECT_EQ(exeFolderOf("C:\\Games\\Tin\\bin\\tinhollow_port.exe"), "C:\\Games\\Tin\\bin");
    // The cut is at the last separator of either kind, and the earlier ones stay as they were
    // written.
    EXPECT_EQ(exeFolderOf("C:\\Games/Tin\\x.exe"), "C:\\Games/Tin");
    EXPECT_EQ(exeFolderOf("/opt/tin/x.exe"), "/opt/tin");
    // With no separator the input comes back whole, not empty.
    EXPECT_EQ(exeFolderOf("tinhollow_port.exe"), "tinhollow_port.exe");
    EXPECT_EQ(exeFolderOf("\\x.exe"), "");
}

TEST(StartupFolders, DataFolderSearch) {
    const std::string exe = "C:\\T\\bin";
    struct Case {
        const char* name;
        std::set<std::string> existing;
        std::string found;
    };
    const Case cases[] = {
        {"beside the program", {exe + "/RP1"}, exe},
        {"two levels up, dots kept", {exe + "/../../extracted/RP1"}, exe + "/../../extracted"},
        {"the earlier candidate wins", {exe + "/../data/RP1", exe + "/data/RP1"}, exe + "/data"},
        {"last candidate", {exe + "/../../../tinhollow/extracted/RP1"}, exe + "/../../../tinhollow/extracted"},
        {"only RP1 counts", {exe + "/RP2", exe + "/RP3"}, "."},
        {"nothing anywhere", {}, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem fs;
        fs.existing = c.existing;
        EXPECT_EQ(searchDataFolder(exe, fs.env()), c.found);
    }
    // With nothing existing, no candidate can end the search early, so the log shows the full list
    // in order.
    FakeSystem fs;
    searchDataFolder(exe, fs.env());
    EXPECT_EQ(fs.probed, (std::vector<std::string>{exe + "/RP1", exe + "/data/RP1", exe + "/../data/RP1",
                                                   exe + "/../extracted/RP1", exe + "/../../extracted/RP1",
                                                   exe + "/../../../tinhollow/extracted/RP1"}));
}

TEST(StartupFolders, SettleRunsEachRuleOnlyForItsDefault) {
    const std::string exe = "C:\\T\\bin";
    struct Case {
        const char* name;
        std::string data, saves;
        std::map<std::string, std::string> variables;
        std::string wantData, wantSaves;
        std::vector<std::string> wantMade;
        bool searched;
    };
    // The two escaped bytes are one non-ASCII letter in UTF-8, which has to come through
    // unchanged.
    const std::string local = "C:\\Users\\\xC3\x9C\\AppData\\Local";
    // "." and "saves" are the defaults that mark an option as not given; an empty data folder is
    // not a default and stays empty. Only the per-user folder itself is expected in wantMade, not
    // the saves folder below it.
    const Case cases[] = {
        {"defaults, per-user folder",
         ".",
         "saves",
         {{"LOCALAPPDATA", local}},
         exe,
         local + "/tbx-tn-port/saves",
         {local + "/tbx-tn-port"},
         true},
        {"no LOCALAPPDATA", ".", "saves", {}, exe, exe + "/saves", {}, true},
        {"empty LOCALAPPDATA", ".", "saves", {{"LOCALAPPDATA", ""}}, exe, exe + "/saves", {}, true},
        {"--saves given", ".", "D:\\s", {{"LOCALAPPDATA", local}}, exe, "D:\\s", {}, true},
        {"--data given", "D:\\d", "saves", {}, "D:\\d", exe + "/saves", {}, false},
        {"--data empty", "", "saves", {}, "", exe + "/saves", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem fs;
        // The pack lies beside the program in every case, so a search that runs ends at exe on its
        // first probe.
        fs.existing = {exe + "/RP1"};
        fs.variables = c.variables;
        LaunchOptions o;
        o.dataFolder = c.data;
        o.savesFolder = c.saves;
        settleFolders(o, exe, fs.env());
        EXPECT_EQ(o.dataFolder, c.wantData);
        EXPECT_EQ(o.savesFolder, c.wantSaves);
        EXPECT_EQ(fs.made, c.wantMade);
        EXPECT_EQ(!fs.probed.empty(), c.searched);
    }
}

}  // namespace
}  // namespace tn
