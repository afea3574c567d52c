// Picks the release to offer from the release service's list answer. The
// answer is scanned as text for a few keys; it is never parsed as JSON.
#pragma once

#include <string>

namespace tn {

struct ReleaseInfo {
    std::string tag;          // full tag_name
    std::string version;      // the tag without the prefix
    std::string assetName;    // file name of the chosen asset (shown only)
    std::string downloadUrl;  // the asset's browser_download_url
};

// Reads the string value of "key" at or after start. On success value holds
// the unescaped text (UTF-8) and closingQuote the position of its closing quote.
bool readJsonString(const std::string& body, const std::string& key, size_t start, std::string& value,
                    size_t& closingQuote);

// The first release, in the order of the answer, whose tag starts with the
// prefix, has a version after it and offers an address ending in ".zip".
bool findRelease(const std::string& body, const std::string& tagPrefix, ReleaseInfo& release);

}  // namespace tn
