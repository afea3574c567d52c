#include "runtime/graphics.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "runtime/file_io.h"
#include "runtime/pixel_transfer.h"

namespace tn {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int32_t kHeight = 320;

using blit::blend;

// Moves (x, y) from the anchor point to the top-left corner of a w x h box.
// BASELINE and the other bits do not move images.
inline void applyAnchor(int32_t anchor, int32_t w, int32_t h, int32_t& x, int32_t& y) {
    if (anchor & HCENTER) {
        x -= w >> 1;
    } else if (anchor & RIGHT) {
        x -= w;
    }
    if (anchor & VCENTER) {
        y -= h >> 1;
    } else if (anchor & BOTTOM) {
        y -= h;
    }
}

// Columns [x0, x1) and rows [y0, y1), in 64 bits so that boxes reaching
// past the 32-bit range cannot overflow.
struct Box {
    int64_t x0, x1, y0, y1;
};

// The part of the box [left, right) x [top, bottom) inside g's clip; empty
// when x0 >= x1 or y0 >= y1.
inline Box clipped(const Graphics& g, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {std::max<int64_t>(left, g.clipLeft), std::min<int64_t>(right, g.clipRight),
            std::max<int64_t>(top, g.clipTop), std::min<int64_t>(bottom, g.clipBottom)};
}

inline void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

}  // namespace

Graphics::Graphics() : pixels(static_cast<size_t>(240) * kHeight, kOpaqueBlack) {}

void Graphics::resize(int32_t w) {
    // Fix: a negative width gives an empty framebuffer instead of a huge allocation.
    width = w < 0 ? 0 : w;
    height = kHeight;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kOpaqueBlack);
    translateX = 0;
    translateY = 0;
    clipLeft = 0;
    clipTop = 0;
    clipRight = width;
    clipBottom = height;
}

void Graphics::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    int32_t left = x + translateX;
    int32_t top = y + translateY;
    clipLeft = std::max(0, left);
    clipTop = std::max(0, top);
    clipRight = std::min(left + w, width);
    clipBottom = std::min(top + h, height);
}

void Graphics::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    // 64-bit ends: a rectangle reaching past the 32-bit range only ever
    // covers columns that the clip excludes anyway.
    int64_t left = static_cast<int32_t>(x + translateX);
    int64_t top = static_cast<int32_t>(y + translateY);
    const auto [x0, x1, y0, y1] = clipped(*this, left, top, left + w, top + h);
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t c = colour;  // a local, so the stores cannot be taken to change it
    uint32_t* row = pixels.data() + y0 * width;
    for (int64_t j = y0; j < y1; ++j, row += width) std::fill(row + x0, row + x1, c);
}

void Graphics::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 0 || h < 0) return;
    fillRect(x, y, w + 1, 1);
    fillRect(x, y + h, w + 1, 1);
    fillRect(x, y, 1, h + 1);
    fillRect(x + w, y, 1, h + 1);
}

void Graphics::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // A clear colour leaves every pixel, and an empty clip takes them all.
    const uint32_t c = colour;
    const uint32_t a = c >> 24;
    if (a == 0u || clipLeft >= clipRight || clipTop >= clipBottom) return;
    if (a == 255u) {
        walkLine(x1, y1, x2, y2, [c](uint32_t& p) { p = c; });
    } else {
        walkLine(x1, y1, x2, y2, [c, a](uint32_t& p) { p = blend(c, a, p); });
    }
}

// The pixels of the line from (x1, y1) to (x2, y2), both ends included, that
// lie inside the clip (which is not empty), each handed to put once.
template <class Put>
void Graphics::walkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Put put) {
    int32_t xa = x1 + translateX;
    int32_t ya = y1 + translateY;
    int32_t xb = x2 + translateX;
    int32_t yb = y2 + translateY;
    // The error term in 64 bits so that far-apart ends cannot overflow it.
    int64_t dx = xb > xa ? int64_t{xb} - xa : int64_t{xa} - xb;
    int64_t dy = yb > ya ? int64_t{yb} - ya : int64_t{ya} - yb;
    uint32_t sx = xa < xb ? 1u : ~0u;
    uint32_t sy = ya < yb ? 1u : ~0u;
    int64_t err = dx - dy;
    // Coordinates from the clip's corner, unsigned: one comparison per axis
    // tells inside from outside, since those left of or above it wrap round.
    uint32_t u = static_cast<uint32_t>(xa) - static_cast<uint32_t>(clipLeft);
    uint32_t v = static_cast<uint32_t>(ya) - static_cast<uint32_t>(clipTop);
    const uint32_t uEnd = static_cast<uint32_t>(xb) - static_cast<uint32_t>(clipLeft);
    const uint32_t vEnd = static_cast<uint32_t>(yb) - static_cast<uint32_t>(clipTop);
    const uint32_t clipW = static_cast<uint32_t>(clipRight - clipLeft);
    const uint32_t clipH = static_cast<uint32_t>(clipBottom - clipTop);
    const size_t stride = static_cast<size_t>(width);
    uint32_t* const corner = pixels.data() + static_cast<size_t>(clipTop) * stride + static_cast<size_t>(clipLeft);
    for (;;) {
        if (u < clipW && v < clipH) put(corner[v * stride + u]);
        if (u == uEnd && v == vEnd) break;
        int64_t e2 = 2 * err;
        if (e2 >= -dy) {
            err -= dy;
            u += sx;
        }
        if (e2 <= dx) {
            err += dx;
            v += sy;
        }
    }
}

