// The record of files an update moved aside ("update-moved.txt" in the
// installation): one path per line, relative to the installation, with
// forward slashes, each ending in ".old". The start-up clean-up deletes only
// what is listed here, so a user's own ".old" files are never touched.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tn {

class InstallList {
public:
    explicit InstallList(std::filesystem::path exeFolder);

    // Reads the list; lines that are not safe relative ".old" paths are dropped.
    void load();
    // Adds target's ".old" twin and writes the list at once.
    bool record(const std::filesystem::path& target);
    // Adds the ".old" twins of all targets and writes the list once.
    bool recordAll(const std::vector<std::filesystem::path>& targets);
    // Removes target's ".old" twin from the list (in memory; save() writes it).
    void forget(const std::filesystem::path& target);
    // Writes the list, or removes the file when nothing is listed.
    bool save() const;
    // Deletes every listed regular file; what could not be deleted stays
    // listed for the next start, the rest of the list goes.
    void deleteRecordedFiles();

    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> entries_;
};

}  // namespace tn
