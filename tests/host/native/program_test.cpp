/*
 * Runs start-up from the argument list to the exit code inside the test process, through
 * runProgram, with idle games in place of the real one. The fixture lends each run a scratch
 * folder, an environment that knows only LOCALAPPDATA, and a factory that counts the games made
 * and can throw. The tests then read what a run leaves behind: its exit code, the recorded message
 * boxes, the process-wide data and saves folders, and the files on disk. Since boxes and folders
 * outlive a run, the fixture clears the boxes before each test and resets the folders after it.
 */
#include "host/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "host/display_options.h"
#include "host/native/message_box_native.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "support/sound_packs.h"
#include "support/temp_dir.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn {
namespace {

struct IdleGame : Engine {
    IdleGame() : Engine(nullptr) {}
    void paint(Graphics&) override {}
    void update() override {}
};

// Owns its game by value and makes it the current one in the constructor, so the engine lives
// exactly as long as the app. With startThrows set the app is made normally and fails only in
// startApp, which start-up treats differently from a failure while making it.
struct IdleApp : MIDlet {
    IdleGame game;
    bool startThrows = false;
    explicit IdleApp(bool throwsOnStart = false) : startThrows(throwsOnStart) { current = &game; }
    void startApp() override {
        if (startThrows) throwJava("ArrayIndexOutOfBounds");
    }
    void pauseApp() override {}
    void destroyApp(bool) override {}
};

struct ProgramRun : ::testing::Test {
    test::TempDir dir;
    // Only the bin folder is made on disk; no file is ever put at this path. It serves as a
    // location, from which the run finds data lying beside the program.
    std::string exe = dir.file("bin/tinhollow_port.exe");
    std::string local = dir.file("local");
    int gamesMade = 0;
    bool makeThrows = false, startThrows = false;

    void SetUp() override {
        shownMessageBoxes().clear();
        ASSERT_TRUE(makeFolder(dir.file("bin")));
        ASSERT_TRUE(makeFolder(local));
    }
    // runProgram changes both folders for the whole process, so they are put back to plain
    // relative ones; otherwise later tests would work inside a scratch folder of this one.
    void TearDown() override {
        setDataFolder(".");
        setSavesFolder("saves");
    }

    // Each pack holds a single three-byte entry. An ASSERT that fails here leaves only this
    // helper, and the calling test goes on.
    void writePacks(const std::string& folder) {
        for (int n = 1; n <= 3; ++n) {
            tools::PackWriter p;
            p.add({1, 2, 3});
            ASSERT_TRUE(p.write(folder + "/RP" + std::to_string(n)));
        }
    }

    // The real file system, with LOCALAPPDATA pointing into the test folder.
    int run(std::vector<std::string> args, const GameHooksFactory& hooks = {}) {
        // The program's own path goes first, as in argv, so the tests list only the options.
        args.insert(args.begin(), exe);
        StartupEnvironment env = systemEnvironment();
        // Every name but LOCALAPPDATA counts as unset, so the variables of the machine running the
        // test cannot leak in through this function.
        env.getEnvironment = [this](const char* name, std::string& value) {
            if (std::strcmp(name, "LOCALAPPDATA") != 0) return false;
            value = local;
            return true;
        };
        return runProgram(
            args, exe,
            [this]() -> std::unique_ptr<MIDlet> {
                // Counted before the throw, so gamesMade includes a game whose making fails.
                ++gamesMade;
                if (makeThrows) throwJava("ArrayIndexOutOfBounds");
                return std::make_unique<IdleApp>(startThrows);
            },
            env, hooks);
    }
};

TEST_F(ProgramRun, MissingDataShowsTheMessageAndExitsWithOne) {
    EXPECT_EQ(run({"--data", dir.file("empty")}), 1);
    // The missing data is noticed only after a game was made: the factory has run once although
    // the exit code is 1.
    EXPECT_EQ(gamesMade, 1);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& box = shownMessageBoxes()[0];
    EXPECT_EQ(box.caption, "Tinhollow");
    EXPECT_EQ(box.text,
              "Could not find the game data (files RP1, RP2, RP3 from the original jar).\n"
              "Put them next to this exe, or run with --data <folder>.");
    EXPECT_EQ(box.icon, MessageIcon::Error);
}

TEST_F(ProgramRun, FindsDataBesideTheProgramAndUsesThePerUserSaves) {
    writePacks(dir.file("bin"));
    // Found and loaded: then this headless build says it has no window.
    EXPECT_EQ(run({}), 2);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text,
              "This build has no window: only the dump run (--dump FILE) and the sound test (--sound-test) exist on "
              "it.");
    // Without --data the folder of the program is chosen, and without --saves the per-user folder
    // below LOCALAPPDATA.
    EXPECT_EQ(dataFolder(), dir.file("bin"));
    EXPECT_EQ(savesFolder(), local + "/tbx-tn-port/saves");
    EXPECT_TRUE(pathExists(local + "/tbx-tn-port/saves"));  // made by the engine
}

