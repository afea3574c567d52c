// Small vector and picture types for the art generator: float RGB colours
// (0..255) with an alpha plane.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// The vector must not have zero length, since the length is a divisor.
inline Vec2 normalize(Vec2 a) { return a * (1.0f / length(a)); }

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 normalize(Vec3 a) {
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

// Channels may leave 0..255 while light is being added up; they are clamped only on conversion to
// bytes.
struct Color {
    float r = 0, g = 0, b = 0;
    Color clamped() const {
        return {std::clamp(r, 0.0f, 255.0f), std::clamp(g, 0.0f, 255.0f), std::clamp(b, 0.0f, 255.0f)};
    }
};
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator*(Color a, float k) { return {a.r * k, a.g * k, a.b * k}; }
// Does not clamp t: 0 gives a, 1 gives b, and values outside extrapolate.
inline Color mix(Color a, Color b, float t) { return a * (1 - t) + b * t; }

// The edges must differ. A quarter of the way from e0 to e1 gives 0.0625 * 2.5 = 0.156, halfway
// gives 0.5.
inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Pixels lie row by row and start black with alpha 0. Access is not range-checked, so callers test
// inside() or keep their loops within the picture.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), rgb_(size_t(w) * h), alpha_(size_t(w) * h, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Color& at(int x, int y) { return rgb_[size_t(y) * w_ + x]; }
    const Color& at(int x, int y) const { return rgb_[size_t(y) * w_ + x]; }
    float& alpha(int x, int y) { return alpha_[size_t(y) * w_ + x]; }
    float alpha(int x, int y) const { return alpha_[size_t(y) * w_ + x]; }
    // Changes the colour only; the alpha plane keeps its value.
    void blend(int x, int y, Color c, float a) { at(x, y) = mix(at(x, y), c, std::clamp(a, 0.0f, 1.0f)); }
    void fillAlpha(float a) { std::fill(alpha_.begin(), alpha_.end(), a); }

    // Box-filtered k-times smaller copy; colours weighted by alpha.
    Canvas downsampled(int k) const {
        // With k = 4, output column 2 averages source columns 8..11. Rows and columns left over by
        // the division are dropped.
        Canvas out(w_ / k, h_ / k);
        for (int y = 0; y < out.h_; ++y)
            for (int x = 0; x < out.w_; ++x) {
                Color sum;
                float a = 0;
                for (int j = 0; j < k; ++j)
                    for (int i = 0; i < k; ++i) {
                        const float pa = alpha(x * k + i, y * k + j);
                        sum = sum + at(x * k + i, y * k + j) * pa;
                        a += pa;
                    }
                // Dividing by the summed alpha keeps empty black pixels from darkening an edge; a
                // block with no alpha at all must skip the division.
                out.at(x, y) = a > 0 ? sum * (1.0f / a) : Color{};
                // Alpha is averaged over the whole block: 8 opaque pixels of 16 give 0.5, while
                // the colour stays at full strength.
                out.alpha(x, y) = a / float(k * k);
            }
        return out;
    }

private:
    int w_, h_;
    std::vector<Color> rgb_;
    std::vector<float> alpha_;
};

}  // namespace art
