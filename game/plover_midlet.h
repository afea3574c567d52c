// The game's MIDlet: it creates and owns the one Game, passes the host's
// lifecycle calls on to it, and holds the saved games' record buffers. The
// save operations are statics, which the game's menus call with the game
// they read or write.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game.h"
#include "runtime/midlet.h"

namespace tn {

class PloverMIDlet : public MIDlet {
public:
    PloverMIDlet();
    ~PloverMIDlet() override;

    void startApp() override;
    void pauseApp() override;
    // Auto-saves a game in progress into its slot, then asks the program to end.
    void destroyApp(bool unconditional) override;

    Game& game() { return *game_; }

    // Record ids of save slots 0..2 and of the progress record.
    static Arr<int32_t> recordIds;
    static Arr<int8_t> slotBuffer;  // the save record being read or written
    static Arr<int8_t> progressRecord;
    static bool progressLoaded;
    static Arr<int8_t> slotUsed;       // byte 0 of each slot's record
    static Arr<int32_t> slotPlayTime;  // the playTime stored in each slot

    static constexpr int32_t saveRecordSize = 218;

    // Writes the save record of the game into slotBuffer (at least 218
    // bytes); bytes 212..215 keep what they held.
    static void buildSaveRecord(const Game& game);
    // Builds the record and writes it as the slot's record; nothing when no
    // destination is unlocked. A failed write is not reported.
    static void saveGameToSlot(const Game& game, int32_t slot);

    // The three slots' used flags and play times (a missing slot is empty).
    static void readSaveSummaries();
    // Writes 218 zero bytes as the slot's record; false when that failed.
    static bool eraseSaveSlot(int32_t slot);
    // Applies the slot's record to the game and opens the galaxy map; a
    // missing or short record throws at its first missing field.
    static void loadGameFromSlot(Game& game, int32_t slot);
    // Byte 1 of the progress record (read from the store the first time).
    static bool gameCompleted();
    // Sets byte 1 of the progress record and writes it; a failed write sends
    // the game to the front end.
    static void markGameCompleted(Game& game);

private:
    std::unique_ptr<Game> game_;
};

}  // namespace tn
