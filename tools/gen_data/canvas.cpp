/*
 * Draws shapes into a row-major array of 0xAARRGGBB pixels, with y growing downwards. The shape
 * methods and blit decide which pixels are covered and hand each to blend, which clips to the
 * canvas and composites over what is there, so shapes may hang over the edges and later calls
 * paint over earlier ones. Outline, bevel, shadeRamp and grain instead rework the pixels already
 * present, so they belong after the shapes they should affect. Rng supplies repeatable randomness
 * for grain.
 */
#include "tools/gen_data/canvas.h"

#include <algorithm>
#include <cmath>

namespace tn::gen {

namespace {

int ch(Color c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
// Clamps before rounding, so the result always fits one colour byte.
int clamp255(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

Color mix(Color a, Color b, double t) {
    auto m = [&](int s) { return clamp255(ch(a, s) + (ch(b, s) - ch(a, s)) * t); };
    return rgb(m(16), m(8), m(0), m(24));
}

// Up to 1 the factor multiplies, so 100 at 0.5 becomes 50. Above 1 the excess is the share of
// white mixed in, so 100 at 1.2 becomes 100 + 155 * 0.2 = 131, and 2 or more gives pure white.
Color shade(Color c, double f) {
    if (f <= 1.0) return rgb(clamp255(ch(c, 16) * f), clamp255(ch(c, 8) * f), clamp255(ch(c, 0) * f), ch(c, 24));
    double t = std::min(f - 1.0, 1.0);
    // White is opaque, so mix also raises the alpha; the original alpha has to be put back.
    return withAlpha(mix(c, kWhite, t), ch(c, 24));
}

Color withAlpha(Color c, int a) { return (c & 0x00FFFFFFu) | (static_cast<Color>(a & 0xFF) << 24); }

Rng::Rng(const std::string& name) : s_(1469598103934665603ull) {
    // Reading bytes as unsigned keeps values above 0x7F from being sign-extended, so a name gives
    // the same seed whether or not plain char is signed.
    for (unsigned char c : name) s_ = (s_ ^ c) * 1099511628211ull;
}

uint32_t Rng::next() {
    // Only the fixed step changes the state; the scrambling below works on the copy z.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// 24 random bits over 2^24: the largest result is 16777215 / 16777216, so 1.0 is never returned.
double Rng::unit() { return (next() & 0xFFFFFF) / 16777216.0; }

// range(3, 5) takes next() % 3, which is 0..2, and adds 3. hi must not be below lo: hi == lo - 1
// would divide by zero.
int Rng::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }

Canvas::Canvas(int w, int h, Color fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

Color Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    int a = ch(c, 24);
    if (a == 255) return set(x, y, c);
    // Besides saving work, this keeps oa above zero for the division below.
    if (a == 0) return;
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    int da = ch(d, 24);
    double sa = a / 255.0, dA = da / 255.0;
    // Source-over with straight alpha: colours are weighted by their alpha, then divided by the
    // combined alpha. White at alpha 128 over opaque black gives 0xFF808080; over a clear pixel
    // the source colour and alpha come through unchanged.
    double oa = sa + dA * (1 - sa);
    auto m = [&](int s) { return clamp255((ch(c, s) * sa + ch(d, s) * dA * (1 - sa)) / oa); };
    d = rgb(m(16), m(8), m(0), clamp255(oa * 255));
}

void Canvas::fillRect(int x, int y, int w, int h, Color c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

void Canvas::frameRect(int x, int y, int w, int h, Color c) {
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    // The sides leave out the top and bottom rows, so a translucent colour is not blended twice at
    // the corners.
    fillRect(x, y + 1, 1, h - 2, c);
    fillRect(x + w - 1, y + 1, 1, h - 2, c);
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int r, Color c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Distance from the pixel centre to the centre of the nearest corner arc, zero on an
            // axis outside the corner bands. With r = 2 the corner pixel has 1.5² + 1.5² = 4.5,
            // above 4.25, and is dropped; its neighbour has 2.5 and stays.
            double dx = 0, dy = 0;
            if (i < r) dx = r - i - 0.5;
            if (i >= w - r) dx = i - (w - r) + 0.5;
            if (j < r) dy = r - j - 0.5;
            if (j >= h - r) dy = j - (h - r) + 0.5;
            if (dx * dx + dy * dy <= r * r + 0.25) blend(x + i, y + j, c);
        }
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Color c) {
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests pixel centres, so a circle of radius 1 about (1, 1) covers exactly the 2x2
            // block from (0, 0).
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) blend(x, y, c);
        }
}

void Canvas::ring(double cx, double cy, double r, double thick, Color c) {
    int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
    int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // r is the outer radius and thick grows inwards; a thick of r or more fills the whole
            // disc.
            if (d <= r && d >= r - thick) blend(x, y, c);
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thick, Color c) {
    double rad = thick / 2;
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - rad - 1));
    int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + rad + 1));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - rad - 1));
    int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + rad + 1));
    double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
    for (int y = by0; y <= by1; ++y)
        for (int x = bx0; x <= bx1; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Position of the nearest point on the segment, clamped to its ends, which makes the
            // round caps; a zero-length line becomes a dot. Whole coordinates lie between pixels:
            // a horizontal line of thickness 1 at y = 3.5 covers row 3, while at y = 3 it covers
            // rows 2 and 3.
            double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            double dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= rad * rad) blend(x, y, c);
        }
}

