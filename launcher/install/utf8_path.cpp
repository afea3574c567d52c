/*
 * Converts between UTF-8 strings and filesystem paths by way of char8_t, which makes the library
 * use UTF-8 rules on every platform.
 */
#include "launcher/install/utf8_path.h"

namespace tn {

std::filesystem::path fsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8Text(const std::filesystem::path& p) {
    std::u8string s = p.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

}  // namespace tn
