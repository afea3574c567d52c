// launcher.cfg as any bytes: the parse must end, and what the launcher then
// writes must read back as the same settings; resolving and storing the
// data folder must not fail on any value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "launcher/install/launcher_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tn::LauncherSettings settings;
    tn::parseSettingsText(text, settings);
    // Values are trimmed and never hold a line break, so they survive a rewrite
    // (with slashes for backslashes).
    if (settings.gameData.find('\n') != std::string::npos) std::abort();
    tn::LauncherSettings again;
    tn::parseSettingsText(tn::settingsFileText(settings), again);
    std::string slashed = settings.gameData;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    if (again.gameData != slashed || again.windowed != settings.windowed) std::abort();
    const std::string folder = tn::resolveDataFolder("C:\\Games\\Tinhollow", settings.gameData);
    if (!settings.gameData.empty() && folder.empty()) std::abort();
    tn::storedDataValue("C:\\Games\\Tinhollow", folder);
    return 0;
}
