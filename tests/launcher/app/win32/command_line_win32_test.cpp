// The game's command line as the system splits it.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "launcher/app/game_command.h"
#include "runtime/win32/text_win32.h"

namespace tn {
namespace {

// Checks that the command line built for the game survives the system's own splitting:
// gameCommandLine joins program, folder and mode into one string, systemSplit passes it to
// CommandLineToArgvW, and the pieces must equal what went in. The argument array is one block,
// freed by a single LocalFree after the copies are made; a failed split gives a null array and so
// an empty vector.
std::vector<std::string> systemSplit(const std::string& line) {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(widen(line).c_str(), &count);
    std::vector<std::string> out;
    for (int i = 0; args && i < count; ++i) out.push_back(narrow(args[i]));
    LocalFree(args);
    return out;
}

TEST(GameCommandLineWin32, CommandLineToArgvWGetsBothPaths) {
    const std::string program = "C:\\Plover Games\\Tinhollow\\bin\\tinhollow_port.exe";
    for (const char* folder :
         {"C:\\Plover Games\\Tinhollow\\data", "D:\\with space\\data\\", "E:\\", "data\\\\", "C:\\ünïcödé\\data"}) {
        for (bool windowed : {false, true}) {
            const std::vector<std::string> expected{program, "--data", folder,
                                                    windowed ? "--windowed" : "--fullscreen"};
            EXPECT_EQ(systemSplit(gameCommandLine(program, folder, windowed)), expected) << folder;
        }
    }
    // What plain quoting did with a trailing backslash: the flag is swallowed.
    const std::vector<std::string> broken = systemSplit("\"" + program + "\" --data \"D:\\data\\\" --windowed");
    // Three arguments, not four: a backslash before a quote makes that quote literal, so the
    // quoted part runs on to the end of the line.
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_EQ(broken[2], "D:\\data\" --windowed");
}

}  // namespace
}  // namespace tn
