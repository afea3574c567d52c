// The game files: unpacking the user's jar into the data folder and the test
// that decides whether the game can be started.
#pragma once

#include <string>

namespace tn {

// The folder exists and holds RP1, RP2 and RP3 as regular files. Any status
// query that fails counts as not ready.
bool dataReady(const std::string& folder);

// Unpacks the whole jar into dataFolder (created with its parents) and checks
// that the packs arrived. error is cleared first.
bool installGameFiles(const std::string& jarPath, const std::string& dataFolder, std::string& error);

}  // namespace tn
