// Starts the built tinhollow_port.exe as a separate process, the way the
// launcher does, and checks its exit codes and its dump file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/win32/text_win32.h"
#include "support/game_packs.h"
#include "support/sound_packs.h"
#include "support/temp_dir.h"
#include "support/win32/process_win32.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// Full Windows form of a path (a build path from Linux becomes Z:\...).
std::wstring fullPath(const std::string& utf8) {
    std::wstring w = widen(utf8);
    wchar_t buf[4096];
    DWORD n = GetFullPathNameW(w.c_str(), 4096, buf, nullptr);
    return n > 0 && n < 4096 ? std::wstring(buf, n) : w;
}

std::string portExe() {
    const char* exe = std::getenv("TN_PORT_EXE");
    return exe ? exe : "";
}

// Runs the program with arguments (each quoted); returns its exit code, or -1.
DWORD runPort(const std::wstring& exe, const std::vector<std::string>& args) {
    std::wstring cmd = L"\"" + exe + L"\"";
    for (const std::string& a : args) cmd += L" \"" + widen(a) + L"\"";
    return test::runAndWait(exe, cmd);
}

// Packs the game loads completely.
void writePacks(const std::string& folder) {
    fs::create_directories(test::pathOf(folder));
    ASSERT_TRUE(test::standardPacks().write(folder));
}

void expectBlackBmp(const std::string& path) {
    std::string bmp = test::readBytes(path);
    ASSERT_EQ(bmp.size(), 307254u);
    EXPECT_EQ(bmp.compare(0, 2, "BM"), 0);
    int32_t width, height;
    std::memcpy(&width, bmp.data() + 18, 4);
    std::memcpy(&height, bmp.data() + 22, 4);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, -320);
}

struct PortExe : ::testing::Test {
    test::TempDir dir;
    std::wstring exe = fullPath(portExe());

    void SetUp() override { ASSERT_FALSE(portExe().empty()) << "TN_PORT_EXE is not set"; }
};

TEST_F(PortExe, EmptyDataFolderExitsWithOne) {
    fs::create_directory(test::pathOf(dir.file("empty")));
    EXPECT_EQ(runPort(exe, {"--data", dir.file("empty"), "--saves", dir.file("saves")}), 1u);
}

TEST_F(PortExe, DumpOfNoFramesWritesTheBlackFramebuffer) {
    writePacks(dir.file("data"));
    EXPECT_EQ(runPort(exe, {"--data", dir.file("data"), "--saves", dir.file("saves"), "--dump", dir.file("out.bmp"),
                            "--frames", "0"}),
              0u);
    expectBlackBmp(dir.file("out.bmp"));
    EXPECT_TRUE(fs::is_directory(test::pathOf(dir.file("saves"))));
    // No dump and no display: the window cannot be made, which fails the run.
    EXPECT_EQ(runPort(exe, {"--data", dir.file("data"), "--saves", dir.file("saves")}), 1u);
    EXPECT_EQ(runPort(exe, {"--data", dir.file("data"), "--dump", dir.file("gone/out.bmp"), "--frames", "0", "--saves",
                            dir.file("saves")}),
              1u);
}

TEST_F(PortExe, NonAsciiPathsWork) {
    const std::string data = dir.file("D\xC3\xA4ten \xE2\x9C\x93 \xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF");
    writePacks(data);
    EXPECT_EQ(runPort(exe, {"--data", data, "--saves", data + "/s\xC3\xA9", "--dump", data + "/\xC3\xB6.bmp",
                            "--frames", "0"}),
              0u);
    expectBlackBmp(data + "/\xC3\xB6.bmp");
    EXPECT_TRUE(fs::is_directory(test::pathOf(data + "/s\xC3\xA9")));
}

TEST_F(PortExe, FindsDataBelowItsOwnFolderAndSavesPerUser) {
    // A copy of the program in bin/, the packs in bin/data, LOCALAPPDATA in the test folder.
    fs::create_directories(test::pathOf(dir.file("bin")));
    fs::copy_file(fs::path(exe), test::pathOf(dir.file("bin/tinhollow_port.exe")));
    writePacks(dir.file("bin/data"));
    fs::create_directory(test::pathOf(dir.file("local")));
    std::wstring previous(32767, L'\0');
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", previous.data(), 32767);
    previous.resize(n);
    SetEnvironmentVariableW(L"LOCALAPPDATA", fullPath(dir.file("local")).c_str());
    DWORD code =
        runPort(fullPath(dir.file("bin/tinhollow_port.exe")), {"--dump", dir.file("out.bmp"), "--frames", "0"});
    SetEnvironmentVariableW(L"LOCALAPPDATA", n ? previous.c_str() : nullptr);
    EXPECT_EQ(code, 0u);
    expectBlackBmp(dir.file("out.bmp"));
    EXPECT_TRUE(fs::is_directory(test::pathOf(dir.file("local/tbx-tn-port/saves"))));
}