void Canvas::fillPolygon(const std::vector<Point>& pts, Color c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Point& a = pts[i];
            const Point& b = pts[(i + 1) % pts.size()];
            // Half-open in y, so a vertex shared by two edges is not counted twice, horizontal
            // edges are skipped and the divisor is never zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Fills between pairs of crossings (even-odd rule), taking pixels whose centre lies in the
        // half-open span. Crossings at 1.2 and 4.0 fill x = 1 to 3, and polygons sharing an edge
        // do not overlap there.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x < static_cast<int>(std::ceil(xs[i + 1] - 0.5));
                 ++x)
                blend(x, y, c);
    }
}

void Canvas::gradientV(int x, int y, int w, int h, Color top, Color bottom) {
    // Dividing by h - 1 makes the last row exactly bottom: five rows use t = 0, 0.25, 0.5, 0.75
    // and 1. A single row takes top.
    for (int j = 0; j < h; ++j) fillRect(x, y + j, w, 1, mix(top, bottom, h > 1 ? j / double(h - 1) : 0));
}

void Canvas::gradientH(int x, int y, int w, int h, Color left, Color right) {
    for (int i = 0; i < w; ++i) fillRect(x + i, y, 1, h, mix(left, right, w > 1 ? i / double(w - 1) : 0));
}

void Canvas::blit(const Canvas& src, int dx, int dy, bool flipX, bool flipY) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int sx = flipX ? src.w_ - 1 - x : x, sy = flipY ? src.h_ - 1 - y : y;
            // Blending lets clear source pixels leave the destination visible.
            blend(dx + x, dy + y, src.get(sx, sy));
        }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
    return out;
}

void Canvas::outline(Color c) {
    // Tests run against a snapshot; otherwise fresh border pixels would count as opaque and the
    // border would spread right and down. The canvas does not grow, so a shape touching its edge
    // gets no border on that side.
    std::vector<Color> src = px_;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && ch(src[static_cast<size_t>(y) * w_ + x], 24) > 127;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                set(x, y, c);
}

void Canvas::bevel(double light, double dark) {
    std::vector<Color> src = px_;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && ch(src[static_cast<size_t>(y) * w_ + x], 24) > 127;
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (!opaque(x, y)) continue;
            Color c = src[static_cast<size_t>(y) * w_ + x];
            // Light wins where both apply, so a one-pixel-wide column is light throughout. Pixels
            // beyond the canvas count as empty, so shapes cut by its edge are bevelled there too.
            if (!opaque(x - 1, y) || !opaque(x, y - 1))
                set(x, y, shade(c, light));
            else if (!opaque(x + 1, y) || !opaque(x, y + 1))
                set(x, y, shade(c, dark));
        }
}

void Canvas::shadeRamp(double top, double bottom) {
    for (int y = 0; y < h_; ++y) {
        double f = top + (bottom - top) * (h_ > 1 ? y / double(h_ - 1) : 0);
        for (int x = 0; x < w_; ++x) {
            Color& c = px_[static_cast<size_t>(y) * w_ + x];
            // Any alpha above zero qualifies here, unlike the threshold of 127 in outline and
            // bevel.
            if (ch(c, 24) > 0) c = shade(c, f);
        }
    }
}

void Canvas::grain(Rng& rng, double amount, double chance) {
    for (Color& c : px_) {
        if (ch(c, 24) == 0) continue;
        // An amount of 0.2 gives factors from 0.8 up to 1.2. A second number is drawn only on a
        // hit, so changing the drawing or the chance shifts the pattern for later pixels.
        if (rng.unit() < chance) c = shade(c, 1.0 + (rng.unit() * 2 - 1) * amount);
    }
}

}  // namespace tn::gen
