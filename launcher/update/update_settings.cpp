/*
 * Builds the address of the release query from an origin and the fixed settings, and appends lines
 * to an optional report file.
 */
#include "launcher/update/update_settings.h"

#include <cstdio>

#include "runtime/file_io.h"

namespace tn::update {

std::string releaseServiceOrigin(const std::string& testOrigin) {
    if (testOrigin.rfind("https://", 0) == 0 && testOrigin.size() > 8) return testOrigin;
    return std::string("https://") + kApiHost;
}

std::string releaseListUrl(const std::string& origin) {
    return origin + "/repos/" + kRepositoryOwner + "/" + kRepositoryName +
           "/releases?per_page=" + std::to_string(kPageSize);
}

void appendTestReport(const std::string& path, const std::string& line) {
    if (path.empty()) return;
    std::FILE* f = openFile(path, "ab");
    if (!f) return;
    std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace tn::update
