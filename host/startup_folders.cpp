#include "host/startup_folders.h"

#include "runtime/file_io.h"

namespace tn {

StartupEnvironment systemEnvironment() {
    StartupEnvironment env;
    env.exists = [](const std::string& p) { return pathExists(p); };
    env.getEnvironment = [](const char* name, std::string& value) { return tn::getEnvironment(name, value); };
    env.makeFolder = [](const std::string& p) { return tn::makeFolder(p); };
    return env;
}

std::string exeFolderOf(const std::string& programPath) {
    size_t cut = programPath.find_last_of("\\/");
    return cut == std::string::npos ? programPath : programPath.substr(0, cut);
}

std::string searchDataFolder(const std::string& exeFolder, const StartupEnvironment& env) {
    static const char* const suffixes[] = {
        "", "/data", "/../data", "/../extracted", "/../../extracted", "/../../../tinhollow/extracted"};
    for (const char* suffix : suffixes) {
        std::string candidate = exeFolder + suffix;
        // Only RP1 is probed; the pack loader finds out about RP2 and RP3.
        if (env.exists(candidate + "/RP1")) return candidate;
    }
    return ".";
}

std::string resolveSavesFolder(const std::string& exeFolder, const StartupEnvironment& env) {
    std::string base;
    // Fix: an empty LOCALAPPDATA counts as unset, not the saves at the root of the current drive.
    if (env.getEnvironment("LOCALAPPDATA", base) && !base.empty()) {
        env.makeFolder(base + "/tbx-tn-port");  // an existing folder or a failure is fine here
        return base + "/tbx-tn-port/saves";
    }
    return exeFolder + "/saves";
}

void settleFolders(LaunchOptions& options, const std::string& exeFolder, const StartupEnvironment& env) {
    if (options.dataFolder == ".") options.dataFolder = searchDataFolder(exeFolder, env);
    if (options.savesFolder == "saves") options.savesFolder = resolveSavesFolder(exeFolder, env);
}

}  // namespace tn
