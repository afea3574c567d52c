// Sprite tables as stored in the packs: a small header and up to ten value
// columns, each column whole before the next, with per-column value widths.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/java_types.h"
#include "runtime/sprite.h"

namespace tn {

// Column order of the stored table.
enum SpriteColumn : int32_t {
    kColOffsetX,
    kColOffsetY,
    kColSrcX,
    kColSrcY,
    kColWidth,
    kColHeight,
    kColAux0,
    kColAux1,
    kColAux2,
    kColAux3,
    kSpriteColumns
};

struct SpriteTableData {
    int32_t imageId = 0;  // unsigned 16-bit, resolved with the table's pack current
    int32_t rows = 0;
    std::vector<int16_t> values;  // rows * kSpriteColumns, row by row
};

// Decodes an entry; false for a malformed entry or one without rows.
bool decodeSpriteTable(const uint8_t* data, int32_t size, SpriteTableData& out);

// Owns every sprite the engine has made; sprites live until the engine goes.
class SpriteStore {
public:
    // A new table of rows sprites built from the decoded values, all sharing image.
    Arr<Sprite*> makeTable(const SpriteTableData& table, const Image* image);

private:
    std::vector<std::unique_ptr<Sprite[]>> blocks_;
};

}  // namespace tn
