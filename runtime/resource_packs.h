// The resource packs RP1..RP3: every asset of the game lives in them. A pack
// is read into memory whole, once; entries are then handed out as pointers
// into its data. Identifiers carry the pack number in their upper bits and
// the entry index in their low ten bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/java_types.h"

namespace tn {

// One pack in memory; empty until loaded (every lookup in it then fails).
struct Pack {
    std::vector<uint8_t> data;     // the data area, all entries back to back
    std::vector<int32_t> sizes;    // per entry
    std::vector<int32_t> offsets;  // sizes.size() + 1 start offsets into data
    std::vector<uint8_t> types;    // per entry: 1 WAV audio, 0 MIDI music

    int32_t count() const { return static_cast<int32_t>(sizes.size()); }
};

// An entry's bytes inside its pack; (nullptr, 0) when there is no such entry.
struct ResourceEntry {
    const uint8_t* data = nullptr;
    int32_t size = 0;
};

// Reads an entry in place. It neither owns nor copies the bytes: the packs
// outlive every stream. Each read past the end throws "EOF".
struct ReadStream {
    const uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t position = 0;

    int32_t readByte();  // signed
    int32_t readUnsignedByte();
    int32_t readShort();  // big-endian, signed
    int32_t readUnsignedShort();
    int32_t readInt();

private:
    const uint8_t* take(int32_t n);
};

// Checks and decodes one pack file image; false for anything malformed.
bool parsePack(const std::vector<uint8_t>& file, Pack& out);

// Decodes a text table entry into the bytes of its strings and their start
// offsets (one more than the strings). Reads never go past the entry: bytes
// beyond it count as 0, and a short entry is kept as far as it goes.
void decodeTextTable(ResourceEntry entry, std::vector<int8_t>& textData, std::vector<int32_t>& textOffsets);

// Pack part and entry index of an identifier.
inline int32_t packOf(int32_t id) { return id >> 10; }
inline int32_t indexOf(int32_t id) { return id & 0x3FF; }

class ResourceManager {
public:
    // Loads RP1, RP2 and RP3 from the folder in that order; stops at the
    // first that is missing or malformed (the ones before it stay loaded).
    bool loadPacks(const std::string& folder);

    // An identifier with a pack part makes that pack current first; the
    // choice sticks for identifiers 0..1023 that follow.
    ResourceEntry getEntry(int32_t id);
    int32_t getEntryType(int32_t id);  // 0..255, or -1 for no such entry

    // Fresh copy of the current pack's type bytes, one per entry (length 0
    // while no valid pack is current).
    Arr<int8_t> currentPackTypes() const;

    // Replaces the current text table with the one in the entry; -1 is ignored.
    void loadTextTable(int32_t id);
    // Text k of the current table; the empty String for any index without one.
    String getText(int32_t k) const;

    // Pack 1..3, or nullptr for any other number.
    const Pack* pack(int32_t n) const;

    int32_t currentPack = 1;
    std::vector<int8_t> textData;
    std::vector<int32_t> textOffsets;

private:
    Pack packs_[3];
};

}  // namespace tn
