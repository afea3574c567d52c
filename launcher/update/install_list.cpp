/*
 * Keeps a list of leftover ".old" files below the installation folder, stored there as one
 * relative path per line, so that they can be deleted later. load replaces the list in memory,
 * record and recordAll add to it and save it, and deleteRecordedFiles works through it and saves
 * what remains. Loaded lines and new entries pass the same check, which keeps deletion inside the
 * folder.
 */
#include "launcher/update/install_list.h"

#include <algorithm>
#include <system_error>

#include "launcher/install/ascii.h"
#include "launcher/install/utf8_path.h"
#include "launcher/update/file_moves.h"
#include "launcher/update/update_settings.h"
#include "runtime/file_io.h"

namespace fs = std::filesystem;

namespace tn {

namespace {

// Forward slashes on every platform, so an entry built from a path compares equal to the same line
// read from the file.
std::string toGenericUtf8(const fs::path& p) {
    std::u8string s = p.generic_u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

bool endsWithOld(const std::string& s) {
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    for (char& c : tail) c = asciiLower(c);
    return tail == ".old";
}

// A hand-edited list must not reach outside the installation.
bool isSafeEntry(const std::string& entry) {
    if (entry.empty() || !endsWithOld(entry)) return false;
    // Tested on the text because "C:x.old" or a leading backslash is a root only to Windows paths.
    if (entry[0] == '/' || entry[0] == '\\' || (entry.size() > 1 && entry[1] == ':')) return false;
    try {
        fs::path p = fsPath(entry);  // throws on Windows for text that is not UTF-8
        if (p.has_root_name() || p.has_root_directory()) return false;
        // Compares whole path elements: "../x.old" is refused, while "a..b.old" passes.
        for (const fs::path& part : p)
            if (part == "..") return false;
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

InstallList::InstallList(fs::path exeFolder) : folder_(std::move(exeFolder)) {}

void InstallList::load() {
    entries_.clear();
    std::vector<uint8_t> bytes;
    // A list that cannot be read, such as one not yet written, counts as empty.
    if (!readWholeFile(toGenericUtf8(folder_ / update::kMovedListName), bytes)) return;
    std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    // The last line is taken even without a newline; empty lines fail isSafeEntry.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (isSafeEntry(line) && std::find(entries_.begin(), entries_.end(), line) == entries_.end())
            entries_.push_back(line);
        start = end + 1;
    }
}

bool InstallList::record(const fs::path& target) {
    // Works on the spelling alone, so the target need not exist. For bin/a.dll in the folder the
    // entry is "bin/a.dll.old"; a target beside the folder yields ".." and is refused.
    fs::path relative = target.lexically_relative(folder_);
    std::string entry = toGenericUtf8(relative) + ".old";
    if (!isSafeEntry(entry)) return false;
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
    return save();
}

// Writes the list once, after all targets have passed; a refused one returns before anything is
// saved.
bool InstallList::recordAll(const std::vector<fs::path>& targets) {
    for (const fs::path& target : targets) {
        std::string entry = toGenericUtf8(target.lexically_relative(folder_)) + ".old";
        if (!isSafeEntry(entry)) return false;
        if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
    }
    return save();
}

// Changes the list in memory only; the file follows at the next save.
void InstallList::forget(const fs::path& target) {
    std::string entry = toGenericUtf8(target.lexically_relative(folder_)) + ".old";
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
}

bool InstallList::save() const {
    std::string path = toGenericUtf8(folder_ / update::kMovedListName);
    if (entries_.empty()) {
        std::error_code ec;
        fs::remove(fsPath(path), ec);
        // Removing a file that does not exist sets no error, so saving an empty list twice
        // succeeds.
        return !ec;
    }
    std::string text;
    for (const std::string& e : entries_) text += e + "\n";
    return writeFileAtomically(path, text.data(), text.size());
}

void InstallList::deleteRecordedFiles() {
    std::vector<std::string> kept;
    for (const std::string& entry : entries_) {
        fs::path file = folder_ / fsPath(entry);
        std::error_code ec;
        // symlink_status looks at the link itself, where status would report the type of its
        // target.
        fs::file_status st = fs::symlink_status(file, ec);
        // Gone already, or not a file we made (links are never followed).
        if (ec || !fs::is_regular_file(st) || isLinkOrReparsePoint(utf8Text(file))) continue;
        if (!fs::remove(file, ec) || ec) kept.push_back(entry);  // still in use: try at the next start
    }
    entries_ = kept;
    // If this save fails, lines for deleted files remain and are skipped next time as gone.
    save();
}

}  // namespace tn
