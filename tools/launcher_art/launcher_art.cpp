// Draws the launcher's key art (1400 x 1044 RGBA PNG) and its icon (ICO with
// 16 to 256 pixel images) from nothing but arithmetic: a night sky, a ringed
// planet, a rocket and the title lettering built from our own shapes.
//
//   launcher_art <output folder>     writes key_art.png and icon.ico
//
// The results are committed under launcher/app/assets; run this again only
// to change them.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/launcher_art/canvas.h"
#include "tools/launcher_art/lettering.h"

// PNGs through zlib's compressor: much smaller than stb's own.
static unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int) {
    // compressBound gives the worst-case size, so the buffer can't be too small. compress2 then
    // overwrites size with the number of bytes really used.
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), 9) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    // The caller owns the buffer. It comes from malloc because stb_image_write releases it with
    // its own free macro, which is plain free by default.
    return out;
}
// Must be defined before the header is included, or stb compiles in its own compressor.
#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

namespace art {

namespace {

// exp(-d / scale), reaching exactly zero at radius, so glows drawn in a
// bounding box leave no edge.
float falloff(float d, float scale, float radius) {
    // Distances of zero or less give exactly 1, so the inside of a shape gets the full glow.
    if (d >= radius) return 0.0f;
    // The value the curve would still have at the radius is subtracted and the rest stretched back
    // to 0..1. With scale 7 and radius 26 it is 0.024, and a distance of 7 gives (0.368 - 0.024) /
    // 0.976 = 0.35.
    const float floor = std::exp(-radius / scale);
    return (std::exp(-std::max(0.0f, d) / scale) - floor) / (1.0f - floor);
}

// Each octave doubles the frequency and halves the strength. The sum can be negative, so callers
// shift and clamp it; different z values pick unrelated patterns from the same noise.
float fbm(float x, float y, float z, int octaves = 5) { return stb_perlin_fbm_noise3(x, y, z, 2.0f, 0.5f, octaves); }

// Small deterministic generator, so every run draws the same picture.
struct Random {
    uint64_t state;
    // The + 1 keeps seed 0 from producing state 0, which the shifts and xors below could never
    // leave.
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Keeps 24 bits, which a float holds exactly, and divides by 2^24. The result can be 0 but
        // stays below 1.
        return static_cast<float>((state >> 40) & 0xFFFFFF) / 16777216.0f;
    }
};

// ---- the key art ---------------------------------------------------------

constexpr int kWidth = 1400, kHeight = 1044;

// Placement shared by the painters, in pixels with y pointing down. The ring and its shadow are
// worked out from the planet's values, so moving the planet carries them along. The exhaust trail
// is different: its end point and its pixel box are fixed numbers in paintRocket.
struct Scene {
    // Planet and ring.
    Vec2 planet{1085, 330};
    float planetRadius = 225;
    // Negative lifts the right-hand end of the ring, since y points down.
    float ringTilt = -0.30f;  // radians
    // Short axis divided by long axis. A ring point two radii out across the tilt appears 2 * 225
    // * 0.26 = 117 pixels from the centre.
    float ringFlatten = 0.26f;
    // Moon.
    Vec2 moon{232, 170};
    float moonRadius = 40;
    // Rocket: centre, heading (unit), length, body radius.
    Vec2 rocket{628, 352};
    // Must have length 1, because paintRocket uses dot products with it as distances in pixels.
    Vec2 heading = normalize(Vec2{0.58f, -0.815f});
    float rocketLength = 150;
    float rocketRadius = 21;
    // Title.
    float titleTop = 598, titleCap = 122;
};

Color skyAt(float x, float y) {
    const float t = y / kHeight;
    struct Stop {
        float at;
        Color c;
    };
    // Heights are fractions of the picture and must rise, because the search below stops at the
    // first stop that is not above t.
    static const Stop stops[] = {{0.00f, {5, 5, 20}},   {0.40f, {18, 14, 46}},  {0.62f, {40, 24, 70}},
                                 {0.76f, {86, 44, 90}}, {0.84f, {132, 70, 96}}, {1.00f, {150, 84, 100}}};
    Color c = stops[0].c;
    for (size_t i = 1; i < std::size(stops); ++i) {
        if (t <= stops[i].at) {
            // At y = 522, t is 0.5, which lies 0.45 of the way from 0.40 to 0.62. Smoothstep turns
            // that into 0.43, so red becomes 18 + 22 * 0.43 = 27.5 before the glow is added.
            const float k = smoothstep(stops[i - 1].at, stops[i].at, t);
            c = mix(stops[i - 1].c, stops[i].c, k);
            break;
        }
        c = stops[i].c;
    }
    // A warm glow over the hollow, where the settlement lights are.
    const float dx = (x - 700) / 720.0f, dy = (y - 900) / 330.0f;
    // An ellipse centred on (700, 900), where the full colour is added. It is wider than high
    // because x is divided by 720 and y by 330.
    c = c + Color{70, 34, 30} * std::exp(-(dx * dx + dy * dy) * 1.6f);
    return c;
}

// Writes each pixel outright instead of blending, so it has to run before the other painters.
void paintSky(Canvas& img) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Color c = skyAt(float(x), float(y));
            // Two veils of nebula along a slanted band.
            const float band = (y - (0.30f * kHeight + 0.18f * (x - 700))) / (0.20f * kHeight);
            // The band's centre line passes through y = 313 at x = 700 and drops 18 pixels per 100
            // to the right. About 209 pixels above or below it the veils have faded to 0.37.
            const float mask = std::exp(-band * band);
            // Cutting off the low part of the noise leaves clear gaps in the veil instead of an
            // even haze.
            const float n1 = std::max(0.0f, fbm(x / 380.0f, y / 380.0f, 0.7f) + 0.15f);
            const float n2 = std::max(0.0f, fbm(x / 210.0f + 9.0f, y / 210.0f, 3.1f, 6) + 0.05f);
            c = c + Color{24, 70, 104} * (n1 * mask * 0.85f) + Color{86, 34, 104} * (n2 * mask * 0.75f);
            img.at(x, y) = c;
        }
}

