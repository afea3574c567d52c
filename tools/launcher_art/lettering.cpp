/*
 * Builds a fixed title from overlapping polygons and rings and answers distance queries against
 * them. layOutTitle walks the letters with a running x and appends the pieces of each to a
 * Lettering; distance then takes the smallest value over all pieces, so overlapping strokes merge
 * into one shape. y grows downward, from 0 at the cap tops to H at the baseline.
 */
#include "tools/launcher_art/lettering.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

// Needs at least one point and no zero-length edge, since dot(e, e) is a divisor. Distances stay
// squared until the single root at the end.
float polygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        // An edge crossing the horizontal through p on one side flips the sign, so an odd count
        // means inside, for either winding. Pairing >= with < counts a shared vertex once.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

}  // namespace

float Lettering::distance(Vec2 p) const {
    float d = 1e9f;
    for (const Polygon& poly : polygons) d = std::min(d, polygonDistance(poly.points, p));
    for (const Ring& r : rings) {
        // Negative only between the two circles: with outer 51 and inner 30.48, l = 40 gives
        // max(-11, -9.52) = -9.52.
        const float l = length(p - r.centre);
        d = std::min(d, std::max(l - r.outer, r.inner - l));
    }
    return d;
}

Lettering layOutTitle(float H) {
    Lettering out;
    const float S = H * 0.19f;    // stroke
    const float gap = H * 0.19f;  // tracking
    float x = 0;
    // x is captured by reference, so both helpers place pieces relative to the current letter.
    auto rect = [&](float x0, float y0, float x1, float y1) {
        out.polygons.push_back({{{x + x0, y0}, {x + x1, y0}, {x + x1, y1}, {x + x0, y1}}});
    };
    // A slanted stroke between a top segment centred on xt and a bottom one on xb.
    auto slant = [&](float xt, float yt, float xb, float yb, float w) {
        out.polygons.push_back(
            {{{x + xt - w / 2, yt}, {x + xt + w / 2, yt}, {x + xb + w / 2, yb}, {x + xb - w / 2, yb}}});
    };
    for (char c : std::string("TINHOLLOW")) {
        float w = 0;
        switch (c) {
            case 'T':
                w = H * 0.84f;
                rect(0, 0, w, S);
                rect(w / 2 - S / 2, 0, w / 2 + S / 2, H);
                break;
            case 'I':
                w = S;
                rect(0, 0, S, H);
                break;
            case 'N':
                w = H * 0.80f;
                rect(0, 0, S, H);
                rect(w - S, 0, w, H);
                // The inset is half the stroke width, so the diagonal ends flush with the outer
                // corners.
                slant(S * 0.62f, 0, w - S * 0.62f, H, S * 1.24f);
                break;
            case 'H':
                w = H * 0.80f;
                rect(0, 0, S, H);
                rect(w - S, 0, w, H);
                rect(0, H / 2 - S / 2, w, H / 2 + S / 2);
                break;
            case 'O': {
                w = H * 1.02f;
                const float outer = w / 2;
                out.rings.push_back({{x + outer, H / 2}, outer, outer - S * 1.08f});
                break;
            }
            case 'L':
                w = H * 0.62f;
                rect(0, 0, S, H);
                rect(0, H - S, w, H);
                break;
            case 'W': {
                w = H * 1.22f;
                const float sw = S * 1.18f;
                slant(sw / 2, 0, w * 0.25f, H, sw);
                slant(w / 2, 0, w * 0.25f, H, sw);
                slant(w / 2, 0, w * 0.75f, H, sw);
                slant(w - sw / 2, 0, w * 0.75f, H, sw);
                break;
            }
        }
        x += w + gap;
    }
    // Drops the gap after the last letter: at H = 100, 713 of letters plus 8 gaps of 19 make 865.
    out.width = x - gap;
    return out;
}

}  // namespace art
