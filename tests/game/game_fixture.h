// Helpers for tests of the Game: folders for its packs and saves, and short
// ways through the loading sequence.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "support/game_packs.h"
#include "support/temp_dir.h"

namespace tn::test {

// Points the data and saves folders at a fresh folder for the test and puts
// them back afterwards.
class GameFolders {
public:
    GameFolders();
    ~GameFolders();
    const std::string& data() const { return data_; }
    bool writePacks(const FixturePacks& packs) const { return packs.write(data_); }

private:
    TempDir dir_;
    std::string data_;
    std::string previousData_;
    std::string previousSaves_;
};

// Points the data folder at the demo data set (TN_DEMO_DATA) and the saves
// folder at a fresh folder, and puts both back afterwards. available() is
// false when the build made no demo data; the folders are then left alone.
class DemoDataFolders {
public:
    DemoDataFolders();
    ~DemoDataFolders();
    bool available() const { return available_; }

private:
    TempDir dir_;
    bool available_ = false;
    std::string previousData_;
    std::string previousSaves_;
};

// Loading steps 14 to 16 (the object arrays), which need no data.
void createObjects(Game& game);
// The data file and every loading step, on the packs in the data folder.
void loadGame(Game& game);

}  // namespace tn::test