void paintStars(Canvas& img, const Scene& s) {
    // The fixed seed makes the field repeatable. Each star takes five numbers in a fixed order, so
    // adding or moving a draw changes the stars that follow.
    Random rnd(7);
    auto star = [&](float x, float y, float radius, float bright, Color tint) {
        // At 4.5 radii the Gaussian has dropped to about 0.00004, so the edge of the square can't
        // be seen.
        const int r = int(std::ceil(radius * 4.5f));
        for (int py = int(y) - r; py <= int(y) + r; ++py)
            for (int px = int(x) - r; px <= int(x) + r; ++px) {
                if (!img.inside(px, py)) continue;
                const float dx = px - x, dy = py - y;
                const float g = std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
                // Light is added, so overlapping stars brighten each other and the sky stays
                // visible through them.
                img.at(px, py) = img.at(px, py) + tint * (g * bright);
            }
    };
    for (int i = 0; i < 2600; ++i) {
        const float x = rnd.next() * kWidth, y = rnd.next() * kHeight * 0.86f;
        // Stars die out between 55% and 82% of the height. Those placed lower, down to 86%, get a
        // brightness of 0 but still use up their random numbers.
        const float fade = 1.0f - smoothstep(0.55f, 0.82f, y / kHeight);
        // The fifth power makes bright stars rare: a draw of 0.5 gives only 0.08 + 0.9 * 0.031 =
        // 0.11 before fading.
        const float bright = (0.08f + 0.9f * std::pow(rnd.next(), 5.0f)) * fade;
        const float radius = 0.65f + 1.1f * std::pow(rnd.next(), 4.0f);
        const Color tint = mix(Color{190, 210, 255}, Color{255, 228, 196}, rnd.next());
        star(x, y, radius, bright, tint);
    }
    // A few bright ones with diffraction spikes.
    const Vec2 bright[] = {{140, 420}, {420, 96}, {760, 210}, {905, 600}, {1320, 720}, {560, 540}, {1290, 60}};
    for (const Vec2& b : bright) {
        // Keeps spiked stars away from the planet and its ring: 2.1 radii is just beyond the
        // ring's outer edge at 2.08.
        if (length(b - s.planet) < s.planetRadius * 2.1f) continue;
        star(b.x, b.y, 2.2f, 1.1f, {255, 244, 226});
        for (int d = -38; d <= 38; ++d) {
            // The radius of 39 lies one pixel past the last step, so the spikes run out smoothly.
            // At d = 0 both arms hit the centre pixel, which receives the light twice.
            const float k = falloff(float(std::abs(d)), 11, 39) * 0.55f;
            for (auto [px, py] : {std::pair{int(b.x) + d, int(b.y)}, std::pair{int(b.x), int(b.y) + d}})
                if (img.inside(px, py)) img.at(px, py) = img.at(px, py) + Color{255, 240, 220} * k;
        }
    }
}

// Position in the ring's plane: x along the ring's long axis, y stretched
// back to a circle.
Vec2 ringPlane(const Scene& s, Vec2 p) {
    // Turns the offset back by the tilt first and only then undoes the flattening; the other way
    // round would stretch along the wrong axis. A point 58.5 pixels across the tilt gives 58.5 /
    // 0.26 = 225, exactly one planet radius.
    const Vec2 d = p - s.planet;
    const float c = std::cos(s.ringTilt), sn = std::sin(s.ringTilt);
    return {d.x * c + d.y * sn, (-d.x * sn + d.y * c) / s.ringFlatten};
}

// Takes the distance in planet radii and returns opacity. The two sine waves draw fine ringlets
// between 0.1 and 1, and the smoothsteps soften the inner and outer edges.
float ringDensity(float r) {
    if (r < 1.38f || r > 2.08f) return 0.0f;
    float d = 0.55f + 0.25f * std::sin(r * 61.0f) + 0.2f * std::sin(r * 23.0f + 1.0f);
    d *= smoothstep(1.38f, 1.45f, r) * (1.0f - smoothstep(2.0f, 2.08f, r));
    // Within 0.018 of radius 1.74 only a quarter of the density is left; full density returns at a
    // distance of 0.04.
    d *= 0.25f + 0.75f * smoothstep(0.018f, 0.04f, std::abs(r - 1.74f));  // the gap
    return std::clamp(d, 0.0f, 1.0f);
}

