// The save record: 218 bytes, big-endian, in the layout every saved game
// has, written from the game's fields.
#include "game/plover_midlet.h"

namespace tn {

namespace {

void putByte(const Arr<int8_t>& b, int32_t at, int32_t v) { b.at(at) = static_cast<int8_t>(v); }

void putShort(const Arr<int8_t>& b, int32_t at, int32_t v) {
    putByte(b, at, v >> 8);
    putByte(b, at + 1, v);
}

void putInt(const Arr<int8_t>& b, int32_t at, int32_t v) {
    putShort(b, at, v >> 16);
    putShort(b, at + 2, v);
}

}  // namespace

void PloverMIDlet::buildSaveRecord(const Game& g) {
    const Arr<int8_t>& b = slotBuffer;
    putByte(b, 0, 1);
    putInt(b, 1, g.destinations);
    putInt(b, 5, g.secretItems);
    putInt(b, 9, g.hintFlags);
    putByte(b, 13, g.weaponsOwned);
    for (int32_t w = 0; w < 8; ++w) {
        putByte(b, 14 + w, g.weaponLevel.at(w));
        putShort(b, 22 + 2 * w, g.weaponKills.at(w));
        putShort(b, 38 + 2 * w, g.ammo.at(w));
    }
    putInt(b, 54, g.bolts);
    putByte(b, 58, g.doorBits);
    for (int32_t k = 0; k < 3; ++k) putInt(b, 59 + 4 * k, g.switchMasks.at(k));
    // Twelve rows of ten: both rows of each of the six tables in turn.
    for (int32_t t = 0; t < 6; ++t) {
        for (int32_t row = 0; row < 2; ++row) {
            const Arr<int8_t>& bytes = g.rowTables.at(t).at(row);
            for (int32_t i = 0; i < 10; ++i) putByte(b, 71 + (2 * t + row) * 10 + i, bytes.at(i));
        }
    }
    putInt(b, 191, g.reservedProgress);
    putInt(b, 195, g.playTime);
    putByte(b, 199, g.storySpotArmed ? 1 : 0);
    putInt(b, 200, g.newDestination);
    putInt(b, 204, g.hintFlags2);
    putInt(b, 208, g.totalScore);
    // 212..215 are not written.
    putByte(b, 216, g.bonusMode ? 1 : 0);
    putByte(b, 217, g.saveSlot);
}

}  // namespace tn
