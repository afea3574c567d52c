/*
 * Passes archive requests on to the launcher's zip reader, reducing its entries to their names.
 */
#include "launcher/update/zip_bridge.h"

#include "launcher/install/zip_reader.h"

namespace tn {

bool listArchiveNames(const std::string& archive, std::vector<std::string>& names, std::string& error) {
    // Cleared first, so a failed listing leaves no names from an earlier call behind.
    names.clear();
    std::vector<ZipEntry> entries;
    if (!listArchiveEntries(archive, entries, error)) return false;
    for (const ZipEntry& e : entries) names.push_back(e.name);
    return true;
}

bool extractArchiveTo(const std::string& archive, const std::string& destination, std::string& error) {
    return extractArchive(archive, destination, error);
}

}  // namespace tn