// Runs once before the planet for the half behind it and once after for the half in front, so that
// the ring appears to pass around the disc.
void paintRing(Canvas& img, const Scene& s, bool front) {
    const float R = s.planetRadius;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Vec2 q = ringPlane(s, {float(x), float(y)});
            // Positive q.y is the half lower in the picture, which counts as the front. A pixel
            // exactly on the long axis goes to the back, so no pixel is painted by both passes.
            if ((q.y > 0) != front) continue;
            const float r = length(q) / R;
            const float density = ringDensity(r);
            if (density <= 0) continue;
            // The planet's shadow falls on the far right part of the ring.
            const float shadow = (!front && q.x > 0 && std::abs(q.y) < R * 1.1f) ? 0.35f : 1.0f;
            // Light falls from 1 on the left, at 1.05 radii from the centre, to 0.55 at the same
            // distance on the right.
            const float light = (0.55f + 0.45f * std::clamp(-q.x / (2.1f * R) + 0.5f, 0.0f, 1.0f)) * shadow;
            const Color c = mix(Color{196, 150, 104}, Color{236, 214, 170}, std::sin(r * 37.0f) * 0.5f + 0.5f);
            // Even the densest ringlet covers only 82%, so what lies behind shines through.
            img.blend(x, y, c * light, density * 0.82f);
        }
}

void paintPlanet(Canvas& img, const Scene& s) {
    const float R = s.planetRadius;
    // Points to the light: up, left and towards the viewer. paintRocket uses the same direction,
    // and the two must agree for the scene to look lit by one sun.
    const Vec3 light = normalize(Vec3{-0.62f, -0.42f, 0.66f});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Vec2 d = Vec2{float(x), float(y)} - s.planet;
            const float dist = length(d);
            // Atmosphere halo outside the disc, brighter on the lit side.
            if (dist > R - 1) {
                const float side = std::clamp(0.5f - (d.x * 0.62f + d.y * 0.42f) / dist * 0.5f, 0.0f, 1.0f);
                const float halo = std::exp(-(dist - R) / 26.0f) * (0.18f + 0.5f * (1.0f - side));
                // The halo is added before the disc is blended and starts one pixel inside the
                // edge, so the half-covered edge pixels blend over glow and not over bare sky.
                img.at(x, y) = img.at(x, y) + Color{110, 140, 220} * halo;
            }
            // Smooths the edge over one pixel: coverage is 1 at R - 0.5, 0.5 at R and 0 at R +
            // 0.5.
            const float cover = std::clamp(R - dist + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float nx = d.x / R, ny = d.y / R;
            // Height of the sphere towards the viewer. Edge pixels can lie slightly outside the
            // unit circle, where the square root would get a negative number without the max.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            const float lambert = std::max(0.0f, nx * light.x + ny * light.y + nz * light.z);
            // Bands run along the ring's tilt, wobbled by noise.
            const float c = std::cos(s.ringTilt), sn = std::sin(s.ringTilt);
            // Distance across the ring's long axis, so the bands stay parallel to the ring when
            // the tilt changes.
            const float lat = (-nx * sn + ny * c);
            const float wobble = fbm(nx * 3.0f, lat * 9.0f, 1.7f, 4) * 0.35f;
            const float band = std::sin((lat + wobble * 0.25f) * 19.0f) * 0.5f + 0.5f;
            const float fine = std::sin((lat + wobble * 0.1f) * 57.0f) * 0.5f + 0.5f;
            Color surface = mix(Color{150, 78, 52}, Color{232, 178, 112}, band);
            surface = mix(surface, Color{246, 214, 160}, fine * 0.25f);
            // The 0.035 keeps the night side from turning fully black.
            const float shade = 0.035f + 0.965f * std::pow(lambert, 0.85f);
            Color col = surface * shade;
            // Thin blue rim light where the atmosphere catches the sun.
            const float rim = std::pow(1.0f - nz, 3.0f) * std::clamp(lambert * 2.0f, 0.0f, 1.0f);
            col = col + Color{90, 130, 230} * (rim * 0.9f);
            // The ring's shadow across the disc, just below the ring.
            const Vec2 q = ringPlane(s, {float(x), float(y) - 18.0f});
            // Only the q.y < 0 half casts a shadow here. Density begins at 1.38 radii, which the
            // flattening puts about 81 pixels from the long axis, well inside the disc.
            const float shadowDensity = q.y < 0 ? ringDensity(length(q) / R) : 0.0f;
            col = col * (1.0f - 0.5f * shadowDensity);
            // At full coverage this replaces the pixel, which is how the back half of the ring
            // disappears behind the planet.
            img.blend(x, y, col, cover);
        }
}

