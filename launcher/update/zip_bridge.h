// The update's view of the launcher's zip reader.
#pragma once

#include <string>
#include <vector>

namespace tn {

bool listArchiveNames(const std::string& archive, std::vector<std::string>& names, std::string& error);
bool extractArchiveTo(const std::string& archive, const std::string& destination, std::string& error);

}  // namespace tn
