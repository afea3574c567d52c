/*
 * Checks how the launcher finds the game program and builds the command line that starts it.
 * Quoting is tested twice, as exact text and by a round trip through splitArguments, which models
 * how Windows programs take their command line apart. The program search runs on real files in a
 * temporary folder.
 */
#include "launcher/app/game_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/install/utf8_path.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// The splitting rules of the C runtime and CommandLineToArgvW for arguments
// after the program name: 2n backslashes + quote -> n backslashes and a
// quote toggle; 2n+1 backslashes + quote -> n backslashes and a quote;
// backslashes elsewhere are literal.
std::vector<std::string> splitArguments(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string arg;
        // Quotes can open and close in the middle of an argument; while this is set, blanks belong
        // to the argument.
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            // The run of backslashes is counted first because its meaning depends on whether a
            // quote follows.
            size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') ++slashes, ++i;
            if (i < line.size() && line[i] == '"') {
                // Four backslashes and a quote give two backslashes and a toggle; three and a
                // quote give one backslash and a literal quote.
                arg.append(slashes / 2, '\\');
                if (slashes % 2) {
                    arg += '"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    // A doubled quote inside quotes is one literal quote and leaves the quoting
                    // open. Both characters are consumed, one here and one below.
                    arg += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                // The next character is tested again, since a blank right after the backslashes
                // ends the argument and must not be swallowed.
                arg.append(slashes, '\\');
                if (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) arg += line[i++];
            }
        }
        // Pushed even when empty, so that "" counts as an argument.
        out.push_back(arg);
    }
    return out;
}

TEST(QuoteArgument, Escapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Backslashes are doubled only before a quote, including the closing one: a folder ending in a
    // single backslash would otherwise escape that quote and run on into the next option.
    const Case cases[] = {
        {"C:\\Games\\data", "\"C:\\Games\\data\""},
        {"C:\\My Games\\data\\", "\"C:\\My Games\\data\\\\\""},
        {"C:\\data\\\\", "\"C:\\data\\\\\\\\\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"", "\"\""},
        {"\\\\server\\share", "\"\\\\server\\share\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoteArgument(c.in), c.out) << c.in;
        EXPECT_EQ(splitArguments(quoteArgument(c.in)), std::vector<std::string>{c.in}) << c.in;
    }
}

TEST(GameCommandLine, DataFolderSurvivesSplitting) {
    const std::string program = "C:\\Plover Games\\Tinhollow\\bin\\tinhollow_port.exe";
    EXPECT_EQ(gameCommandLine(program, "C:\\Plover Games\\Tinhollow\\data", false),
              "\"C:\\Plover Games\\Tinhollow\\bin\\tinhollow_port.exe\" --data \"C:\\Plover Games\\Tinhollow\\data\" "
              "--fullscreen");
    const std::string line = gameCommandLine(program, "D:\\with space\\data\\", true);
    EXPECT_EQ(line, "\"" + program + "\" --data \"D:\\with space\\data\\\\\" --windowed");
    // After the program name: exactly the option, the folder and the mode.
    const std::string rest = line.substr(program.size() + 3);
    // The 3 characters skipped after the program's length are its two quotes and the blank.
    EXPECT_EQ(splitArguments(rest), (std::vector<std::string>{"--data", "D:\\with space\\data\\", "--windowed"}));
}

TEST(FindGameProgram, BinFirstThenBeside) {
    test::TempDir tmp;
    const std::string folder = tmp.path();
    EXPECT_EQ(findGameProgram(folder), "");
    fs::create_directories(fsPath(folder + "/bin/tinhollow_port.exe"));  // a folder doesn't count
    EXPECT_EQ(findGameProgram(folder), "");
    test::writeBytes(folder + "/tinhollow_port.exe", "MZ");
    EXPECT_EQ(fsPath(findGameProgram(folder)), fsPath(folder) / "tinhollow_port.exe");
    // The folder has to go before a file can take its name. Now both places hold a program, and
    // bin wins.
    fs::remove(fsPath(folder + "/bin/tinhollow_port.exe"));
    test::writeBytes(folder + "/bin/tinhollow_port.exe", "MZ");
    EXPECT_EQ(fsPath(findGameProgram(folder)), fsPath(folder) / "bin" / "tinhollow_port.exe");
}

}  // namespace
}  // namespace tn