TEST_F(ProgramRun, DumpWithoutFramesWritesTheBlackFramebuffer) {
    writePacks(dir.file("bin"));
    // A space and non-ASCII UTF-8 bytes in the name: the path must reach the file system unchanged
    // for the read below to find the file.
    const std::string bmp = dir.file("out \xE2\x9C\x93.bmp");
    EXPECT_EQ(run({"--dump", bmp, "--frames", "0", "--saves", dir.file("s")}), 0);
    std::string file = test::readBytes(bmp);
    // 240 x 320 pixels of 4 bytes are 307200, plus 54 bytes of BMP headers.
    ASSERT_EQ(file.size(), 307254u);
    int32_t height;
    // The height field of a BMP lies at byte 22: 14 bytes of file header, then the info header's
    // size and width. A negative height means that the top row is stored first.
    std::memcpy(&height, file.data() + 22, 4);
    EXPECT_EQ(height, -320);
    for (size_t i = 54; i < file.size(); i += 4)
        ASSERT_EQ(file.compare(i, 4, std::string("\0\0\0\xFF", 4)), 0) << "pixel at byte " << i;

    // Only the width changes, the height stays 320. The same file is written three times, so the
    // last size check also shows that the larger picture leaves no tail behind.
    EXPECT_EQ(run({"--dump", bmp, "--frames", "0", "--width", "320"}), 0);
    EXPECT_EQ(test::readBytes(bmp).size(), 320u * 320 * 4 + 54);
    EXPECT_EQ(run({"--dump", bmp, "--frames", "0", "--width", "-5"}), 0);  // ignored
    EXPECT_EQ(test::readBytes(bmp).size(), 307254u);
}

TEST_F(ProgramRun, DumpThatCannotBeWrittenExitsWithOne) {
    writePacks(dir.file("bin"));
    EXPECT_EQ(run({"--dump", dir.file("no/such/folder/out.bmp"), "--frames", "0"}), 1);
    // A failed dump is told by the exit code alone; no box opens.
    EXPECT_TRUE(shownMessageBoxes().empty());
}

// Start-up calls into the game under the frame step's rule: a game that
// throws while it is made counts as one without data; one whose startApp
// throws runs all the same. Either way the exception is logged.
TEST_F(ProgramRun, AGameThatThrowsAtStartUpIsReportedNeverAborts) {
    struct Case {
        const char* what;
        bool make, start;
        int exitCode;
        const char* logged;
    };
    const Case cases[] = {
        {"made", true, false, 1, "start-up: ArrayIndexOutOfBounds"},
        {"started", false, true, 0, "startApp: ArrayIndexOutOfBounds"},
    };
    writePacks(dir.file("bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shownMessageBoxes().clear();
        // A fresh current folder for each case, so that its exceptions.log can begin only with
        // that case's exception.
        test::TempDir here;
        test::CurrentFolder inside(here.path());
        makeThrows = c.make;
        startThrows = c.start;
        EXPECT_EQ(run({"--dump", here.file("x.bmp"), "--frames", "3", "--saves", here.file("s")}), c.exitCode);
        EXPECT_EQ(shownMessageBoxes().size(), c.make ? 1u : 0u);  // the missing-data message
        // rfind from position 0 finds the text only at the very start of the file, so this is a
        // "starts with" check.
        EXPECT_EQ(test::readBytes(here.file("exceptions.log")).rfind(c.logged, 0), 0u);
    }
}

TEST_F(ProgramRun, SoundTestShowsItsReportInsteadOfTheGame) {
    // The sound test's audio.log goes to the real LOCALAPPDATA: point it into the test folder.
    ASSERT_EQ(setenv("LOCALAPPDATA", local.c_str(), 1), 0);
    ASSERT_TRUE(makeFolder(dir.file("data")));
    // Six of the seven entries are 1, and the report below speaks of 6 effects.
    ASSERT_TRUE(test::writeSoundPacks(dir.file("data"), {1, 1, 1, 0, 1, 1, 1}));
    int code = run({"--sound-test", "--data", dir.file("data")});
    // Done before the checks, as a failing ASSERT would return with the variable still set.
    unsetenv("LOCALAPPDATA");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gamesMade, 0);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& box = shownMessageBoxes()[0];
    EXPECT_EQ(box.caption, "Tinhollow sound test");
    EXPECT_EQ(box.icon, MessageIcon::Information);
    // This build's null device plays nothing and has no MIDI device.
    EXPECT_EQ(box.text, "Sound effects: 0 of 6 played.\nMusic (MIDI): no MIDI device, MIDI devices: 0\n\nDetails: " +
                            local + "\\tbx-tn-port\\audio.log");
    // The box shows the path with backslashes, while the file is opened here with forward slashes.
    EXPECT_NE(test::readBytes(local + "/tbx-tn-port/audio.log").find("sound test: data folder '" + dir.file("data")),
              std::string::npos);
}

TEST_F(ProgramRun, TheGameHasTheDisplayOptionsForTheRunOnly) {
    // What the game saw of the display: each handover and a label read then.
    struct Seen {
        bool set;
        std::u16string label;
    };
    std::vector<Seen> seen;
    // Writes into the test's own vector, since the run owns the hooks and the records must still
    // be there after it.
    struct WatchingHooks : EngineOnlyHooks {
        std::vector<Seen>& seen;
        WatchingHooks(Engine& e, std::vector<Seen>& s) : EngineOnlyHooks(e), seen(s) {}
        void setDisplayOptions(DisplayOptions* options) override {
            if (!options) {
                seen.push_back({false, u""});
                return;
            }
            options->changeDisplayOption(2, 1);  // the dump run has no window: nothing changes
            seen.push_back({true, options->displayOptionLabel(2).text()});
        }
    };
    writePacks(dir.file("bin"));
    EXPECT_EQ(run({"--dump", dir.file("out.bmp"), "--frames", "1", "--saves", dir.file("s")},
                  [&](Engine& e) { return std::make_unique<WatchingHooks>(e, seen); }),
              0);
    // Two handovers exactly: the options before the frame, then null when the run is over, after
    // which the game must not use the pointer.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].set);
    EXPECT_EQ(seen[0].label, u"Speed: 25 Hz");
    EXPECT_FALSE(seen[1].set);
    // The attempt to change an option must not create a settings file either.
    EXPECT_FALSE(pathExists(local + "/tbx-tn-port/display.cfg"));
}

}  // namespace
}  // namespace tn
