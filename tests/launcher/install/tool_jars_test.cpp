// Archives made by real zip tools (make_tool_jars.py, run by ctest before
// this test): each unpacks to what Python's zipfile reads in it, later
// entries replacing earlier ones of the same name, or fails with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "launcher/install/game_files.h"
#include "launcher/install/utf8_path.h"
#include "launcher/install/zip_reader.h"
#include "support/temp_dir.h"
#include "support/tool_corpus.h"

namespace tn {
namespace {

namespace fs = std::filesystem;

// Each pair of hex digits becomes one byte, so "612f" gives "a/". An odd digit at the end is
// dropped, and a pair that does not start with a hex digit makes std::stoi throw.
std::string unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

struct Entry {
    std::string name;
    std::string data;
    bool folder;
};

// Each line is the name in hex, a tab, then the data in hex, or "/" for a folder. Hex keeps tabs
// and line breaks inside names or data from splitting a line, and "/" is no hex digit, so an empty
// file stays distinct from a folder. Archive order is kept, since later entries must win.
std::vector<Entry> readEntries(const std::string& path) {
    std::vector<Entry> entries;
    std::ifstream f(test::pathOf(path));
    std::string line;
    while (std::getline(f, line)) {
        const size_t tab = line.find('\t');
        const std::string data = line.substr(tab + 1);
        entries.push_back({unhex(line.substr(0, tab)), data == "/" ? "" : unhex(data), data == "/"});
    }
    return entries;
}

// Asks the file system itself by looking up a probe file under another case; the folder must exist
// and be writable.
bool caseInsensitive(const std::string& folder) {
    test::writeBytes(folder + "/CaseProbe", "x");
    const bool folded = fs::exists(fsPath(folder + "/caseprobe"));
    fs::remove(fsPath(folder + "/CaseProbe"));
    return folded;
}

std::string slashed(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

size_t filesBelow(const std::string& folder) {
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(fsPath(folder))) n += e.is_regular_file() ? 1 : 0;
    return n;
}

TEST(ToolJars, UnpackAsTheirToolsWroteThem) {
    const test::ToolCorpus corpus = test::toolCorpus("TN_TOOL_JARS");
    if (corpus.folder.empty()) GTEST_SKIP() << "run through ctest, which makes the archives first";
    // A folder without archives fails instead of skipping, or the loop below would pass having
    // checked nothing.
    ASSERT_FALSE(corpus.files.empty()) << "no archives in " << corpus.folder;
    test::TempDir tmp;
    const bool folds = caseInsensitive(tmp.path());
    for (const auto& [name, expect] : corpus.files) {
        const std::string archive = corpus.folder + "/" + name;
        const std::string dest = tmp.file(name + ".out");
        std::string error;
        // Anything but "ok" is the exact error text the extraction must give.
        if (expect != "ok") {
            EXPECT_FALSE(extractArchive(archive, dest, error)) << name;
            EXPECT_EQ(error, expect) << name;
            continue;
        }
        ASSERT_TRUE(extractArchive(archive, dest, error)) << name << ": " << error;

        // What the file system should hold: the last entry for each name as it compares names.
        std::map<std::string, Entry> last;
        // Assigning by key lets a later entry replace an earlier one. Where case folds, "A.txt"
        // and "a.txt" should share a key and count as one file, otherwise as two.
        for (const Entry& e : readEntries(archive + ".entries"))
            if (!e.folder) last[folds ? foldedEntryName(e.name) : slashed(e.name)] = e;
        for (const auto& [key, e] : last)
            EXPECT_EQ(test::readBytes(dest + "/" + slashed(e.name)), e.data) << name << ": " << e.name;
        // The reads above find missing or wrong files; the count finds extra ones.
        EXPECT_EQ(filesBelow(dest), last.size()) << name;

        const std::string data = tmp.file(name + ".installed");
        EXPECT_TRUE(installGameFiles(archive, data, error)) << name << ": " << error;
        EXPECT_TRUE(dataReady(data)) << name;
    }
}

}  // namespace
}  // namespace tn
