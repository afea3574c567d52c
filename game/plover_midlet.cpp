#include "game/plover_midlet.h"

#include "game/constants.h"
#include "runtime/record_store.h"

namespace tn {

Arr<int32_t> PloverMIDlet::recordIds{1, 2, 3, 4};
Arr<int8_t> PloverMIDlet::slotBuffer(PloverMIDlet::saveRecordSize);
Arr<int8_t> PloverMIDlet::progressRecord(3);
bool PloverMIDlet::progressLoaded = false;
Arr<int8_t> PloverMIDlet::slotUsed;
Arr<int32_t> PloverMIDlet::slotPlayTime;

PloverMIDlet::PloverMIDlet() {
    slotUsed = Arr<int8_t>(3);
    slotPlayTime = Arr<int32_t>(3);
    // The engine part loads the packs and makes the saves folder.
    game_ = std::make_unique<Game>(this);
    current = game_.get();
    game_->gameState = screen::LoadingStart;
    getAppProperty(u"Cheat-Mode");  // nothing in this system depends on it
}

PloverMIDlet::~PloverMIDlet() = default;

void PloverMIDlet::startApp() { game_->midletStart(); }

void PloverMIDlet::pauseApp() { game_->pauseGame(); }

void PloverMIDlet::destroyApp(bool unconditional) {
    (void)unconditional;
    Game& g = *game_;
    bool savable = false;
    switch (g.gameState) {
        case screen::Playing:
        case screen::ChallengeList:
        case screen::Ending:
        case screen::GalaxyMap:
        case screen::PauseMenu:
        // Fix: the level's screens over play save too, or closing there would lose the level since the last save.
        case screen::PauseOptions:
        case screen::ConfirmQuit:
        case screen::QuickSelect:
        case screen::SaveOrReplay:
        case screen::ConfirmLeave:
        case screen::Vendor:
        case screen::VendorConfirm:
        case screen::VendorNoBolts:
        case screen::ChallengeBriefing:
        case screen::ChallengeWon:
        case screen::Results:
        case screen::ChallengeLost:
            savable = true;
            break;
        default:
            break;
    }
    // Fix: the quit event goes out whatever the save did; a save that throws must not leave the program running.
    try {
        if (savable && g.currentLevel != 0 && g.saveSlot >= 0 && g.saveSlot <= 2 && g.destinations != 0) {
            // The finished level counts as its "save" item would count it.
            if (g.gameState == screen::SaveOrReplay) g.totalScore += g.levelScore;
            buildSaveRecord(g);
            writeRecord(recordIds.at(g.saveSlot), slotBuffer);
        }
    } catch (const JavaException&) {
        g.onEvent(3);
        throw;
    }
    g.onEvent(3);  // stops the sounds and ends the main loop
}

void PloverMIDlet::saveGameToSlot(const Game& g, int32_t slot) {
    // Fix: a game without a slot (level from the command line) saves nothing; the slot's record id used to throw.
    if (g.destinations == 0 || slot < 0 || slot > 2) return;
    buildSaveRecord(g);
    writeRecord(recordIds.at(slot), slotBuffer);  // a failed write is not reported
}

}  // namespace tn
