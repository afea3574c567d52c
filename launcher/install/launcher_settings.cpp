/*
 * Reads and writes the launcher's settings as key=value text and translates the game data folder
 * between its stored form and a full path. Loading goes from the file through parseSettingsText to
 * applyLine, one line at a time; saving builds the complete text and replaces the file in one
 * step. resolveDataFolder works on text alone, while storedDataValue consults the file system and
 * prefers a path relative to the launcher's folder, so that both can be moved together. The
 * functions share no state.
 */
#include "launcher/install/launcher_settings.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "launcher/install/ascii.h"
#include "launcher/install/utf8_path.h"
#include "runtime/file_io.h"

namespace fs = std::filesystem;

namespace tn {

namespace {

std::string trimmed(const std::string& s) {
    const char* blank = " \t\r";
    // The carriage return counts as blank because lines are split at the line feed only, which
    // leaves it at the end of each CRLF line.
    size_t first = s.find_first_not_of(blank);
    if (first == std::string::npos) return std::string();
    size_t last = s.find_last_not_of(blank);
    return s.substr(first, last - first + 1);
}

void applyLine(const std::string& raw, LauncherSettings& settings) {
    std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') return;
    // Splits at the first equals sign, so a value may contain more: "gameData = C:/a=b" gives the
    // value "C:/a=b". Lines without one and unknown keys are ignored, and a repeated key takes its
    // last value.
    size_t eq = line.find('=');
    if (eq == std::string::npos) return;
    std::string key = trimmed(line.substr(0, eq));
    std::string value = trimmed(line.substr(eq + 1));
    if (key == "gameData")
        settings.gameData = value;
    else if (key == "windowed")
        settings.windowed = value == "1" || value == "true";
}

bool isSlash(char c) { return c == '/' || c == '\\'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool hasDrive(const std::string& p) { return p.size() >= 2 && isLetter(p[0]) && p[1] == ':'; }

// "C:" or "\\server\share" (empty when the folder has neither).
std::string rootName(const std::string& folder) {
    if (hasDrive(folder)) return folder.substr(0, 2);
    if (folder.size() > 2 && isSlash(folder[0]) && isSlash(folder[1])) {
        // Takes server and share as the root: "\\srv\share\games" gives "\\srv\share". With no
        // further slash the whole folder is the root.
        size_t server = folder.find_first_of("/\\", 2);
        if (server == std::string::npos) return folder;
        size_t share = folder.find_first_of("/\\", server + 1);
        return share == std::string::npos ? folder : folder.substr(0, share);
    }
    return std::string();
}

std::string joinedPath(const std::string& folder, const std::string& rel) {
    if (folder.empty()) return rel;
    if (rel.empty() || isSlash(folder.back())) return folder + rel;
    return folder + "\\" + rel;
}

}  // namespace

bool readSettings(const std::string& path, LauncherSettings& settings) {
    // Reset first, so a missing file leaves the defaults rather than old values, and the caller
    // may ignore the false.
    settings = LauncherSettings();
    std::FILE* f = openFile(path, "rb");  // the C library shares the file with readers and writers
    if (!f) return false;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
    std::fclose(f);
    parseSettingsText(text, settings);
    return true;
}

void parseSettingsText(const std::string& text, LauncherSettings& settings) {
    settings = LauncherSettings();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line feed still counts; start then moves past the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        applyLine(text.substr(start, end - start), settings);
        start = end + 1;
    }
}

std::string settingsFileText(const LauncherSettings& settings) {
    std::string data = settings.gameData;
    // Stored with forward slashes; resolveDataFolder turns them back into backslashes.
    for (char& c : data)
        if (c == '\\') c = '/';
    return "# Plover: Tinhollow Remastered launcher settings.\r\n"
           "# Rewritten by the launcher; hand-edits to known keys are kept.\r\n"
           "gameData=" +
           data + "\r\nwindowed=" + (settings.windowed ? "1" : "0") + "\r\n";
}

bool writeSettings(const std::string& path, const LauncherSettings& settings) {
    std::string text = settingsFileText(settings);
    // Fix: written to a temporary file and swapped in, so launcher.cfg never loses gameData to a full disk or crash.
    return writeFileAtomically(path, text.data(), text.size());
}

// With the launcher in "C:\Games\T", "data" becomes "C:\Games\T\data", "/data" becomes "C:\data",
// "C:data" becomes "C:\Games\T\data", and "D:data" stays as it is. An empty value gives an empty
// folder. Nothing here checks that the folder exists.
std::string resolveDataFolder(const std::string& launcherFolder, const std::string& gameData) {
    if (gameData.empty()) return std::string();
    const std::string& v = gameData;
    std::string result;
    if ((hasDrive(v) && v.size() >= 3 && isSlash(v[2])) || (v.size() >= 2 && isSlash(v[0]) && isSlash(v[1]))) {
        result = v;  // absolute: a drive root, or a network or device root
    } else if (isSlash(v[0])) {
        result = rootName(launcherFolder) + v;  // keeps the launcher's drive
    } else if (hasDrive(v)) {
        // Drive-relative ("D:data"): relative to the launcher only on its own drive.
        std::string root = rootName(launcherFolder);
        // A network root is longer than two characters, so a launcher on a share never matches a
        // drive letter.
        bool sameDrive = root.size() == 2 && asciiLower(root[0]) == asciiLower(v[0]);
        result = sameDrive ? joinedPath(launcherFolder, v.substr(2)) : v;
    } else {
        result = joinedPath(launcherFolder, v);
    }
    for (char& c : result)
        if (c == '/') c = '\\';
    return result;
}

std::string storedDataValue(const std::string& launcherFolder, const std::string& dataFolder) {
    if (dataFolder.empty()) return std::string();
    // The error_code overloads can still throw, for instance when memory runs out; the full path
    // is then the fallback, as with the other failures.
    try {
        std::error_code ec;
        // weakly_canonical resolves the part that exists and tidies the rest, so the data folder
        // need not have been created yet.
        fs::path base = fs::weakly_canonical(fsPath(launcherFolder), ec);
        if (ec) return dataFolder;
        fs::path data = fs::weakly_canonical(fsPath(dataFolder), ec);
        if (ec) return dataFolder;
        fs::path rel = data.lexically_relative(base);
        // The relative path is empty when the drives differ and starts with ".." when the data
        // lies outside the launcher's folder; both keep the full path. From "C:\Games\T",
        // "C:\Games\T\data" is stored as "data", but "C:\Games\Other" stays complete.
        if (rel.empty() || *rel.begin() == "..") return dataFolder;
        return utf8Text(rel);
    } catch (const std::exception&) {
        return dataFolder;
    }
}

}  // namespace tn
