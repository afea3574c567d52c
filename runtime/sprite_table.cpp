/*
 * Turns a packed sprite table into sprites in two steps. decodeSpriteTable checks the header
 * against the entry's size and spreads the stored columns into rows of ten 16-bit values;
 * SpriteStore::makeTable then copies each row into a Sprite and keeps the memory. Nothing is
 * written to the output until the checks have passed, so a refused entry leaves it unchanged.
 */
#include "runtime/sprite_table.h"

namespace tn {

namespace {

// Columns removed by the low three flag bits: 0-1, 2-5, 6-9.
bool columnPresent(uint32_t flags, int32_t column) {
    // These comparisons rely on the order of SpriteColumn; reordering the enum would change which
    // columns a flag removes.
    if (column <= kColOffsetY) return (flags & 1) == 0;
    if (column <= kColHeight) return (flags & 2) == 0;
    return (flags & 4) == 0;
}

// One-byte values of the offset and first two aux columns are signed.
bool columnSigned(int32_t column) {
    return column == kColOffsetX || column == kColOffsetY || column == kColAux0 || column == kColAux1;
}

}  // namespace

bool decodeSpriteTable(const uint8_t* data, int32_t size, SpriteTableData& out) {
    if (data == nullptr || size < 9) return false;
    const int32_t imageId = (data[0] << 8) | data[1];
    // The length counts from byte 5, so it includes four bytes of flags and row count. Read as
    // signed, 0x8000 and above turn negative and are refused.
    const int32_t bodyLength = static_cast<int16_t>((data[3] << 8) | data[4]);
    if (bodyLength < 4 || 5 + int64_t{bodyLength} > size) return false;
    const uint32_t flags = (uint32_t{data[5]} << 8) | data[6];
    const int32_t rows = (data[7] << 8) | data[8];

    int32_t widths[kSpriteColumns] = {};
    int64_t rowBytes = 0;
    int32_t bit = 5;
    for (int32_t col = 0; col < kSpriteColumns; ++col) {
        // An absent column uses up no width bit. If the two offset columns are missing, bit 5
        // describes kColSrcX instead of kColOffsetX.
        if (!columnPresent(flags, col)) continue;
        widths[col] = ((flags >> bit) & 1) != 0 ? 1 : 2;
        ++bit;
        rowBytes += widths[col];
    }
    // This exact match lets the loops below read without bounds checks. Ten two-byte columns and 3
    // rows need 60 bytes, hence a length of 64.
    if (rowBytes * rows != bodyLength - 4) return false;
    if (rows == 0) return false;

    out.imageId = imageId;
    out.rows = rows;
    // Columns missing from the entry keep this zero.
    out.values.assign(static_cast<size_t>(rows) * kSpriteColumns, 0);
    const uint8_t* p = data + 9;
    for (int32_t col = 0; col < kSpriteColumns; ++col) {
        int16_t* dst = out.values.data() + col;
        if (widths[col] == 2) {
            for (int32_t r = 0; r < rows; ++r, p += 2)
                dst[r * kSpriteColumns] = static_cast<int16_t>((p[0] << 8) | p[1]);
        } else if (widths[col] == 1) {
            // The byte 0xFF becomes -1 in an offset column but 255 in a width column.
            const bool sign = columnSigned(col);
            for (int32_t r = 0; r < rows; ++r, ++p) {
                dst[r * kSpriteColumns] = sign ? int16_t{static_cast<int8_t>(*p)} : int16_t{*p};
            }
        }
    }
    return true;
}

Arr<Sprite*> SpriteStore::makeTable(const SpriteTableData& table, const Image* image) {
    auto block = std::make_unique<Sprite[]>(static_cast<size_t>(table.rows));
    Arr<Sprite*> result(table.rows);
    for (int32_t r = 0; r < table.rows; ++r) {
        const int16_t* v = table.values.data() + static_cast<size_t>(r) * kSpriteColumns;
        Sprite& s = block[r];
        s.offsetX = v[kColOffsetX];
        s.offsetY = v[kColOffsetY];
        s.srcX = v[kColSrcX];
        s.srcY = v[kColSrcY];
        s.width = v[kColWidth];
        s.height = v[kColHeight];
        s.aux0 = v[kColAux0];
        s.aux1 = v[kColAux1];
        s.aux2 = v[kColAux2];
        s.aux3 = v[kColAux3];
        s.image = image;
        result.raw()[r] = &s;
    }
    // Moving the block hands over the array without relocating it, so the pointers already placed
    // in result stay valid, also when blocks_ grows.
    blocks_.push_back(std::move(block));
    return result;
}

}  // namespace tn