void Graphics::fillOval(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    const uint32_t c = colour;
    const uint32_t a = c >> 24;
    if (a == 0u) return;
    int64_t ox = static_cast<int32_t>(x + translateX);
    int64_t oy = static_cast<int32_t>(y + translateY);
    const auto [i0, i1, j0, j1] = clipped(*this, ox, oy, ox + w, oy + h);
    if (i0 >= i1 || j0 >= j1) return;
    for (int64_t j = j0; j < j1; ++j) {
        double ry = (j + 0.5 - (oy + h * 0.5)) / (h * 0.5);
        double ry2 = ry * ry;
        if (ry2 > 1.0) continue;
        // rx*rx grows monotonically away from the centre even after rounding,
        // so the covered columns of a row are one run: find its two ends.
        auto inside = [&](int64_t i) {
            double rx = (i + 0.5 - (ox + w * 0.5)) / (w * 0.5);
            return rx * rx + ry2 <= 1.0;
        };
        int64_t lo = i0;
        while (lo < i1 && !inside(lo)) ++lo;
        if (lo == i1) continue;
        int64_t hi = i1;
        while (!inside(hi - 1)) --hi;
        uint32_t* row = pixels.data() + j * width;
        if (a == 255u) {
            std::fill(row + lo, row + hi, c);
        } else {
            for (int64_t i = lo; i < hi; ++i) row[i] = blend(c, a, row[i]);
        }
    }
}

void Graphics::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t rgb) {
    int64_t ax = static_cast<int32_t>(x1 + translateX), ay = static_cast<int32_t>(y1 + translateY);
    int64_t bx = static_cast<int32_t>(x2 + translateX), by = static_cast<int32_t>(y2 + translateY);
    int64_t cx = static_cast<int32_t>(x3 + translateX), cy = static_cast<int32_t>(y3 + translateY);
    int64_t area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (area == 0) return;
    const auto [i0, i1, j0, j1] = clipped(*this, std::min({ax, bx, cx}), std::min({ay, by, cy}),
                                          std::max({ax, bx, cx}) + 1, std::max({ay, by, cy}) + 1);
    if (i0 >= i1 || j0 >= j1) return;
    uint32_t fill = 0xFF000000u | (rgb & 0x00FFFFFFu);
    // Each edge value changes by a constant step from one column to the next.
    int64_t step1 = -(cy - by), step2 = -(ay - cy), step3 = -(by - ay);
    for (int64_t j = j0; j < j1; ++j) {
        int64_t e1 = (j - by) * (cx - bx) - (i0 - bx) * (cy - by);
        int64_t e2 = (j - cy) * (ax - cx) - (i0 - cx) * (ay - cy);
        int64_t e3 = (j - ay) * (bx - ax) - (i0 - ax) * (by - ay);
        uint32_t* row = pixels.data() + j * width;
        for (int64_t i = i0; i < i1; ++i, e1 += step1, e2 += step2, e3 += step3) {
            bool in = area > 0 ? (e1 >= 0 && e2 >= 0 && e3 >= 0) : (e1 <= 0 && e2 <= 0 && e3 <= 0);
            if (in) row[i] = fill;
        }
    }
}

void Graphics::drawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t rgb) {
    colour = 0xFF000000u | (rgb & 0x00FFFFFFu);
    drawLine(x1, y1, x2, y2);
    drawLine(x2, y2, x3, y3);
    drawLine(x3, y3, x1, y1);
}

void Graphics::drawImage(const Image* image, int32_t x, int32_t y, int32_t anchor) {
    if (image == nullptr) return;
    int32_t w = image->width;
    int32_t h = image->height;
    applyAnchor(anchor, w, h, x, y);
    copyRegion(*image, 0, 0, w, h, 0, x, y);
}

void Graphics::drawRegion(const Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform,
                          int32_t x, int32_t y, int32_t anchor) {
    if (image == nullptr) return;
    applyAnchor(anchor, w, h, x, y);
    copyRegion(*image, sx, sy, w, h, transform, x, y);
}

