// The one software framebuffer with the drawing state of a Java ME Graphics:
// colour, clip rectangle and translation, plus the shapes and image transfers
// the game uses. Pixels are 0xAARRGGBB, top row first, rows packed, so the
// host can hand them to a 32-bit top-down bitmap as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/image.h"

namespace tn::blit {
struct Rows;
}

namespace tn {

// Anchor bits, Java ME names and values.
inline constexpr int32_t HCENTER = 1;
inline constexpr int32_t VCENTER = 2;
inline constexpr int32_t LEFT = 4;
inline constexpr int32_t RIGHT = 8;
inline constexpr int32_t TOP = 16;
inline constexpr int32_t BOTTOM = 32;
inline constexpr int32_t BASELINE = 64;

class Graphics {
public:
    int32_t width = 240;
    int32_t height = 320;
    std::vector<uint32_t> pixels;  // width * height, row-major, top row first
    uint32_t colour = 0xFF000000u;
    // Framebuffer coordinates; left and top inclusive, right and bottom exclusive.
    int32_t clipLeft = 0;
    int32_t clipTop = 0;
    int32_t clipRight = 240;
    int32_t clipBottom = 320;
    int32_t translateX = 0;
    int32_t translateY = 0;

    Graphics();

    // New width (height stays 320): opaque black pixels, no translation,
    // clip to the whole framebuffer. The colour is kept.
    void resize(int32_t w);

    void setColor(uint32_t argb) { colour = argb; }
    void translate(int32_t dx, int32_t dy) {
        translateX += dx;
        translateY += dy;
    }
    // Replaces the clip (no intersection with the previous one), clamped to the framebuffer.
    void setClip(int32_t x, int32_t y, int32_t w, int32_t h);

    // Overwrites with colour, alpha included; never blends.
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Outline covering (w + 1) x (h + 1) pixels.
    void drawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void fillOval(int32_t x, int32_t y, int32_t w, int32_t h);
    // Opaque fill in rgb (low 24 bits); colour is left as it was.
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t rgb);
    // Sets colour to opaque rgb (it stays set), then draws the three edges.
    void drawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t rgb);

    // Image pixels blend by their own alpha. A null image draws nothing.
    void drawImage(const Image* image, int32_t x, int32_t y, int32_t anchor);
    // transform bit 0: rows bottom to top; bit 1: columns right to left;
    // higher bits are ignored.
    void drawRegion(const Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform, int32_t x,
                    int32_t y, int32_t anchor);
    // drawRegion untransformed at a top-left corner, for a region the caller
    // knows to be wholly opaque: its rows are copied as drawRegion would leave them.
    void drawOpaqueRegion(const Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x, int32_t y);

    // 32-bit top-down BMP of the framebuffer at a UTF-8 path; false unless
    // the whole file was written and closed.
    bool writeBmp(const std::string& path) const;

private:
    template <class Put>
    void walkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Put put);
    // The clipped rows that a region drawn at (x, y) covers; false if none.
    bool regionRows(const Image& image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform, int32_t x,
                    int32_t y, blit::Rows& rows);
    void copyRegion(const Image& image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform, int32_t x,
                    int32_t y);
};

}  // namespace tn