void paintMoon(Canvas& img, const Scene& s) {
    const float R = s.moonRadius;
    // The box reaches 4 radii from the centre. The glow ends 2.9 radii beyond the edge, at 3.9
    // radii, so the box never cuts it off.
    for (int y = int(s.moon.y - R * 4); y < int(s.moon.y + R * 4); ++y)
        for (int x = int(s.moon.x - R * 4); x < int(s.moon.x + R * 4); ++x) {
            if (!img.inside(x, y)) continue;
            const Vec2 d = Vec2{float(x), float(y)} - s.moon;
            const float dist = length(d);
            // Inside the disc the distance is negative and the glow is at its full 0.12; the
            // opaque disc then covers most of it.
            img.at(x, y) = img.at(x, y) + Color{150, 150, 200} * (falloff(dist - R, 30, R * 2.9f) * 0.12f);
            const float cover = std::clamp(R - dist + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float nx = d.x / R, ny = d.y / R;
            const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            const float lambert = std::max(0.0f, -0.7f * nx - 0.3f * ny + 0.65f * nz);
            const float craters = fbm(nx * 4.0f + 3.0f, ny * 4.0f, 5.0f, 4);
            const Color surface =
                mix(Color{206, 202, 220}, Color{150, 146, 170}, std::clamp(craters + 0.4f, 0.0f, 1.0f));
            img.blend(x, y, surface * (0.05f + 0.95f * lambert), cover);
        }
}

// Rocket body radius at q (0 at the tail, 1 at the nose), in body radii.
float rocketProfile(float q) {
    // Zero outside the rocket, which callers use as "no body here".
    if (q < 0 || q > 1) return 0;
    // Swells from 0.86 at the tail to 1 at 0.72 of the length. The nose curve below also starts at
    // 1, so the outline has no step.
    if (q < 0.72f) return 0.86f + 0.14f * std::sin(q / 0.72f * 1.5708f);
    const float k = (q - 0.72f) / 0.28f;
    // 1.5708 is a little more than half of pi, so the cosine at the very tip is slightly negative,
    // and a fractional power of a negative number would be NaN.
    return std::pow(std::max(0.0f, std::cos(k * 1.5708f)), 0.75f);
}

void paintRocket(Canvas& img, const Scene& s) {
    // side is the heading turned by a quarter, so a pixel splits into a distance along the rocket
    // and one across it.
    const Vec2 axis = s.heading, side{-axis.y, axis.x};
    const float L = s.rocketLength, Rb = s.rocketRadius;
    // Origin for the body coordinates: q = 0 here and q = 1 at the nose.
    const Vec2 tail = s.rocket - axis * (L / 2);

    // Exhaust trail: a soft curve back and down towards the horizon.
    const Vec2 b0 = tail - axis * 30.0f, b1 = tail - axis * 190.0f + Vec2{-40, 40}, b2 = {310, 600};
    std::vector<Vec2> trail;
    // Samples a quadratic Bezier curve at 241 points. The trail is then measured against these
    // points, so they have to lie close together compared with its width.
    for (int i = 0; i <= 240; ++i) {
        const float t = i / 240.0f;
        trail.push_back(b0 * ((1 - t) * (1 - t)) + b1 * (2 * t * (1 - t)) + b2 * (t * t));
    }
    // A fixed box that fits this trail and lies within the picture, which is why there is no
    // inside() test. It has to be changed along with the rocket's position or the trail's end.
    for (int y = 300; y < 700; ++y)
        for (int x = 240; x < 700; ++x) {
            float best = 1e9f, at = 0;
            for (size_t i = 0; i < trail.size(); ++i) {
                const float d = length(Vec2{float(x), float(y)} - trail[i]);
                // Remembers how far along the curve the nearest point lies, because width and
                // brightness depend on it.
                if (d < best) best = d, at = i / 240.0f;
            }
            // Widens from 3 pixels at the rocket to 29 at the far end, while the squared fade
            // below brings the light to zero there.
            const float width = 3.0f + 26.0f * at;
            const float k = std::exp(-(best * best) / (2 * width * width)) * (1.0f - at) * (1.0f - at) * 0.55f;
            img.at(x, y) = img.at(x, y) + Color{226, 170, 170} * k;
        }

    // The flame's glow, in its own pass so that it is not cut by the body's box.
    const Vec2 glowCentre = tail - axis * (L * 0.12f);
    // The box extends 200 pixels each way, the same as the falloff radius, so the glow is already
    // zero at its edges.
    for (int y = int(glowCentre.y) - 200; y <= int(glowCentre.y) + 200; ++y)
        for (int x = int(glowCentre.x) - 200; x <= int(glowCentre.x) + 200; ++x)
            if (img.inside(x, y))
                img.at(x, y) =
                    img.at(x, y) +
                    Color{255, 128, 52} * (falloff(length(Vec2{float(x), float(y)} - glowCentre), 28, 200) * 0.8f);

    const Vec3 lightDir = normalize(Vec3{-0.62f, -0.42f, 0.66f});
    // The body needs 75 pixels from the centre and the flame another 0.42 * 150 = 63 behind the
    // tail. That makes 138, which fits within 150.
    const int reach = int(L);
    for (int y = int(s.rocket.y) - reach; y <= int(s.rocket.y) + reach; ++y)
        for (int x = int(s.rocket.x) - reach; x <= int(s.rocket.x) + reach; ++x) {
            if (!img.inside(x, y)) continue;
            const Vec2 p = Vec2{float(x), float(y)} - tail;
            const float along = dot(p, axis), across = dot(p, side);
            const float q = along / L;

            // Flame and its glow below the nozzle.
            if (q < 0.05f) {
                const float f = -q / 0.42f;  // 0 at the nozzle, 1 at the flame's tip
                // The square root opens the flame quickly behind the nozzle and the linear factor
                // closes it at the tip. Halfway along, the half width is 21 * 0.52 * 0.5 * 0.76 =
                // 4.2 pixels.
                const float flameWidth = Rb * 0.52f * std::max(0.0f, 1.0f - f) * std::sqrt(std::max(0.0f, f + 0.08f));
                const float core =
                    flameWidth > 0 && f < 1 ? std::clamp(flameWidth - std::abs(across) + 0.8f, 0.0f, 1.0f) : 0.0f;
                // f is slightly negative just inside the tail, so the flame begins under the body,
                // which is painted over it afterwards and leaves no gap.
                if (core > 0 && f > -0.1f) {
                    const Color c = mix(Color{255, 250, 220}, Color{255, 140, 40}, std::clamp(f * 1.4f, 0.0f, 1.0f));
                    img.blend(x, y, c, core * (1.0f - f * 0.6f));
                }
            }

            // Fins: swept triangles at the tail.
            const float body = rocketProfile(q) * Rb;
            float fin = 0;
            if (q > -0.06f && q < 0.34f) {
                // Half width of the fins: 1.95 body radii, or 41 pixels, at q = -0.06, narrowing
                // to about 1 pixel at q = 0.34. They show only where they stick out beyond the
                // body.
                const float reachOut = Rb * (1.95f - 1.0f * std::clamp((q + 0.06f) / 0.40f, 0.0f, 1.0f) * 1.9f);
                fin = std::max(0.0f, reachOut);
            }
            const float nozzle = (q > -0.05f && q <= 0.0f) ? Rb * 0.55f : 0.0f;
            // The widest of the three parts sets the silhouette, so body, fins and nozzle share
            // one smooth edge.
            const float outline = std::max({body, fin, nozzle});
            if (outline <= 0) continue;
            const float cover = std::clamp(outline - std::abs(across) + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const bool onBody = std::abs(across) < body;
            // Cylinder shading towards the light (to the upper left).
            const float u = onBody ? across / std::max(body, 1.0f) : (across > 0 ? 1.0f : -1.0f);
            // On the body the normal turns from one side through the viewer to the other, as on a
            // cylinder. Off the body u is 1 or -1, so each fin is shaded evenly.
            const Vec3 n{side.x * u, side.y * u, std::sqrt(std::max(0.0f, 1.0f - u * u))};
            const float lambert = std::max(0.0f, n.x * lightDir.x + n.y * lightDir.y + n.z * lightDir.z);
            Color col = mix(Color{28, 24, 42}, Color{196, 190, 214}, std::pow(lambert, 1.6f));
            if (!onBody) col = mix(Color{110, 34, 40}, Color{214, 84, 64}, lambert);  // red fins
            // Warm rim light from the flame along the lower edge.
            col = col + Color{255, 150, 60} * (0.5f * std::exp(-q * 9.0f) * std::clamp(q + 0.3f, 0.0f, 1.0f));
            // Porthole.
            const Vec2 hole = axis * (L * 0.60f);
            const float hd = length(p - hole);
            // The frame goes on first, fading into the hull between 8.0 and 9.7 pixels from the
            // hole's centre. The glass, 6.9 pixels in radius, then covers its middle.
            if (hd < Rb * 0.46f) col = mix(Color{232, 186, 104}, col, smoothstep(Rb * 0.38f, Rb * 0.46f, hd));
            if (hd < Rb * 0.33f)
                col = mix(Color{255, 226, 160}, Color{120, 190, 230}, std::clamp(hd / (Rb * 0.33f), 0.0f, 1.0f) * 0.7f);
            // Nose tip in the accent colour.
            if (q > 0.86f && onBody) col = mix(col, Color{214, 84, 64}, 0.8f);
            img.blend(x, y, col, cover);
        }
}

// Returns the y of the skyline. Waves of unrelated lengths plus noise keep the ridge from visibly
// repeating.
float farRidge(float x) {
    return 0.790f * kHeight + 22 * std::sin(x / 170 + 1.3f) + 14 * std::sin(x / 63 + 0.2f) +
           40 * fbm(x / 320.0f, 0.5f, 2.0f, 4);
}

float nearRidge(float x) {
    // Added to y, so it lowers the ground: 58 pixels at x = 700 and about 21 pixels at 190 to
    // either side.
    const float hollow = 58 * std::exp(-std::pow((x - 700) / 190.0f, 2.0f));
    return 0.872f * kHeight + 30 * std::sin(x / 240 + 2.1f) + 10 * std::sin(x / 85) +
           26 * fbm(x / 200.0f, 4.5f, 1.0f, 4) + hollow;
}

void paintLand(Canvas& img) {
    const Color far{36, 24, 54}, farRim{104, 62, 96}, near{15, 13, 21};
    // A generator of its own, so changes to the number of stars do not move the trees.
    Random rnd(11);
    // Pines along the near ridge, away from the hollow.
    struct Tree {
        float x, h;
    };
    std::vector<Tree> trees;
    for (int i = 0; i < 70; ++i) {
        const float x = rnd.next() * kWidth;
        // A rejected tree has used one number and an accepted one uses two, so changing this width
        // also rearranges the trees after it.
        if (std::abs(x - 700) < 170) continue;
        trees.push_back({x, 16 + 30 * rnd.next()});
    }
    auto treeTop = [&](float x) {
        // The huge start value means "no tree here"; the minimum taken with the ridge then leaves
        // the ridge unchanged.
        float top = 1e9f;
        for (const Tree& t : trees) {
            const float dx = std::abs(x - t.x), half = t.h * 0.32f;
            if (dx > half) continue;
            // The foot sits 2 pixels below the ridge line, so a tree does not float on sloping
            // ground.
            const float base = nearRidge(t.x) + 2;
            // Three stacked triangles.
            for (int tier = 0; tier < 3; ++tier) {
                // For a tree 40 high, the tiers start 40, 28.8 and 17.6 above its foot and each
                // drops 16.8 to its edge, with half widths of 7.0, 9.9 and 12.7. Only the highest
                // edge per column counts, since everything beneath it is filled.
                const float tierTop = base - t.h + tier * t.h * 0.28f;
                const float tierHalf = half * (0.55f + 0.22f * tier);
                if (dx <= tierHalf) top = std::min(top, tierTop + (dx / tierHalf) * t.h * 0.42f);
            }
        }
        return top;
    };
    for (int x = 0; x < kWidth; ++x) {
        const float fx = float(x);
        // Trees and near ridge form a single outline, because the smaller y is the higher one.
        const float fr = farRidge(fx), nr = std::min(nearRidge(fx), treeTop(fx));
        for (int y = 0; y < kHeight; ++y) {
            const float fy = float(y);
            // Coverage grows from 0 to 1 over one pixel at the skyline and stays 1 below it, so
            // the land hides any sky and glow behind it.
            const float inFar = std::clamp(fy - fr + 0.5f, 0.0f, 1.0f);
            if (inFar > 0) {
                const float haze = std::exp(-(fy - fr) / 60.0f);
                // The rim colour fades within a few pixels of the skyline, the haze over about 60.
                Color c = mix(far, farRim, std::exp(-(fy - fr) / 2.5f) * 0.8f);
                c = c + Color{50, 26, 36} * (haze * 0.5f);
                img.blend(x, y, c, inFar);
            }
            const float inNear = std::clamp(fy - nr + 0.5f, 0.0f, 1.0f);
            if (inNear > 0) {
                // Fades into the launcher's panel colour at the very bottom.
                const Color c = mix(near, Color{16, 14, 22}, smoothstep(kHeight - 120.0f, kHeight - 1.0f, fy));
                img.blend(x, y, c, inNear);
            }
        }
    }
    // Cottages in the hollow, with lit windows.
    struct House {
        float x, w, h;
    };
    // Left edge, width and wall height in pixels. These stay well inside the picture, so the walls
    // are written without a range test.
    const House houses[] = {{628, 34, 22}, {676, 26, 18}, {716, 40, 26}, {770, 28, 18}};
    for (const House& h : houses) {
        // Ground is taken at the middle of the house and lowered by 6 pixels, so neither side
        // hangs above the slope.
        const float ground = nearRidge(h.x + h.w / 2) + 6;
        for (int y = int(ground - h.h - h.w * 0.45f); y < int(ground); ++y)
            for (int x = int(h.x); x < int(h.x + h.w); ++x) {
                const float fx = x + 0.5f, fy = y + 0.5f;
                // The roof line is highest in the middle and meets the wall top at both sides. For
                // the first house the ridge stands 22 + 0.45 * 34 = 37.3 pixels above the ground.
                const float roofY = ground - h.h - (h.w * 0.45f) * (1 - std::abs(fx - h.x - h.w / 2) / (h.w / 2));
                if (fy < roofY) continue;
                img.at(x, y) = Color{12, 10, 17};
            }
        // Windows and their glow.
        for (int k = 0; k < 2; ++k) {
            // The two windows sit at 28% and 72% of the width.
            const float wx = h.x + h.w * (0.28f + 0.44f * k), wy = ground - h.h * 0.62f;
            for (int y = int(wy - 26); y < int(wy + 26); ++y)
                for (int x = int(wx - 26); x < int(wx + 26); ++x) {
                    if (!img.inside(x, y)) continue;
                    const float d = length(Vec2{x - wx, y - wy});
                    // The glow is added before the pane is set, so a pane keeps its own colour;
                    // the second window's glow does still fall on the first pane.
                    img.at(x, y) = img.at(x, y) + Color{255, 170, 80} * (falloff(d, 7, 26) * 0.25f);
                    if (std::abs(x + 0.5f - wx) < 2.6f && std::abs(y + 0.5f - wy) < 3.2f)
                        img.at(x, y) = Color{255, 206, 126};
                }
        }
    }
}

// Reads each pixel's signed distance to the lettering, negative inside the strokes, and derives
// shadow, glow, edge and bevel from that one value.
void paintTitle(Canvas& img, const Scene& s) {
    const Lettering title = layOutTitle(s.titleCap);
    // Centres the title. The loops add 60 pixels on each side without a range test, so the title
    // may be at most 1400 - 120 = 1280 pixels wide.
    const float left = (kWidth - title.width) / 2, top = s.titleTop;
    const Color topColor{255, 232, 170}, bottomColor{206, 146, 62};
    for (int y = int(top - 60); y < int(top + s.titleCap + 60); ++y)
        for (int x = int(left - 60); x < int(left + title.width + 60); ++x) {
            const Vec2 p{x + 0.5f - left, y + 0.5f - top};
            const float d = title.distance(p);
            // Dark shadow below and a warm glow around the letters.
            const float shadow = falloff(title.distance(p - Vec2{0, 7}), 9, 60) * 0.65f;
            // The shadow darkens what is already there, and the glow is added after it, so the
            // glow itself is not dimmed.
            img.at(x, y) = img.at(x, y) * (1.0f - shadow);
            img.at(x, y) = img.at(x, y) + Color{255, 170, 70} * (falloff(d, 26, 60) * 0.16f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            const float t = std::clamp(p.y / s.titleCap, 0.0f, 1.0f);
            Color c = mix(topColor, bottomColor, smoothstep(0.0f, 1.0f, t));
            // A bright bevel along the upper edge of each stroke.
            const float edge = std::clamp(-d / 5.0f, 0.0f, 1.0f);
            c = mix(Color{255, 246, 214}, c, edge);
            img.blend(x, y, c, cover);
        }
}

// ---- the icon ------------------------------------------------------------

// One icon image of size n x n, drawn at four times the size and averaged.
Canvas drawIcon(int n) {
    // A 16 pixel icon is drawn at 64 x 64. The measures below are fractions of that size, so each
    // icon has the same composition.
    const int k = 4, big = n * k;
    Canvas hi(big, big);
    const float u = float(big);
    const float corner = u * 0.2f;
    const Vec2 centre{u * 0.5f, u * 0.5f};
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Rounded square.
            const Vec2 q{std::max(0.0f, std::abs(p.x - centre.x) - (u * 0.5f - corner)),
                         std::max(0.0f, std::abs(p.y - centre.y) - (u * 0.5f - corner))};
            // q is how far the pixel lies outside an inner square, so the length minus the corner
            // radius is the distance to a rounded square. At size 64 the radius is 12.8: the
            // middle of an edge gives 0, and the sharp corner gives 18.1 - 12.8 = 5.3, which is
            // outside.
            const float d = length(q) - corner;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Skipped pixels stay transparent. Their black does not reach the icon's edge, because
            // the reduction weights colours by alpha.
            if (cover <= 0) continue;
            Color c = mix(Color{14, 12, 36}, Color{66, 32, 84}, p.y / u);
            // Planet with its ring.
            const Vec2 pc{u * 0.56f, u * 0.56f};
            const float pr = u * 0.27f;
            const Vec2 dp = p - pc;
            const float cs = std::cos(-0.35f), sn = std::sin(-0.35f);
            // The same steps as ringPlane, with the icon's own tilt and flattening.
            const Vec2 rq{dp.x * cs + dp.y * sn, (-dp.x * sn + dp.y * cs) / 0.3f};
            const float rr = length(rq) / pr;
            // A hard edge is enough here; averaging the 4 x 4 blocks smooths it.
            const float ring = (rr > 1.3f && rr < 1.85f) ? 1.0f : 0.0f;
            // Later layers overwrite earlier ones: far half of the ring, planet, near half,
            // rocket, flame. Moving a block changes what covers what.
            if (ring > 0 && rq.y < 0) c = mix(c, Color{226, 196, 140}, 0.9f);
            const float pd = length(dp);
            if (pd < pr) {
                const float nx = dp.x / pr, ny = dp.y / pr;
                const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
                const float lambert = std::max(0.0f, -0.6f * nx - 0.45f * ny + 0.66f * nz);
                const float lat = -nx * sn + ny * cs;
                const float band = std::sin(lat * 9.0f) * 0.5f + 0.5f;
                c = mix(Color{150, 78, 52}, Color{236, 182, 112}, band) * (0.08f + 0.92f * lambert);
            }
            if (ring > 0 && rq.y >= 0) c = mix(c, Color{236, 206, 150}, 0.92f);
            // The rocket crossing in front, heading up and to the right.
            const Vec2 axis = normalize(Vec2{0.6f, -0.8f}), side{-axis.y, axis.x};
            const Vec2 rc{u * 0.34f, u * 0.40f};
            const float L = u * 0.46f, Rb = u * 0.075f;
            // Measured from the tail, as rocketProfile expects 0 at the tail and 1 at the nose.
            const Vec2 rp = p - (rc - axis * (L / 2));
            const float along = dot(rp, axis) / L, across = dot(rp, side);
            const float body = rocketProfile(along) * Rb;
            // Narrows from 1.9 body radii just behind the tail to about 0.1 at a third of the
            // length.
            const float fin = (along > -0.05f && along < 0.33f) ? Rb * (1.9f - 1.9f * (along + 0.05f) / 0.4f) : 0;
            if (std::abs(across) < std::max(body, fin)) {
                const bool onBody = std::abs(across) < body;
                const float t = across / std::max(Rb, 1.0f);
                c = onBody ? mix(Color{235, 230, 245}, Color{120, 112, 150}, std::clamp(t * 0.5f + 0.5f, 0.0f, 1.0f))
                           : Color{220, 84, 62};
                if (onBody && along > 0.86f) c = Color{220, 84, 62};
                const float hole = length(rp - axis * (L * 0.6f));
                if (hole < Rb * 0.42f) c = Color{255, 206, 120};
            }
            // Flame.
            if (along < 0.0f && along > -0.36f) {
                const float f = -along / 0.36f;
                // The flame tapers evenly to a point at 0.36 of the rocket's length. It comes
                // after the fins and so covers the strip between them.
                if (std::abs(across) < Rb * 0.55f * (1 - f)) c = mix(Color{255, 246, 210}, Color{255, 128, 40}, f);
            }
            // The colour is stored at full strength with the coverage in alpha, the form
            // downsampled() needs for its weighting.
            hi.at(x, y) = c;
            hi.alpha(x, y) = cover;
        }
    return hi.downsampled(k);
}

// ---- files ---------------------------------------------------------------

std::vector<uint8_t> rgbaBytes(const Canvas& img) {
    std::vector<uint8_t> out(size_t(img.width()) * img.height() * 4);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            uint8_t* o = &out[(size_t(y) * img.width() + x) * 4];
            // Added light can push channels above 255; without the clamp the cast to a byte would
            // wrap bright spots to dark ones.
            const Color c = img.at(x, y).clamped();
            o[0] = uint8_t(std::lround(c.r));
            o[1] = uint8_t(std::lround(c.g));
            o[2] = uint8_t(std::lround(c.b));
            // Alpha runs from 0 to 1 here and from 0 to 255 in the bytes: 0.5 becomes 127.5 and
            // rounds to 128.
            o[3] = uint8_t(std::lround(std::clamp(img.alpha(x, y), 0.0f, 1.0f) * 255));
        }
    return out;
}

void appendPng(std::vector<uint8_t>& out, const Canvas& img) {
    std::vector<uint8_t> rgba = rgbaBytes(img);
    // stb hands the encoded bytes to the callback, which appends them to out, so anything already
    // in the vector stays in front. The last argument is the length of a row in bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(context);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, img.width(), img.height(), 4, rgba.data(), img.width() * 4);
}

// Low byte first: 0x1234 is written as 34 12. Bits above the lowest 16 are dropped.
void le16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void le32(std::vector<uint8_t>& o, uint32_t v) {
    le16(o, v & 0xffff);
    le16(o, v >> 16);
}

// An icon image in the classic form: 32-bit BGRA DIB, bottom row first, with
// an all-clear AND mask.
std::vector<uint8_t> dibImage(const Canvas& img) {
    // The icon must be square, since its width also serves as its height.
    const int n = img.width();
    std::vector<uint8_t> o;
    // Size of the header that follows, 40 bytes including this field.
    le32(o, 40);
    le32(o, uint32_t(n));
    // Icons state twice the height, because the colour rows and the mask rows count together.
    le32(o, uint32_t(n * 2));
    le16(o, 1);
    le16(o, 32);
    // Zero means uncompressed, and in that case the image size after it may be zero as well. The
    // remaining fields are resolution and palette counts, which are not needed here.
    le32(o, 0);
    le32(o, 0);
    le32(o, 0);
    le32(o, 0);
    le32(o, 0);
    le32(o, 0);
    const std::vector<uint8_t> rgba = rgbaBytes(img);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const uint8_t* p = &rgba[(size_t(y) * n + x) * 4];
            o.insert(o.end(), {p[2], p[1], p[0], p[3]});
        }
    // The mask has one bit per pixel and each row is padded to 4 bytes: 4 bytes for a width of 16,
    // 8 for a width of 48.
    const int maskRow = ((n + 31) / 32) * 4;
    // Zero bits mask nothing out, so the alpha channel alone decides what shows. A 16 pixel image
    // comes to 40 + 1024 + 64 = 1128 bytes.
    o.insert(o.end(), size_t(maskRow) * n, 0);
    return o;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. Its result matters too,
    // because buffered bytes may fail to reach the disk only at this point.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

}  // namespace art

