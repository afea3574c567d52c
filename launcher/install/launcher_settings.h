// launcher.cfg: where the unpacked game data lives and whether the game
// starts in a window, as key=value lines beside the launcher.
#pragma once

#include <string>

namespace tn {

struct LauncherSettings {
    std::string gameData;  // UTF-8, as stored (relative to the launcher or absolute)
    bool windowed = false;
};

// Resets settings to the defaults, then fills them from the file. False when
// the file could not be opened (the defaults then stay).
bool readSettings(const std::string& path, LauncherSettings& settings);
// The same from the file's text.
void parseSettingsText(const std::string& text, LauncherSettings& settings);

// Rewrites the whole file. False when it could not be written; the old file
// then stays as it was.
bool writeSettings(const std::string& path, const LauncherSettings& settings);

// The text written to the file.
std::string settingsFileText(const LauncherSettings& settings);

// The folder a stored game-data value names, with Windows path rules (drive
// letters, UNC roots), always spelt with backslashes. Empty for an empty value.
std::string resolveDataFolder(const std::string& launcherFolder, const std::string& gameData);

// The value to store for a data folder: relative to the launcher folder when
// it lies inside it, otherwise the folder itself.
std::string storedDataValue(const std::string& launcherFolder, const std::string& dataFolder);

}  // namespace tn
