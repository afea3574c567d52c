/*
 * Carries out the updater's file moves, file creation, link test and folder removal on POSIX
 * through the C and C++ standard libraries.
 */
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "launcher/update/file_moves.h"

namespace tn {

bool moveReplacing(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool moveReplacingAcrossVolumes(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    // Only a move between file systems falls back to copying; after other failures both paths are
    // left alone.
    if (errno != EXDEV) return false;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // The target is complete by now, so a source that cannot be removed still counts as moved.
    std::filesystem::remove(from, ec);
    return true;
}

std::FILE* createUnshared(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

bool isLinkOrReparsePoint(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

void removeTreeWithoutLinks(const std::string& path) {
    // Linux's remove_all removes links as links already.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace tn
