// A symbolic link to a folder, for the tests of what the updater does with
// links. Under Wine, which cannot make links itself, a Unix link is made;
// Wine shows it to programs as a reparse point, as Windows shows junctions.
#pragma once

#include <string>

namespace tn::test {

// False (with a reason) when no link can be made here.
bool makeFolderLink(const std::string& target, const std::string& link, std::string& why);

}  // namespace tn::test
