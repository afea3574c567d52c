/*
 * Cuts a tileset image into numbered tiles and paints the part of a cell grid that the view window
 * and the clip leave visible. setup records each tile's source position and opacity, and painting
 * reads those together with the cells and the animated-tile list. paint reduces the window to a
 * rectangle in layer pixels, and paintCells turns that into a range of cells. Sizes start at 0, so
 * setup and setViewSize both have to run before anything appears.
 */
#include "runtime/tile_layer.h"

#include <algorithm>

#include "runtime/graphics.h"
#include "runtime/image.h"

namespace tn {

namespace {

// Rounds down where plain C++ division truncates toward zero: -1 / 16 gives 0 with a remainder and
// differing signs, so the result is -1, not cell 0.
int32_t floorDiv(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whether every pixel of the w x h tile at (x, y), inside the image, has alpha 255.
bool isOpaque(const Image& image, int32_t x, int32_t y, int32_t w, int32_t h) {
    // A pixel buffer shorter than the stated size counts as not opaque, which keeps the loop below
    // from reading past its end.
    if (image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return false;
    // ANDing keeps a bit only if every pixel has it, so a single alpha of 254 makes the top byte
    // differ from 255.
    uint32_t all = 0xFFFFFFFFu;
    for (int32_t r = y; r < y + h; ++r) {
        const uint32_t* row = image.pixels.data() + static_cast<size_t>(r) * static_cast<size_t>(image.width) + x;
        for (int32_t c = 0; c < w; ++c) all &= row[c];
    }
    return (all >> 24) == 255u;
}

}  // namespace

void TileLayer::setup(int32_t cols, int32_t rowCount, const Image* image, int32_t tw, int32_t th) {
    // Multiplied in 64 bits because 65536 x 65536 would not fit in 32. The check comes before any
    // assignment, so a refused size leaves the layer unchanged.
    const int64_t cellCount = int64_t{cols} * rowCount;
    if (cols < 0 || rowCount < 0 || cellCount > INT32_MAX) throwJava("ArrayIndexOutOfBounds");
    columns = cols;
    rows = rowCount;
    tileset = image;
    tileWidth = tw;
    tileHeight = th;
    scrollX = 0;
    scrollY = 0;
    cells = Arr<int16_t>(static_cast<int32_t>(cellCount));
    animatedTiles = Arr<int32_t>();
    tileSrcX.clear();
    tileSrcY.clear();
    tileOpaque.clear();
    // Fix: tiles of no width or height would number without end.
    if (image == nullptr || tw <= 0 || th <= 0) return;
    // Only whole tiles get a number, row by row: an image 40 wide with 16-pixel tiles has columns
    // at 0 and 16, and tile 3 starts the second row.
    for (int32_t y = 0; y <= image->height - th; y += th) {
        for (int32_t x = 0; x <= image->width - tw; x += tw) {
            tileSrcX.push_back(x);
            tileSrcY.push_back(y);
            tileOpaque.push_back(isOpaque(*image, x, y, tw, th) ? 1 : 0);
        }
    }
}

// Earlier entries keep their index, so handles already given out stay valid; the first call fills
// index 0 and returns -1.
int32_t TileLayer::createAnimatedTile(int32_t staticTile) {
    Arr<int32_t> grown(animatedTiles.length + 1);
    std::copy(animatedTiles.raw(), animatedTiles.raw() + animatedTiles.length, grown.raw());
    grown.raw()[animatedTiles.length] = staticTile;
    animatedTiles = std::move(grown);
    return -animatedTiles.length;
}

void TileLayer::setCell(int32_t column, int32_t row, int32_t value) {
    // Column and row are checked separately: with 10 columns, column 12 of row 0 would otherwise
    // land in row 1.
    if (column < 0 || column >= columns || row < 0 || row >= rows) throwJava("ArrayIndexOutOfBounds");
    cells.at(row * columns + column) = static_cast<int16_t>(value);
}

void TileLayer::setViewSize(int32_t width, int32_t height) {
    viewWidth = std::max(width, 0);
    viewHeight = std::max(height, 0);
    // A later call with valid sizes restores only the window; setup must run again to bring back
    // tiles and cells.
    if (width < 0 || height < 0) {
        tileset = nullptr;
        tileSrcX.clear();
        tileSrcY.clear();
        tileOpaque.clear();
        cells = Arr<int16_t>();
        animatedTiles = Arr<int32_t>();
    }
}

void TileLayer::paint(Graphics& g) {
    if (tileset == nullptr || cells.length == 0 || tileWidth <= 0 || tileHeight <= 0) return;

    // Keep the window inside the layer; the tiles still land where they would have.
    const int64_t layerW = int64_t{columns} * tileWidth;
    const int64_t layerH = int64_t{rows} * tileHeight;
    // The overshoot past the far edge, or the whole negative scroll. A 320-pixel layer with a
    // 240-pixel view gives 20 at scroll 100, and -15 at scroll -15.
    const int32_t ox =
        scrollX >= 0 ? static_cast<int32_t>(std::max<int64_t>(0, int64_t{scrollX} + viewWidth - layerW)) : scrollX;
    const int32_t oy =
        scrollY >= 0 ? static_cast<int32_t>(std::max<int64_t>(0, int64_t{scrollY} + viewHeight - layerH)) : scrollY;
    const int32_t savedScrollX = scrollX, savedScrollY = scrollY;
    const int32_t savedTx = g.translateX, savedTy = g.translateY;
    // A layer pixel p lands at translateX + p - scrollX, so lowering both by ox moves the window
    // but not the tiles.
    scrollX -= ox;
    scrollY -= oy;
    g.translateX -= ox;
    g.translateY -= oy;

    // The window (0, 0, viewWidth, viewHeight) in translated coordinates, cut by the clip.
    const int64_t ex = int64_t{g.clipLeft} - g.translateX;
    const int64_t ey = int64_t{g.clipTop} - g.translateY;
    const int64_t left = std::max<int64_t>(ex, 0);
    const int64_t top = std::max<int64_t>(ey, 0);
    // Takes off what the clip cuts on each side: view 240, translateX 10 and clip 30 to 200 give
    // left 20, right cut 50 and w 170.
    const int64_t w = viewWidth - left - std::max<int64_t>(0, int64_t{g.translateX} + viewWidth - g.clipRight);
    const int64_t h = viewHeight - top - std::max<int64_t>(0, int64_t{g.translateY} + viewHeight - g.clipBottom);
    if (w > 0 && h > 0) {
        paintCells(g, static_cast<int32_t>(scrollX + left), static_cast<int32_t>(scrollY + top),
                   static_cast<int32_t>(w), static_cast<int32_t>(h), static_cast<int32_t>(left),
                   static_cast<int32_t>(top));
    }

    scrollX = savedScrollX;
    scrollY = savedScrollY;
    g.translateX = savedTx;
    g.translateY = savedTy;
}

// Draws the layer rectangle (a, b, w, h) with its top-left at (dx, dy): one
// clipped region copy per visible cell.
void TileLayer::paintCells(Graphics& g, int32_t a, int32_t b, int32_t w, int32_t h, int32_t dx, int32_t dy) const {
    const int32_t firstCol = std::max(floorDiv(a, tileWidth), 0);
    // Uses the last pixel inside the rectangle, so 32 pixels from 0 end in column 1 of 16-pixel
    // tiles, not 2.
    const int32_t lastCol = std::min(floorDiv(a + w - 1, tileWidth), columns - 1);
    const int32_t firstRow = std::max(floorDiv(b, tileHeight), 0);
    const int32_t lastRow = std::min(floorDiv(b + h - 1, tileHeight), rows - 1);
    const int32_t tiles = static_cast<int32_t>(tileSrcX.size());
    const int16_t* cell = cells.raw();
    const int32_t* animated = animatedTiles.raw();
    const uint8_t* opaque = tileOpaque.data();
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        const int32_t cellTop = r * tileHeight;
        const int32_t top = std::max(b, cellTop);
        const int32_t bottom = std::min(cellTop + tileHeight, b + h);
        for (int32_t c = firstCol; c <= lastCol; ++c) {
            int32_t t = cell[r * columns + c];
            // Handle -2 reads index 1; a handle beyond the list becomes 0 and is skipped below.
            if (t < 0) t = -t <= animatedTiles.length ? animated[-t - 1] : 0;
            // Values outside the tileset draw nothing.
            if (t <= 0 || t > tiles) continue;
            const int32_t cellLeft = c * tileWidth;
            const int32_t left = std::max(a, cellLeft);
            const int32_t right = std::min(cellLeft + tileWidth, a + w);
            // The source shifts by as much as the cell is cut: with a = 20, column 1 of 16-pixel
            // tiles starts 4 pixels into its tile.
            const int32_t sx = tileSrcX[t - 1] + left - cellLeft, sy = tileSrcY[t - 1] + top - cellTop;
            if (opaque[t - 1] != 0) {
                g.drawOpaqueRegion(tileset, sx, sy, right - left, bottom - top, left - a + dx, top - b + dy);
            } else {
                g.drawRegion(tileset, sx, sy, right - left, bottom - top, 0, left - a + dx, top - b + dy, TOP | LEFT);
            }
        }
    }
}

}  // namespace tn
