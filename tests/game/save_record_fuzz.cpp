// The saved games as any bytes: three slot records and the progress record,
// each missing, short, whole or long. Reading the summaries, loading each
// slot and asking for the progress may throw a JavaException and nothing
// else; afterwards a save of the game is a whole record that loads back.
//
// Input: for each of records 1..4 a big-endian 16-bit length (0xFFFF: the
// record is missing) and that many bytes (fewer when the input ends first).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/game.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "runtime/file_io.h"
#include "runtime/folders.h"
#include "runtime/record_store.h"

namespace {

using tn::Arr;
using tn::JavaException;
using tn::PloverMIDlet;

struct World {
    std::unique_ptr<PloverMIDlet> midlet;
    World() {
        const std::string root =
            (std::filesystem::temp_directory_path() / ("tn_save_fuzz_" + std::to_string(::getpid()))).string();
        tn::makeFolder(root);
        tn::makeFolder(root + "/data");  // no packs: the record store needs none
        tn::setDataFolder(root + "/data");
        tn::setSavesFolder(root + "/saves");
        midlet = std::make_unique<PloverMIDlet>();
        tn::test::createObjects(midlet->game());
    }
};

template <class F>
void mayThrowJava(F&& f) {
    try {
        f();
    } catch (const JavaException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    tn::Game& game = world.midlet->game();
    PloverMIDlet::slotBuffer = Arr<int8_t>(PloverMIDlet::saveRecordSize);
    PloverMIDlet::progressRecord = Arr<int8_t>(3);
    PloverMIDlet::progressLoaded = false;
    game.saveSlot = -1;

    size_t at = 0;
    for (int32_t id = 1; id <= 4; ++id) {
        uint32_t length = 0xFFFF;
        if (at + 2 <= size) {
            length = (uint32_t{data[at]} << 8) | data[at + 1];
            at += 2;
        }
        if (length == 0xFFFF) {
            tn::writeRecord(id, Arr<int8_t>());
            continue;
        }
        if (length > size - at) length = static_cast<uint32_t>(size - at);
        Arr<int8_t> record(static_cast<int32_t>(length));
        for (uint32_t i = 0; i < length; ++i) record.at(static_cast<int32_t>(i)) = static_cast<int8_t>(data[at + i]);
        at += length;
        if (!tn::writeRecord(id, record)) std::abort();
    }

    mayThrowJava([] { PloverMIDlet::readSaveSummaries(); });
    for (int32_t slot = 0; slot < 3; ++slot) {
        bool loaded = false;
        mayThrowJava([&] {
            PloverMIDlet::loadGameFromSlot(game, slot);
            loaded = true;
        });
        if (loaded && game.saveSlot != slot) std::abort();  // saves go where the game came from
    }
    mayThrowJava([] { PloverMIDlet::gameCompleted(); });
    mayThrowJava([&] { PloverMIDlet::markGameCompleted(game); });

    // A save now, into the slot of the last game loaded (slot 0 as a new game
    // would have it when none loaded), must be a whole record that loads.
    const int32_t slot = game.saveSlot >= 0 ? game.saveSlot : 0;
    if (game.destinations == 0) game.destinations = 1;
    game.bolts = 424242;
    try {
        PloverMIDlet::saveGameToSlot(game, slot);
        const Arr<int8_t> saved = tn::readRecord(slot + 1);
        if (saved.length < PloverMIDlet::saveRecordSize || saved.at(0) != 1) std::abort();
        game.bolts = 0;
        PloverMIDlet::loadGameFromSlot(game, slot);
        if (game.bolts != 424242 || game.saveSlot != slot) std::abort();
    } catch (const JavaException&) {
        std::abort();
    }
    return 0;
}