void Graphics::drawOpaqueRegion(const Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t x,
                                int32_t y) {
    if (image == nullptr) return;
    blit::Rows r;
    if (!regionRows(*image, sx, sy, w, h, 0, x, y, r)) return;
#if defined(TN_BLIT_AVX2)
    if (blit::kHaveAvx2 && r.n >= 8) {
        blit::copyRowsAvx2(r);
        return;
    }
#endif
    for (int64_t i = 0; i < r.count; ++i) {
        std::memcpy(r.d + i * r.dStride, r.s + i * r.sStride, static_cast<size_t>(r.n) * sizeof(uint32_t));
    }
}

// Every destination pixel is tested against the clip and every source pixel
// against the image, but as ranges: the columns that pass both tests are the
// same for every row, so they are worked out once. False when nothing is left.
// Inline: each tile and glyph pays for it, and with the transform known at
// the call the branches for the other transforms fall away.
inline bool Graphics::regionRows(const Image& image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform,
                                 int32_t x, int32_t y, blit::Rows& rows) {
    if (w <= 0 || h <= 0) return false;
    int64_t iw = image.width;
    int64_t ih = image.height;
    if (iw <= 0 || ih <= 0 || image.pixels.size() < static_cast<uint64_t>(iw) * static_cast<uint64_t>(ih)) {
        return false;
    }
    const bool flipRows = (transform & 1) != 0;
    const bool mirror = (transform & 2) != 0;
    int64_t dx = static_cast<int32_t>(x + translateX);
    int64_t dy = static_cast<int32_t>(y + translateY);

    // Columns k of the region: inside [0, w), on screen inside the clip, and
    // reading a source column inside the image.
    int64_t k0 = std::max<int64_t>(0, clipLeft - dx);
    int64_t k1 = std::min<int64_t>(w, clipRight - dx);
    if (mirror) {  // source column sx + w - 1 - k
        k0 = std::max<int64_t>(k0, int64_t{sx} + w - iw);
        k1 = std::min<int64_t>(k1, int64_t{sx} + w);
    } else {  // source column sx + k
        k0 = std::max<int64_t>(k0, -int64_t{sx});
        k1 = std::min<int64_t>(k1, iw - sx);
    }
    if (k0 >= k1) return false;
    // Rows i likewise: inside the clip and reading a source row inside the image.
    int64_t i0 = std::max<int64_t>(0, clipTop - dy);
    int64_t i1 = std::min<int64_t>(h, clipBottom - dy);
    if (flipRows) {  // source row sy + h - 1 - i
        i0 = std::max<int64_t>(i0, int64_t{sy} + h - ih);
        i1 = std::min<int64_t>(i1, int64_t{sy} + h);
    } else {  // source row sy + i
        i0 = std::max<int64_t>(i0, -int64_t{sy});
        i1 = std::min<int64_t>(i1, ih - sy);
    }
    if (i0 >= i1) return false;
    const int64_t srcRow = flipRows ? int64_t{sy} + h - 1 - i0 : int64_t{sy} + i0;
    const int64_t srcCol = mirror ? int64_t{sx} + w - 1 - k0 : int64_t{sx} + k0;
    rows = {pixels.data() + (dy + i0) * width + dx + k0,
            width,
            image.pixels.data() + srcRow * iw + srcCol,
            flipRows ? -iw : iw,
            k1 - k0,
            i1 - i0};
    return true;
}

void Graphics::copyRegion(const Image& image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t transform,
                          int32_t x, int32_t y) {
    blit::Rows rows;
    if (!regionRows(image, sx, sy, w, h, transform, x, y, rows)) return;
    if ((transform & 2) != 0) {
        blit::transferRows<-1>(rows);
    } else {
        blit::transferRows<1>(rows);
    }
}

bool Graphics::writeBmp(const std::string& path) const {
    static_assert(std::endian::native == std::endian::little, "pixels are written as stored: B, G, R, A");
    std::FILE* f = openFile(path, "wb");
    if (f == nullptr) return false;
    uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    uint32_t dataSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4u;
    put32(header + 2, dataSize + 54u);
    put32(header + 10, 54u);
    put32(header + 14, 40u);
    put32(header + 18, static_cast<uint32_t>(width));
    put32(header + 22, static_cast<uint32_t>(-height));
    put16(header + 26, 1u);
    put16(header + 28, 32u);
    // Fix: every write and the close are checked, so a full disk is reported as a failure.
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    if (ok && !pixels.empty()) ok = std::fwrite(pixels.data(), sizeof(uint32_t), pixels.size(), f) == pixels.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace tn
