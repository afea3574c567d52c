// Runs the crashing program and reads the crash.txt it leaves.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/win32/text_win32.h"
#include "support/temp_dir.h"
#include "support/win32/process_win32.h"

namespace tn {
namespace {

// The same folder is later read for crash.txt, so it has to reach the child process. Without
// TN_CRASH_EXE the result is 0xFFFFFFFF, which fails the caller's exit code check.
DWORD runIn(const std::string& folder, const std::vector<std::wstring>& args) {
    const char* exe = std::getenv("TN_CRASH_EXE");
    if (!exe) return static_cast<DWORD>(-1);
    std::wstring program = widen(exe);
    std::wstring cmd = L"\"" + program + L"\"";
    // Only the program path is quoted; the switches go in bare, which works as long as they hold
    // no blanks.
    for (const std::wstring& a : args) cmd += L" " + a;
    return test::runAndWait(program, cmd, widen(folder));
}

// A newline at the end of the text adds no empty last entry, so the size is the number of written
// lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct CrashCase {
    std::vector<std::wstring> args;
    std::regex frame;
};

TEST(CrashHandler, WritesTheExceptionAndASymbolisedStack) {
    CrashCase cases[] = {
        // DbgHelp: names with source lines.
        {{}, std::regex(R"( ?\d+ .*crashHere.* \+0x[0-9a-f]+  .*crash_program_win32\.cpp:\d+)")},
        // The exe's own table: demangled names, no lines.
        {{L"--own-symbols"},
         std::regex(R"( ?\d+ \(anonymous namespace\)::crashHere\(int volatile\*\) \+0x[0-9a-f]+  \?:0)")},
        // The same with every allocation failing: the handler needs none.
        {{L"--own-symbols", L"--no-heap"},
         std::regex(R"( ?\d+ \(anonymous namespace\)::crashHere\(int volatile\*\) \+0x[0-9a-f]+  \?:0)")},
        {{L"--no-heap"}, std::regex(R"( ?\d+ .*crashHere.* \+0x[0-9a-f]+  .*crash_program_win32\.cpp:\d+)")},
    };
    for (const CrashCase& c : cases) {
        test::TempDir dir;
        // This is the access violation status. Getting it as the exit code shows that the process
        // still died of the exception after the report was written.
        EXPECT_EQ(runIn(dir.path(), c.args), 0xC0000005u);
        std::vector<std::string> text = lines(test::readBytes(dir.file("crash.txt")));
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(std::regex_match(text[0], std::regex(R"(exception c0000005 at (0x)?[0-9A-Fa-f]+)"))) << text[0];
        bool named = false, caller = false;
        for (size_t i = 1; i < text.size(); ++i) {
            named = named || std::regex_match(text[i], c.frame);
            caller = caller || text[i].find("callerOfCrash") != std::string::npos;
        }
        std::string all;
        for (const std::string& l : text) all += l + "\n";
        EXPECT_TRUE(named) << all;
        EXPECT_TRUE(caller) << all;
        // One exception line and at most 40 more.
        EXPECT_LE(text.size(), 41u);
    }
}

}  // namespace
}  // namespace tn
