/*
 * Turns version texts into three numbers and a suffix, then orders them. The text overload parses
 * both sides first, so "v1.2" and "1.2.0" compare equal.
 */
#include "launcher/update/version.h"

namespace tn {

VersionNumber parseVersion(const std::string& text) {
    VersionNumber v;
    size_t i = 0;
    if (i < text.size() && (text[i] == 'v' || text[i] == 'V')) ++i;
    int32_t* parts[3] = {&v.major, &v.minor, &v.patch};
    for (int k = 0; k < 3; ++k) {
        int32_t& c = *parts[k];
        // The largest value still extended is 99999999, giving at most 999999999, which fits
        // int32_t.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Digits beyond the cap are read but ignored, so the value never overflows.
            if (c < 100000000) c = c * 10 + (text[i] - '0');
            ++i;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
        } else {
            break;
        }
    }
    size_t from = i > 0 ? i - 1 : 0;
    // "1.2.3-rc1" yields "rc1"; a dash at the very end leaves the suffix empty.
    size_t dash = text.find('-', from);
    if (dash != std::string::npos && dash + 1 < text.size()) v.suffix = text.substr(dash + 1);
    return v;
}

int compareVersions(const VersionNumber& a, const VersionNumber& b) {
    if (a.major != b.major) return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
    // Reached only with equal numbers: "1.0.0" against "1.0.0-rc1" gives 1.
    if (a.suffix.empty() != b.suffix.empty()) return a.suffix.empty() ? 1 : -1;
    int c = a.suffix.compare(b.suffix);  // byte order; a prefix ranks first
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareVersions(const std::string& a, const std::string& b) {
    return compareVersions(parseVersion(a), parseVersion(b));
}

}  // namespace tn
