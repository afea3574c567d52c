// The two folders the whole game program depends on: the data folder with
// the resource packs and the saves folder with the record files. Start-up
// settles them once; the pack loader, the record store, the engine and the
// sound test read them.
#pragma once

#include <string>

namespace tn {

// UTF-8 paths. Until start-up sets them: "." and "saves".
const std::string& dataFolder();
const std::string& savesFolder();
void setDataFolder(std::string folder);
void setSavesFolder(std::string folder);

}  // namespace tn
