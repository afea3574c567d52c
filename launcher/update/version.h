// Version texts of releases ("1.2.3", "v1.2", "1.0.0-rc1") and their order.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

struct VersionNumber {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;
    std::string suffix;
};

// Lenient: missing parts are 0, anything after the third number is ignored
// except a "-suffix".
VersionNumber parseVersion(const std::string& text);

// -1, 0 or 1. A version with a suffix ranks below the same version without.
int compareVersions(const VersionNumber& a, const VersionNumber& b);
int compareVersions(const std::string& a, const std::string& b);

}  // namespace tn