TEST_F(PortExe, DumpRunsWithTheClockOptionAreByteIdentical) {
    writePacks(dir.file("data"));
    auto args = [&](const std::string& out) {
        return std::vector<std::string>{"--data",  dir.file("data"), "--saves", dir.file("saves"), "--frames",
                                        "120",     "--clock",        "1000",    "--press",         "fire@10:30",
                                        "--press", "left@40:5",      "--dump",  dir.file(out)};
    };
    EXPECT_EQ(runPort(exe, args("a.bmp")), 0u);
    Sleep(50);  // a wall clock would have moved on by now
    EXPECT_EQ(runPort(exe, args("b.bmp")), 0u);
    std::string a = test::readBytes(dir.file("a.bmp"));
    ASSERT_EQ(a.size(), 307254u);
    EXPECT_TRUE(a == test::readBytes(dir.file("b.bmp")));
    EXPECT_NE(a.find_first_not_of(std::string("\0\0\0\xFF", 4), 54), std::string::npos);  // frames were drawn
}

// Sets environment variables for the programs started while it lives.
class ScopedEnvironment {
public:
    void set(const wchar_t* name, const std::string& utf8Path) {
        std::wstring value(32767, L'\0');
        DWORD n = GetEnvironmentVariableW(name, value.data(), 32767);
        value.resize(n);
        saved_.push_back({name, value, n != 0});
        SetEnvironmentVariableW(name, fullPath(utf8Path).c_str());
    }
    ~ScopedEnvironment() {
        for (const Saved& s : saved_) SetEnvironmentVariableW(s.name.c_str(), s.existed ? s.value.c_str() : nullptr);
    }

private:
    struct Saved {
        std::wstring name, value;
        bool existed;
    };
    std::vector<Saved> saved_;
};

TEST_F(PortExe, SoundTestFinishesAndLogsItsSteps) {
    // Without a sound card: no devices, MCI may still open a sequencer, PlaySound fails.
    ASSERT_TRUE(fs::create_directories(test::pathOf(dir.file("data"))));
    ASSERT_TRUE(test::writeSoundPacks(dir.file("data"), {1, 1, 1, 0, 1, 1, 1}));
    fs::create_directory(test::pathOf(dir.file("local")));
    // A temp folder with a non-ASCII name: the MIDI cue's path must reach MCI intact. (Wine's
    // sequencer itself opens no path with characters outside the ANSI code page, so just an e-acute.)
    const std::string temp = dir.file("temp caf\xC3\xA9");
    fs::create_directory(test::pathOf(temp));
    DWORD code;
    {
        ScopedEnvironment env;
        env.set(L"LOCALAPPDATA", dir.file("local"));
        env.set(L"TMP", temp);
        env.set(L"TEMP", temp);
        code = runPort(exe, {"--sound-test", "--data", dir.file("data")});
    }
    EXPECT_EQ(code, 0u);

    std::string log = test::readBytes(dir.file("local/tbx-tn-port/audio.log"));
    EXPECT_EQ(log.rfind("---- ", 0), 0u) << log;
    for (const char* line :
         {"\r\nsound test: data folder '", "\r\nwaveOut devices: ", "\r\nmidiOut devices: ",
          "\r\ncue 0 (resource 2091, 124 bytes) wav: PlaySound ", "\r\ncue 3 (resource 2094, 26 bytes) midi: MCI open ",
          "\r\ncue 6 (resource 2097, 124 bytes) wav: PlaySound "}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
    EXPECT_EQ(log.find("MCI open FAILED 275 "), std::string::npos) << "the temp path was mangled:\n" << log;
    if (log.find("midiOut devices: 0\r\n") != std::string::npos) {
        EXPECT_NE(log.find("\r\nnote: no MIDI output device -- the music needs one"), std::string::npos) << log;
    }
    EXPECT_TRUE(fs::is_empty(test::pathOf(temp)));  // the cue's temp .mid file is gone
}

TEST_F(PortExe, DumpRunLeavesNoTuneFileBehind) {
    const char* demo = std::getenv("TN_DEMO_DATA");
    if (demo == nullptr || *demo == '\0') GTEST_SKIP() << "no demo data set";
    const std::string temp = dir.file("temp");
    fs::create_directory(test::pathOf(temp));
    DWORD code;
    {
        ScopedEnvironment env;
        env.set(L"TMP", temp);
        env.set(L"TEMP", temp);
        // Past the loading pictures: the title music has started when the run ends.
        code = runPort(exe, {"--data", demo, "--saves", dir.file("saves"), "--frames", "420", "--clock", "1000",
                             "--dump", dir.file("out.bmp")});
    }
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(fs::is_empty(test::pathOf(temp)));
}

}  // namespace
}  // namespace tn
