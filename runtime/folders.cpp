/*
 * Holds the two folder paths in function-local statics, built on first use, so static initialisers
 * elsewhere can call these functions. A setter also changes what earlier returned references show.
 */
#include "runtime/folders.h"

#include <utility>

namespace tn {

namespace {
std::string& dataFolderValue() {
    static std::string folder = ".";
    return folder;
}
std::string& savesFolderValue() {
    static std::string folder = "saves";
    return folder;
}
}  // namespace

const std::string& dataFolder() { return dataFolderValue(); }
const std::string& savesFolder() { return savesFolderValue(); }
void setDataFolder(std::string folder) { dataFolderValue() = std::move(folder); }
void setSavesFolder(std::string folder) { savesFolderValue() = std::move(folder); }

}  // namespace tn
