/*
 * Creates the folder link with std::filesystem, reporting failure through the return value and the
 * reason text.
 */
#include <filesystem>
#include <system_error>

#include "make_link.h"

namespace tn::test {

bool makeFolderLink(const std::string& target, const std::string& link, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directory_symlink(target, link, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace tn::test
