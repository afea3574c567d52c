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
#include "support/temp_dir.h"
#include "tools/pack_writer/pack_writer.h"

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
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

void writePacks(const std::string& folder) {
    fs::create_directories(test::pathOf(folder));
    for (int n = 1; n <= 3; ++n) {
        tools::PackWriter p;
        p.add({1, 2, 3}, 0);
        p.add({4}, 1);
        ASSERT_TRUE(p.write(folder + "/RP" + std::to_string(n)));
    }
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
    EXPECT_EQ(runPort(exe, {"--data", dir.file("data"), "--saves", dir.file("saves")}), 0u);  // no dump
    EXPECT_EQ(runPort(exe, {"--data", dir.file("data"), "--dump", dir.file("gone/out.bmp"), "--frames", "0",
                            "--saves", dir.file("saves")}),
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
    DWORD code = runPort(fullPath(dir.file("bin/tinhollow_port.exe")), {"--dump", dir.file("out.bmp"), "--frames", "0"});
    SetEnvironmentVariableW(L"LOCALAPPDATA", n ? previous.c_str() : nullptr);
    EXPECT_EQ(code, 0u);
    expectBlackBmp(dir.file("out.bmp"));
    EXPECT_TRUE(fs::is_directory(test::pathOf(dir.file("local/tbx-tn-port/saves"))));
}

}  // namespace
}  // namespace tn
