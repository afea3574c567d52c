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
    if (errno != EXDEV) return false;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::filesystem::remove(from, ec);
    return true;
}

std::FILE* createUnshared(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

}  // namespace tn
