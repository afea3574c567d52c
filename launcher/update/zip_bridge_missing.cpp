#include "launcher/update/zip_bridge.h"

namespace tn {

// Used only while the launcher's zip reader is not part of the build.
bool listArchiveNames(const std::string& archive, std::vector<std::string>& names, std::string& error) {
    names.clear();
    error = "no archive reader in this build";
    return false;
}

bool extractArchiveTo(const std::string& archive, const std::string& destination, std::string& error) {
    error = "no archive reader in this build";
    return false;
}

}  // namespace tn
