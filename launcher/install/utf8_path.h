// UTF-8 text <-> std::filesystem paths. Narrow text is UTF-8 everywhere in the
// launcher; on Windows the wide form is produced from it with UTF-8 rules.
#pragma once

#include <filesystem>
#include <string>

namespace tn {

// May throw std::filesystem::filesystem_error on text that is not UTF-8
// (Windows); callers that take outside text catch it.
std::filesystem::path fsPath(const std::string& utf8);

// The path in its native spelling (backslashes on Windows), as UTF-8.
std::string utf8Text(const std::filesystem::path& p);

}  // namespace tn
