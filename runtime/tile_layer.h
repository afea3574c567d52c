// The level background: a grid of equal tiles cut from one tileset image.
// Cells hold 0 (empty), a static tile number (1-based) or an animated-tile
// handle -k whose current static tile the game changes over time.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/java_types.h"

namespace tn {

class Graphics;
struct Image;

struct TileLayer {
    const Image* tileset = nullptr;
    std::vector<int32_t> tileSrcX;  // per static tile t at index t - 1
    std::vector<int32_t> tileSrcY;
    // Whether static tile t (index t - 1) is wholly opaque: such tiles are
    // copied rather than blended, which is most of a level.
    std::vector<uint8_t> tileOpaque;
    Arr<int32_t> animatedTiles;  // static tile of handle -k at index k - 1
    Arr<int16_t> cells;          // columns x rows, row by row
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t scrollX = 0;  // layer pixel at the window's top-left corner
    int32_t scrollY = 0;

    // New sizes and tileset; all cells empty, no animated tiles, scroll (0, 0).
    void setup(int32_t columns, int32_t rows, const Image* tileset, int32_t tileWidth, int32_t tileHeight);
    // Appends an animated tile showing staticTile; returns its handle.
    int32_t createAnimatedTile(int32_t staticTile);
    void setAnimatedTile(int32_t handle, int32_t staticTile) { animatedTiles.at(-handle - 1) = staticTile; }
    void setCell(int32_t column, int32_t row, int32_t value);
    // Negative sizes count as 0 and empty the layer.
    void setViewSize(int32_t width, int32_t height);
    // Draws what the window shows, its top-left at the current translation.
    void paint(Graphics& g);

private:
    void paintCells(Graphics& g, int32_t a, int32_t b, int32_t w, int32_t h, int32_t dx, int32_t dy) const;
};

}  // namespace tn
