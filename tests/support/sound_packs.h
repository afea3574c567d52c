// Pack sets for the sound tests: the game's cues 2091..2097 are entries
// 43..49 of pack 2; RP1 and RP3 are empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/wav_bytes.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::test {

// A MIDI file with one empty track.
inline std::vector<uint8_t> tinyMidi() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
}

// The WAV of the sound packs: 10 ms at 8000 bytes per second.
inline std::vector<uint8_t> cueWav() { return RiffBuilder().fmt(8000).data(80).bytes(); }

// types[k] is cue k's type byte: 1 gives it cueWav(), anything else tinyMidi().
// Cues beyond types.size() do not exist.
inline bool writeSoundPacks(const std::string& folder, const std::vector<uint8_t>& types) {
    tools::PackWriter rp2;
    for (int k = 0; k < 43; ++k) rp2.add({static_cast<uint8_t>(k)}, 5);
    for (uint8_t type : types) rp2.add(type == 1 ? cueWav() : tinyMidi(), type);
    return tools::PackWriter().write(folder + "/RP1") && rp2.write(folder + "/RP2") &&
           tools::PackWriter().write(folder + "/RP3");
}

}  // namespace tn::test