// Returns 2 for wrong usage, 1 when a file can't be written and 0 on success. The folder must
// already exist, since opening a file does not create it.
int main(int argc, char** argv) {
    using namespace art;
    if (argc != 2) {
        std::fprintf(stderr, "usage: launcher_art <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    Scene scene;
    Canvas img(kWidth, kHeight);
    // The painters work from back to front on one canvas, and each relies on what is already
    // there. The sky must come first because it overwrites everything; the land comes after the
    // rocket so that it hides the low end of the glow and trail.
    paintSky(img);
    paintStars(img, scene);
    paintMoon(img, scene);
    paintRing(img, scene, false);
    paintPlanet(img, scene);
    paintRing(img, scene, true);
    paintRocket(img, scene);
    paintLand(img);
    paintTitle(img, scene);
    // The canvas starts with alpha 0 and the painters change only colours, so without this the
    // picture would be fully transparent.
    img.fillAlpha(1.0f);
    std::vector<uint8_t> png;
    appendPng(png, img);
    if (!writeFile(folder + "/key_art.png", png)) {
        std::fprintf(stderr, "could not write %s/key_art.png\n", folder.c_str());
        return 1;
    }

    const int sizes[] = {16, 24, 32, 48, 256};
    std::vector<std::vector<uint8_t>> images;
    for (int n : sizes) {
        Canvas icon = drawIcon(n);
        std::vector<uint8_t> data;
        if (n == 256)
            appendPng(data, icon);  // large images are stored as PNG
        else
            data = dibImage(icon);
        images.push_back(std::move(data));
    }
    std::vector<uint8_t> ico;
    // Header of the icon file: a reserved zero, type 1 for icons, and the number of images.
    le16(ico, 0);
    le16(ico, 1);
    le16(ico, uint32_t(std::size(sizes)));
    // Image data starts after the 6 byte header and one 16 byte entry per image: 6 + 16 * 5 = 86.
    uint32_t offset = 6 + 16 * uint32_t(std::size(sizes));
    for (size_t i = 0; i < std::size(sizes); ++i) {
        // Width and height take one byte each, which can't hold 256; the format uses 0 for it.
        ico.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));
        ico.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));
        // No palette, followed by a reserved byte.
        ico.push_back(0);
        ico.push_back(0);
        le16(ico, 1);
        le16(ico, 32);
        le32(ico, uint32_t(images[i].size()));
        le32(ico, offset);
        // Each entry points just past the image before it: the first, 1128 bytes at 86, puts the
        // second at 1214.
        offset += uint32_t(images[i].size());
    }
    // The images must follow in the order of their entries, with nothing between them, or the
    // offsets above would be wrong.
    for (const auto& data : images) ico.insert(ico.end(), data.begin(), data.end());
    if (!writeFile(folder + "/icon.ico", ico)) {
        std::fprintf(stderr, "could not write %s/icon.ico\n", folder.c_str());
        return 1;
    }
    std::printf("wrote %s/key_art.png (%zu bytes) and icon.ico (%zu bytes)\n", folder.c_str(), png.size(), ico.size());
    return 0;
}
