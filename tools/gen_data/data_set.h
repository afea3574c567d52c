// The three packs under construction, addressed by the game's resource
// identifiers (pack = id >> 10, index = id & 0x3FF), and the demo jar.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/gen_data/canvas.h"
#include "tools/gen_data/sheet.h"

namespace tn::gen {

constexpr uint8_t kTypeMidi = 0;
constexpr uint8_t kTypeWav = 1;

class DataSet {
public:
    // Stores an entry; an identifier may be set only once.
    void put(int id, std::vector<uint8_t> bytes, uint8_t type = 0);
    bool has(int id) const { return entries_.count(id) != 0; }
    const std::vector<uint8_t>& get(int id) const;

    // A free identifier of the pack for art that no fixed id names, taken
    // after the highest one the game reads (RP1: 1096 on, RP2: 2099 on,
    // RP3: 3073 on), in the order asked.
    int allocate(int pack);

    void putPng(int id, const Canvas& image);
    // Writes the sheet's atlas as an RGBA image (at imageId, or a newly
    // allocated id of the table's pack when 0) and the sprite table at tableId.
    void putSpriteTable(int tableId, const Sheet& sheet, int imageId = 0, int atlasWidth = 256);
    // The animation set of the sheet at setId.
    void putAnimationSet(int setId, const Sheet& sheet);

    // Pack n (1..3): every index up to the highest one used; gaps are empty entries.
    std::vector<uint8_t> buildPack(int n) const;
    // RP1..RP3 at the root, with a manifest and a placeholder class, as a jar has.
    std::vector<uint8_t> buildJar() const;

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        uint8_t type;
    };
    std::map<int, Entry> entries_;
    int next_[4] = {0, 1096, 2099, 3073};
};

// Builders, one per concern; each fills its part of the data set.
void addTilesets(DataSet& ds);
void addInterface(DataSet& ds);
void addPictures(DataSet& ds);
void addHero(DataSet& ds);
void addEnemies(DataSet& ds);
void addObjects(DataSet& ds);
void addFont(DataSet& ds);
void addTexts(DataSet& ds);
void addTables(DataSet& ds);
void addLevels(DataSet& ds);
void addSounds(DataSet& ds);

// Everything, in a fixed order.
DataSet buildDataSet();

}  // namespace tn::gen
