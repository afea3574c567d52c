// The release list comes from the network: scanning any bytes must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launcher/update/release_scan.h"
#include "launcher/update/version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string body(reinterpret_cast<const char*>(data), size);
    tn::ReleaseInfo release;
    if (tn::findRelease(body, "tinhollow-v", release)) tn::compareVersions(std::string("1.0.0"), release.version);
    std::string value;
    size_t quote = 0;
    tn::readJsonString(body, "k", 0, value, quote);
    tn::parseVersion(body);
    return 0;
}
