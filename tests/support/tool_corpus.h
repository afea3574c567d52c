// Files that a ctest fixture made with outside tools: the folder comes in an
// environment variable, and its index.txt has one "name<TAB>expected" line
// per file.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace tn::test {

struct ToolCorpus {
    std::string folder;  // empty when the test runs outside ctest
    std::vector<std::pair<std::string, std::string>> files;
};

inline ToolCorpus toolCorpus(const char* variable) {
    ToolCorpus c;
    const char* folder = std::getenv(variable);
    if (!folder || !*folder) return c;
    c.folder = folder;
    std::ifstream index(pathOf(c.folder + "/index.txt"));
    std::string line;
    while (std::getline(index, line)) {
        const size_t tab = line.find('\t');
        c.files.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return c;
}

}  // namespace tn::test
