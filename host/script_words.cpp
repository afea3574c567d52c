/*
 * Splits script text into lines of words and reads single words as keys, numbers or shot names.
 * linesOf passes command lines to the caller's callback but handles include itself: it calls
 * fileLines, which loads the file and calls linesOf again one level deeper. A false result climbs
 * back through all the levels, so nothing after the first fault is read.
 */
#include "host/script_words.h"

#include <sstream>

#include "runtime/file_io.h"
#include "runtime/key_codes.h"

namespace tn::script {

namespace {

// 4 MiB, applied to each file by itself and not to a script together with its includes.
constexpr size_t kMaxScriptSize = size_t(4) << 20;

struct KeyName {
    const char* name;
    int32_t key;
};

// The first name of a key is the one written for it.
constexpr KeyName kKeyNames[] = {
    {"up", keycode::Up},          {"down", keycode::Down},
    {"left", keycode::Left},      {"right", keycode::Right},
    {"fire", keycode::Select},    {"select", keycode::Select},
    {"soft", keycode::LeftSoft},  {"soft-left", keycode::LeftSoft},
    {"back", keycode::RightSoft}, {"soft-right", keycode::RightSoft},
    {"star", keycode::Star},      {"pound", keycode::Pound},
    {"key0", keycode::digit(0)},  {"key1", keycode::digit(1)},
    {"key2", keycode::digit(2)},  {"key3", keycode::digit(3)},
    {"key4", keycode::digit(4)},  {"key5", keycode::digit(5)},
    {"key6", keycode::digit(6)},  {"key7", keycode::digit(7)},
    {"key8", keycode::digit(8)},  {"key9", keycode::digit(9)},
};

}  // namespace

namespace {

// The outermost script has depth 0 and an include opens at depth + 1, so the limit also ends a
// file that includes itself.
constexpr int kMaxIncludeDepth = 8;

// A bare file name gives ".", because an empty folder would turn the joined path "/" + file into
// one at the root.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool linesOf(const std::string& text, const std::string& name, const std::string& folder, const EachLine& each,
             const Fault& fault, int depth);

bool fileLines(const std::string& path, const EachLine& each, const Fault& fault, int depth) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, kMaxScriptSize)) {
        fault(path + ": cannot be read");
        return false;
    }
    return linesOf(std::string(bytes.begin(), bytes.end()), path, folderOf(path), each, fault, depth);
}

bool linesOf(const std::string& text, const std::string& name, const std::string& folder, const EachLine& each,
             const Fault& fault, int depth) {
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // The cut is made even inside a word, so no word can hold a '#'.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Line l;
        // Splitting at white space also drops the '\r' of Windows line ends.
        for (std::string s; words >> s;) l.words.push_back(s);
        if (l.words.empty()) continue;
        l.name = name;
        l.number = number;
        l.where = name + ":" + std::to_string(number) + ": ";
        if (l.words[0] != "include") {
            // No fault is told here, since the callback has reported its own.
            if (!each(l)) return false;
            continue;
        }
        if (l.words.size() != 2) {
            fault(l.where + "'include' takes 1 value(s)");
            return false;
        }
        if (depth >= kMaxIncludeDepth) {
            fault(l.where + "includes nested too deep");
            return false;
        }
        const std::string& file = l.words[1];
        // Includes start from the folder of the file they stand in: "include sub/b.txt" in
        // dir/a.txt opens dir/sub/b.txt, whose own includes start from dir/sub.
        if (!fileLines(file[0] == '/' ? file : folder + "/" + file, each, fault, depth + 1)) return false;
    }
    return true;
}

}  // namespace

bool readLines(const std::string& text, const std::string& name, const std::string& folder, const EachLine& each,
               const Fault& fault) {
    return linesOf(text, name, folder, each, fault, 0);
}

bool readFileLines(const std::string& path, const EachLine& each, const Fault& fault) {
    return fileLines(path, each, fault, 0);
}

bool readNumber(const std::string& word, int64_t& out) {
    // Twelve characters stay far inside int64, so the loop needs no overflow check.
    if (word.empty() || word.size() > 12) return false;
    size_t i = word[0] == '-' ? 1 : 0;
    // A lone "-" is not a number. On any failure out keeps its old value.
    if (i == word.size()) return false;
    int64_t v = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        v = v * 10 + (word[i] - '0');
    }
    out = word[0] == '-' ? -v : v;
    return true;
}

bool readKey(const std::string& word, int32_t& key) {
    for (const KeyName& k : kKeyNames) {
        if (word == k.name) {
            key = k.key;
            return true;
        }
    }
    int64_t v;
    if (!readNumber(word, v) || v < -128 || v > 127) return false;
    key = static_cast<int32_t>(v);
    return true;
}

// The table is searched in order, so the select key comes out as "fire". A code without a name is
// written in decimal, which readKey accepts from -128 to 127.
std::string keyName(int32_t key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return std::to_string(key);
}

// '.', '/' and '\\' are outside the set, so a shot name can bring neither a folder nor an
// extension into the file name.
bool isShotName(const std::string& word) {
    for (char ch : word)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-')) return false;
    return true;
}

}  // namespace tn::script
