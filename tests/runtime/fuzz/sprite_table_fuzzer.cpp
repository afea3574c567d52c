// Any bytes as a stored sprite table: refused, or decoded into exactly the
// rows it declares, with every sprite drawable without a read outside its image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/graphics.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprite_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> entry(data, data + size);  // exact-size copy so ASan sees overreads
    tn::SpriteTableData table;
    const int32_t n = static_cast<int32_t>(entry.size() & 0x7FFFFFFF);
    if (!tn::decodeSpriteTable(entry.data(), n, table)) return 0;
    if (table.rows <= 0 || table.values.size() != static_cast<size_t>(table.rows) * tn::kSpriteColumns) {
        __builtin_trap();
    }
    static tn::Image image(13, 7, 0x80FF00FFu);
    static tn::Graphics g;
    tn::SpriteStore store;
    const tn::Arr<tn::Sprite*> sprites = store.makeTable(table, &image);
    const int32_t limit = sprites.length < 64 ? sprites.length : 64;
    for (int32_t i = 0; i < limit; ++i) {
        for (int32_t flags = 0; flags < 4; ++flags) tn::drawSprite(g, *sprites.at(i), 120, 160, flags);
    }
    return 0;
}
