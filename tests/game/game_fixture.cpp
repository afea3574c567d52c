/*
 * Switches the program-wide data and saves folders for the lifetime of a guard object, and takes a
 * Game through its loading steps without its normal update loop.
 */
#include "game_fixture.h"

#include <cstdlib>

#include "runtime/file_io.h"
#include "runtime/folders.h"

namespace tn::test {

GameFolders::GameFolders() : data_(dir_.file("data")), previousData_(dataFolder()), previousSaves_(savesFolder()) {
    makeFolder(data_);
    setDataFolder(data_);
    setSavesFolder(dir_.file("saves"));
}

GameFolders::~GameFolders() {
    setDataFolder(previousData_);
    setSavesFolder(previousSaves_);
}

DemoDataFolders::DemoDataFolders() : previousData_(dataFolder()), previousSaves_(savesFolder()) {
    const char* folder = std::getenv("TN_DEMO_DATA");
    // An unset or empty variable, or a folder without RP1, returns before either folder is
    // changed.
    if (folder == nullptr || *folder == '\0' || !pathExists(std::string(folder) + "/RP1")) return;
    available_ = true;
    setDataFolder(folder);
    setSavesFolder(dir_.file("saves"));
}

DemoDataFolders::~DemoDataFolders() {
    setDataFolder(previousData_);
    setSavesFolder(previousSaves_);
}

void createObjects(Game& game) {
    // The loop has no increment: it relies on loadingStep() to advance loadStep.
    for (game.loadStep = 14; game.loadStep <= 16;) game.loadingStep();
}

void loadGame(Game& game) {
    game.readGameData();
    for (game.loadStep = 0; game.loadStep <= 16;) game.loadingStep();
}

}  // namespace tn::test
