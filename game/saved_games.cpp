// The saved games: the three slots' summaries, erasing and loading a slot,
// and the progress record that says whether the game has been completed.
#include "game/constants.h"
#include "game/plover_midlet.h"
#include "runtime/record_store.h"

namespace tn {

namespace {

// Reads of a record, each checked against the record's own length.
int32_t byteAt(const Arr<int8_t>& r, int32_t at) { return r.at(at); }

int32_t shortAt(const Arr<int8_t>& r, int32_t at) {
    return static_cast<int16_t>((static_cast<uint8_t>(r.at(at)) << 8) | static_cast<uint8_t>(r.at(at + 1)));
}

int32_t intAt(const Arr<int8_t>& r, int32_t at) {
    const uint32_t hi = static_cast<uint16_t>(shortAt(r, at));
    const uint32_t lo = static_cast<uint16_t>(shortAt(r, at + 2));
    return static_cast<int32_t>((hi << 16) | lo);
}

// The record as the slot buffer keeps it: at least a whole save record.
// Fix: a short or missing record is zero-padded to 218 bytes, so the slot buffer serves every later save.
Arr<int8_t> asSlotBuffer(const Arr<int8_t>& record) {
    if (record.length >= PloverMIDlet::saveRecordSize) return record;
    Arr<int8_t> padded(PloverMIDlet::saveRecordSize);
    for (int32_t i = 0; i < record.length; ++i) padded.at(i) = record.at(i);
    return padded;
}

// Byte 0 and the play time at 195..198.
constexpr int32_t summaryLength = 199;

// The progress record as stored, over the copy in memory when there is one.
// Fix: a record too short for byte 1 reads as fresh (not completed), which completing the game then writes.
void takeProgressRecord() {
    const Arr<int8_t> r = readRecord(PloverMIDlet::recordIds.at(3));
    if (r.isNull()) return;
    PloverMIDlet::progressRecord = r.length >= 2 ? r : Arr<int8_t>(3);
}

}  // namespace

void PloverMIDlet::readSaveSummaries() {
    for (int32_t i = 0; i < 3; ++i) {
        const Arr<int8_t> record = readRecord(recordIds.at(i));
        slotBuffer = asSlotBuffer(record);
        // Fix: a missing or short record reads as an unused slot and the later slots are still read; it used to throw.
        const bool readable = !record.isNull() && record.length >= summaryLength;
        slotUsed.at(i) = static_cast<int8_t>(readable ? byteAt(record, 0) : 0);
        slotPlayTime.at(i) = readable ? intAt(record, 195) : 0;
    }
}

bool PloverMIDlet::eraseSaveSlot(int32_t slot) {
    for (int32_t i = 0; i < saveRecordSize; ++i) slotBuffer.at(i) = 0;
    return writeRecord(recordIds.at(slot), slotBuffer);
}

void PloverMIDlet::loadGameFromSlot(Game& g, int32_t slot) {
    const Arr<int8_t> r = readRecord(recordIds.at(slot));
    slotBuffer = asSlotBuffer(r);
    g.resetMessageState();
    // Every field in offset order; a record too short for one throws there.
    byteAt(r, 0);
    g.destinations = intAt(r, 1);
    g.secretItems = intAt(r, 5);
    g.hintFlags = intAt(r, 9);
    g.weaponsOwned = byteAt(r, 13) & 0xFF;
    for (int32_t w = 0; w < 8; ++w) g.weaponLevel.at(w) = static_cast<int8_t>(byteAt(r, 14 + w));
    for (int32_t w = 0; w < 8; ++w) g.weaponKills.at(w) = static_cast<int16_t>(shortAt(r, 22 + 2 * w));
    for (int32_t w = 0; w < 8; ++w) g.ammo.at(w) = static_cast<int16_t>(shortAt(r, 38 + 2 * w));
    g.bolts = intAt(r, 54);
    g.doorBits = byteAt(r, 58);  // sign-extended
    for (int32_t k = 0; k < 3; ++k) g.switchMasks.at(k) = intAt(r, 59 + 4 * k);
    for (int32_t t = 0; t < 6; ++t) {
        for (int32_t row = 0; row < 2; ++row) {
            const Arr<int8_t>& bytes = g.rowTables.at(t).at(row);
            for (int32_t i = 0; i < 10; ++i) bytes.at(i) = static_cast<int8_t>(byteAt(r, 71 + (2 * t + row) * 10 + i));
        }
    }
    g.reservedProgress = intAt(r, 191);
    g.playTime = intAt(r, 195);
    g.storySpotArmed = byteAt(r, 199) == 1;
    g.newDestination = intAt(r, 200);
    g.hintFlags2 = intAt(r, 204);
    g.totalScore = intAt(r, 208);
    g.bonusMode = byteAt(r, 216) != 0;
    byteAt(r, 217);  // the slot the record was saved from
    // Fix: later saves go to the slot loaded from; the record's own slot byte could overwrite another game or throw.
    g.saveSlot = slot;
    if (r.length >= saveRecordSize) {
        g.menuCursor = 0;
        g.menuChoice = 0;
        g.focusNewDestination();  // the galaxy map opens on the newest destination
        g.gameState = screen::GalaxyMap;
    }
}

bool PloverMIDlet::gameCompleted() {
    if (!progressLoaded) {
        takeProgressRecord();
        progressLoaded = true;
    }
    return progressRecord.at(1) != 0;
}

void PloverMIDlet::markGameCompleted(Game& g) {
    takeProgressRecord();
    progressRecord.at(1) = 1;
    if (!writeRecord(recordIds.at(3), progressRecord)) {
        g.repaintRequested = true;
        g.gameState = screen::FrontEnd;
    }
}

}  // namespace tn
