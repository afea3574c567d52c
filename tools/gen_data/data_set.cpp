/*
 * Gathers encoded resources in a map ordered by identifier, then serialises them into three packs
 * and a jar. The builders called by buildDataSet fill the map through put, directly or by way of
 * the image, sprite and animation helpers, and buildPack and buildJar read it without changing it.
 * Bad or repeated identifiers throw at once, so mistakes surface while the set is being filled.
 */
#include "tools/gen_data/data_set.h"

#include <stdexcept>
#include <string>

#include "tools/gen_data/formats.h"
#include "tools/pack_writer/pack_writer.h"
#include "tools/png_writer/png_writer.h"
#include "tools/zip_writer/zip_writer.h"

namespace tn::gen {

void DataSet::put(int id, std::vector<uint8_t> bytes, uint8_t type) {
    // Identifier 2099 splits into pack 2, index 51. The accepted range is 1024 to 4095.
    int pack = id >> 10;
    if (pack < 1 || pack > 3) throw std::invalid_argument("data set: id " + std::to_string(id) + " names no pack");
    if (!entries_.emplace(id, Entry{std::move(bytes), type}).second)
        throw std::invalid_argument("data set: id " + std::to_string(id) + " written twice");
}

const std::vector<uint8_t>& DataSet::get(int id) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) throw std::invalid_argument("data set: no entry " + std::to_string(id));
    return it->second.bytes;
}

int DataSet::allocate(int pack) {
    if (pack < 1 || pack > 3) throw std::invalid_argument("data set: bad pack");
    int id = next_[pack]++;
    // Zero index bits mean the counter has run into the next pack, as when pack 1 reaches 2048.
    if ((id & 0x3FF) == 0) throw std::length_error("data set: pack full");
    return id;
}

void DataSet::putPng(int id, const Canvas& image) {
    put(id, tn::tools::encodePngRgba(image.width(), image.height(), image.pixels()));
}

void DataSet::putSpriteTable(int tableId, const Sheet& sheet, int imageId, int atlasWidth) {
    if (imageId == 0) imageId = allocate(tableId >> 10);
    std::vector<SpriteRow> rows;
    // Packing comes first because it fills rows, which the table encoder needs along with the
    // image identifier.
    Canvas atlas = sheet.pack(rows, atlasWidth);
    putPng(imageId, atlas);
    put(tableId, encodeSpriteTable(imageId, rows));
}

void DataSet::putAnimationSet(int setId, const Sheet& sheet) { put(setId, encodeAnimationSet(sheet.animations())); }

std::vector<uint8_t> DataSet::buildPack(int n) const {
    tn::tools::PackWriter w;
    int base = n << 10;
    auto it = entries_.lower_bound(base);
    // Stays -1 for a pack without entries, so the loop below adds nothing.
    int highest = -1;
    for (auto j = it; j != entries_.end() && j->first < base + 1024; ++j) highest = j->first - base;
    // An entry's position in the pack is its index, so gaps must be written too: with only indices
    // 0 and 3 in use, four entries go out and the middle two are empty.
    for (int i = 0; i <= highest; ++i) {
        auto e = entries_.find(base + i);
        if (e == entries_.end())
            w.add({}, 0);
        else
            w.add(e->second.bytes, e->second.type);
    }
    return w.build();
}

std::vector<uint8_t> DataSet::buildJar() const {
    tn::tools::ZipWriter zip;
    zip.add("META-INF/MANIFEST.MF", std::string("Manifest-Version: 1.0\r\nMIDlet-1: Tinhollow Demo,,tn.Demo\r\n"
                                                "MIDlet-Name: Tinhollow Demo\r\nMIDlet-Vendor: Tinhollow project\r\n"
                                                "MIDlet-Version: 1.0.0\r\n\r\n"));
    // Not runnable: a jar always carries classes, this one stands in for them.
    const std::vector<uint8_t> classFile = {0xCA, 0xFE, 0xBA, 0xBE, 0x00, 0x00, 0x00, 0x2E};
    zip.add("tn/Demo.class", classFile);
    for (int n = 1; n <= 3; ++n) zip.add("RP" + std::to_string(n), buildPack(n));
    return zip.build();
}

// Allocated identifiers follow the order of the calls, so moving a builder that allocates can
// renumber the art of others.
DataSet buildDataSet() {
    DataSet ds;
    addTables(ds);
    addTexts(ds);
    addFont(ds);
    addTilesets(ds);
    addInterface(ds);
    addPictures(ds);
    addHero(ds);
    addEnemies(ds);
    addObjects(ds);
    addLevels(ds);
    addSounds(ds);
    return ds;
}

}  // namespace tn::gen
