#include "launcher/app/game_command.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "launcher/install/utf8_path.h"

namespace fs = std::filesystem;

namespace tn {

std::string findGameProgram(const std::string& exeFolder) {
    try {
        const fs::path folder = fsPath(exeFolder);
        for (const fs::path& candidate : {folder / "bin" / "tinhollow_port.exe", folder / "tinhollow_port.exe"}) {
            std::error_code ec;
            if (fs::is_regular_file(fs::status(candidate, ec)) && !ec) return utf8Text(candidate);
        }
    } catch (const std::exception&) {
    }
    return std::string();
}

std::string quoteArgument(const std::string& argument) {
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them: then each one
        // is doubled and the quote itself escaped.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');  // they precede the closing quote
    out += '"';
    return out;
}

std::string gameCommandLine(const std::string& program, const std::string& dataFolder, bool windowed) {
    // The program name is split by its own rule (up to the next quote, no
    // escapes), and a path can't hold a quote: it goes in as it is.
    // Fix: the data folder is quoted by the escaping rules, so a trailing backslash keeps its closing quote.
    return "\"" + program + "\" --data " + quoteArgument(dataFolder) + (windowed ? " --windowed" : " --fullscreen");
}

}  // namespace tn
