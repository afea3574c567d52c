// Where the game data and the saves are: the rules applied at start-up, with
// the file system and the environment behind a seam so that tests can stage
// any layout.
#pragma once

#include <functional>
#include <string>

#include "host/launch_options.h"

namespace tn {

struct StartupEnvironment {
    std::function<bool(const std::string& path)> exists;  // any file-system object
    std::function<bool(const char* name, std::string& value)> getEnvironment;
    std::function<bool(const std::string& path)> makeFolder;  // one level
};

// The real file system and process environment.
StartupEnvironment systemEnvironment();

// The program path cut before its last "\" or "/"; taken whole without either.
std::string exeFolderOf(const std::string& programPath);

// The first folder beside or above the program that holds RP1, exactly as
// built (".." kept); "." when there is none.
std::string searchDataFolder(const std::string& exeFolder, const StartupEnvironment& env);

// LOCALAPPDATA/tbx-tn-port/saves (creating LOCALAPPDATA/tbx-tn-port), or the
// program's own saves folder when LOCALAPPDATA is not set.
std::string resolveSavesFolder(const std::string& exeFolder, const StartupEnvironment& env);

// Applies both rules where the command line left the defaults "." and "saves".
void settleFolders(LaunchOptions& options, const std::string& exeFolder, const StartupEnvironment& env);

}  // namespace tn
