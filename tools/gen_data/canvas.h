// A small raster for drawing the data set's art in code: pixel-art shapes
// (no anti-aliasing, so sprites stay crisp), outlines, gradients and a
// seeded random source so every run draws the same pixels.
#pragma once

#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace tn::gen {

using Color = uint32_t;  // 0xAARRGGBB
constexpr double kPi = std::numbers::pi;

constexpr Color rgb(int r, int g, int b, int a = 255) {
    return (static_cast<Color>(a) << 24) | (static_cast<Color>(r) << 16) | (static_cast<Color>(g) << 8) |
           static_cast<Color>(b);
}
constexpr Color kClear = 0;
constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);

// Linear mix of two colours, t = 0 gives a, t = 1 gives b (alpha mixed too).
Color mix(Color a, Color b, double t);
// Brightness change: f < 1 darker, f > 1 lighter (towards white), alpha kept.
Color shade(Color c, double f);
Color withAlpha(Color c, int a);

// Deterministic generator (splitmix64); one per drawing, seeded by name.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    explicit Rng(const std::string& name);
    uint32_t next();
    double unit();              // [0, 1)
    int range(int lo, int hi);  // inclusive
private:
    uint64_t s_;
};

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Color fill = kClear);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<Color>& pixels() const { return px_; }

    Color get(int x, int y) const;
    void set(int x, int y, Color c);    // overwrite (clipped)
    void blend(int x, int y, Color c);  // alpha blend (clipped)

    void fillRect(int x, int y, int w, int h, Color c);
    void frameRect(int x, int y, int w, int h, Color c);
    void fillRoundRect(int x, int y, int w, int h, int r, Color c);
    void fillEllipse(double cx, double cy, double rx, double ry, Color c);
    void fillCircle(double cx, double cy, double r, Color c) { fillEllipse(cx, cy, r, r, c); }
    void ring(double cx, double cy, double r, double thick, Color c);
    // A thick line with round ends (a capsule).
    void line(double x0, double y0, double x1, double y1, double thick, Color c);
    void fillPolygon(const std::vector<Point>& pts, Color c);
    void gradientV(int x, int y, int w, int h, Color top, Color bottom);
    void gradientH(int x, int y, int w, int h, Color left, Color right);

    void blit(const Canvas& src, int dx, int dy, bool flipX = false, bool flipY = false);
    Canvas crop(int x, int y, int w, int h) const;

    // Surrounds every opaque area with a 1-pixel border of c (4-neighbours).
    void outline(Color c);
    // Darkens the lower-right and lightens the upper-left edges of opaque
    // areas: a cheap bevel that makes flat shapes read as metal.
    void bevel(double light, double dark);
    // Multiplies the brightness of every opaque pixel by a ramp from top to bottom.
    void shadeRamp(double top, double bottom);
    // Scatters darker/lighter pixels over opaque areas (grain, rust).
    void grain(Rng& rng, double amount, double chance);

private:
    int w_ = 0, h_ = 0;
    std::vector<Color> px_;
};

}  // namespace tn::gen
