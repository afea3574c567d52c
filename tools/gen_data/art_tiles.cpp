// The four tilesets: 8 x 8 tiles of 57 x 38 pixels, tile t showing map code
// t - 1 (backgrounds 0..25 with two animated pairs, hazards 26..31 with four
// animated frames, thin floors 32..37, solid floors 38..45, walls 46..58).
#include <cmath>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

namespace {

// Paints the four background tile sheets and stores each as a PNG in the data set. Control runs
// from addTilesets through tileset, which asks tile for every cell in turn, to one painter
// function per kind of tile. Each painter covers the whole tile before it adds detail, so later
// shapes lie over earlier ones and call order matters. Colours come from a Theme. Grain and stars
// come from a generator that tile seeds from theme name and code, so a change to one tile's random
// draws leaves the other tiles as they were.
constexpr int kTileW = 57, kTileH = 38, kColumns = 8, kRows = 8;

// The initialisers in kThemes are positional, so a new colour has to go in at the same place in
// all four. The name is also part of each tile's random seed: renaming a theme changes its grain.
struct Theme {
    const char* name;
    Color back, backDark, backLight, accent, metal, metalDark, top, rock, glow, sky, skyLow;
    // The set's levels stand under the open sky, so its plain background,
    // which the game also puts behind the ship, doors and leap marks, is sky.
    bool plainIsSky = false;
};

// The order is significant: addTilesets pairs entry i with the i-th tileset identifier.
const Theme kThemes[4] = {
    // Foundry: blue-grey halls, yellow girders, orange lamps.
    {"foundry", rgb(58, 72, 96), rgb(30, 38, 54), rgb(86, 104, 132), rgb(236, 176, 52), rgb(150, 160, 176),
     rgb(78, 84, 98), rgb(232, 184, 60), rgb(96, 90, 104), rgb(255, 170, 70), rgb(34, 40, 78), rgb(70, 60, 110)},
    // Rustlands: dusky outdoor scrapyards under a violet sky.
    {"rust", rgb(104, 70, 82), rgb(58, 38, 52), rgb(140, 98, 104), rgb(230, 120, 60), rgb(176, 120, 84),
     rgb(98, 62, 50), rgb(214, 142, 72), rgb(128, 84, 60), rgb(255, 200, 110), rgb(70, 48, 104), rgb(196, 106, 96),
     true},
    // Greenhouse: overgrown glass domes, mossy stone, copper pipes.
    {"green", rgb(44, 86, 78), rgb(22, 48, 44), rgb(70, 122, 106), rgb(120, 220, 120), rgb(168, 128, 84),
     rgb(90, 66, 46), rgb(110, 190, 80), rgb(84, 98, 80), rgb(200, 255, 160), rgb(26, 66, 80), rgb(60, 120, 110)},
    // Crystal vaults (tileset 3): violet stone and cyan crystals.
    {"crystal", rgb(70, 52, 100), rgb(36, 26, 58), rgb(104, 82, 140), rgb(110, 230, 255), rgb(150, 140, 190),
     rgb(76, 64, 104), rgb(150, 220, 255), rgb(98, 84, 124), rgb(160, 255, 255), rgb(30, 20, 60), rgb(80, 50, 120)},
};

// Plain background with a little grain; the seams of wall panels on some.
void backdrop(Canvas& t, const Theme& th, Rng& rng, bool seams) {
    // The opaque fill has to come first, since grain works on opaque pixels and a new canvas is
    // fully clear.
    t.fillRect(0, 0, kTileW, kTileH, th.back);
    t.grain(rng, 0.05, 0.35);
    if (seams) {
        // Dark lines go right and bottom, light ones left and top, so neighbouring seamed tiles
        // meet in a groove. The light lines stop one pixel short, which leaves the top-right and
        // bottom-left corners dark.
        t.fillRect(0, kTileH - 1, kTileW, 1, shade(th.back, 0.75));
        t.fillRect(kTileW - 1, 0, 1, kTileH, shade(th.back, 0.75));
        t.fillRect(0, 0, kTileW - 1, 1, shade(th.back, 1.12));
        t.fillRect(0, 0, 1, kTileH - 1, shade(th.back, 1.12));
        rivet(t, 3, 3, th.back);
        rivet(t, kTileW - 6, 3, th.back);
        rivet(t, 3, kTileH - 6, th.back);
        rivet(t, kTileW - 6, kTileH - 6, th.back);
    }
}

// Draws over what the tile already holds. The pipe spans the full width at a fixed height, so
// equal tiles side by side form one run. The collar reaches one pixel past the pipe on both sides.
void horizontalPipe(Canvas& t, const Theme& th, int y, int thick, bool valve) {
    t.fillRect(0, y, kTileW, thick, th.metal);
    t.fillRect(0, y, kTileW, 1, shade(th.metal, 1.3));
    t.fillRect(0, y + thick - 1, kTileW, 1, shade(th.metal, 0.55));
    t.fillRect(18, y - 1, 3, thick + 2, th.metalDark);
    if (valve) {
        // Dividing by 2.0 keeps the half pixel of an odd thickness: y 13 and thick 9 put the
        // centre at 17.5.
        t.fillCircle(40, y + thick / 2.0, 5, th.accent);
        t.ring(40, y + thick / 2.0, 5, 1, shade(th.accent, 0.5));
        t.fillRect(39, y - 5, 3, 4, th.metalDark);
    }
}

// With x 24 and thick 9, as tile passes them, the pipe fills columns 24 to 32 and is centred in
// the 57-pixel tile. It spans the full height, so stacked tiles join.
void verticalPipe(Canvas& t, const Theme& th, int x, int thick, bool joint) {
    t.fillRect(x, 0, thick, kTileH, th.metal);
    t.fillRect(x, 0, 1, kTileH, shade(th.metal, 1.3));
    t.fillRect(x + thick - 1, 0, 1, kTileH, shade(th.metal, 0.55));
    if (joint) {
        t.fillRect(x - 2, 16, thick + 4, 6, th.metalDark);
        t.fillRect(x - 2, 16, thick + 4, 1, shade(th.metalDark, 1.4));
    }
}

void stars(Canvas& t, Rng& rng, int count, int maxY) {
    for (int i = 0; i < count; ++i) {
        // The margins leave room for the extra pixels right of and below a star. Callers pass
        // kTileH - 2 as maxY, so y + 1 is at most the last row.
        int x = rng.range(1, kTileW - 2), y = rng.range(1, maxY);
        Color s = mix(rgb(255, 255, 255), rgb(255, 220, 150), rng.unit());
        t.set(x, y, s);
        if (rng.unit() < 0.25) t.set(x + 1, y, withAlpha(s, 120)), t.set(x, y + 1, withAlpha(s, 120));
    }
}

void porthole(Canvas& t, const Theme& th, Rng& rng, bool lit) {
    backdrop(t, th, rng, true);
    t.fillCircle(28.5, 19, 13, th.metalDark);
    t.fillCircle(28.5, 19, 10.5, lit ? mix(th.glow, kWhite, 0.2) : th.sky);
    if (!lit) {
        // The stars go on a clear canvas of their own so that they can be cut to the round glass.
        // A pixel value of zero means that no star landed there.
        Canvas sky(kTileW, kTileH);
        Rng r2(rng.next());
        stars(sky, r2, 6, kTileH - 2);
        // Adding 0.5 measures from pixel centres to the tile's centre at (28.5, 19). The limit of
        // 10 keeps stars just inside the glass of radius 10.5.
        for (int y = 0; y < kTileH; ++y)
            for (int x = 0; x < kTileW; ++x)
                if (std::hypot(x + 0.5 - 28.5, y + 0.5 - 19) < 10 && sky.get(x, y)) t.set(x, y, sky.get(x, y));
    }
    t.ring(28.5, 19, 13, 2, th.metal);
    t.fillRect(20, 11, 3, 2, withAlpha(kWhite, 110));
}

// The diagonals run exactly from corner to corner and the rails span the full width, so adjoining
// scaffold tiles read as one lattice. All beams share one colour, which hides their overlaps.
void scaffold(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    Color beam = shade(th.back, 0.7);
    t.line(0, 0, kTileW, kTileH, 3, beam);
    t.line(kTileW, 0, 0, kTileH, 3, beam);
    t.fillRect(0, 0, kTileW, 3, beam);
    t.fillRect(0, kTileH - 3, kTileW, 3, beam);
}

void vent(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, true);
    t.fillRoundRect(12, 9, 33, 20, 3, th.backDark);
    // Gives five slats, at y 12, 15, 18, 21 and 24, all inside the opening that covers rows 9 to
    // 28.
    for (int y = 12; y < 27; y += 3) t.fillRect(14, y, 29, 1, shade(th.back, 1.2));
}

void cables(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    const Color cols[3] = {rgb(40, 40, 44), th.accent, shade(th.metalDark, 0.8)};
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < kTileH; ++y) {
            // The sine completes one period over the tile height, so a cable leaves the bottom
            // where it enters the top of the next tile. The sway is at most 2 pixels, so the
            // 3-pixel cables stay in columns 16 to 22, 25 to 31 and 34 to 40 and do not touch.
            int x = 18 + k * 9 + static_cast<int>(std::lround(2 * std::sin((y + k * 7) * 2 * kPi / kTileH)));
            t.fillRect(x, y, 3, 1, cols[k]);
        }
}

// The dial, its rim and the needle have the same colours in every theme; only the wall, housing
// and lower strip follow the theme.
void gauge(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, true);
    t.fillRoundRect(14, 6, 29, 26, 4, th.metalDark);
    t.fillCircle(28.5, 19, 9, rgb(230, 226, 200));
    t.ring(28.5, 19, 9, 1, rgb(60, 50, 40));
    t.line(28.5, 19, 33, 13, 1.5, rgb(200, 40, 30));
    t.fillRect(20, 27, 17, 2, th.accent);
}

// Has no seams, so that sky tiles merge. thinFloor also uses it, without stars, behind the
// walkways of a plainIsSky theme.
void sky(Canvas& t, const Theme& th, Rng& rng, bool withStars) {
    t.fillRect(0, 0, kTileW, kTileH, th.sky);
    t.grain(rng, 0.03, 0.3);
    if (withStars) stars(t, rng, 7, kTileH - 2);
}

void hills(Canvas& t, const Theme& th, Rng& rng) {
    t.gradientV(0, 0, kTileW, kTileH, th.sky, th.skyLow);
    std::vector<Point> p = {{0, kTileH}};
    // Both waves complete whole periods across the tile, one and three, so the ridge is at y 22 on
    // both side edges and repeats without a step. Steps of 3 divide 57 exactly, which puts the
    // last point on the right edge.
    for (int x = 0; x <= kTileW; x += 3)
        p.push_back({double(x), 22 + 6 * std::sin(x * 2 * kPi / kTileW) + 3 * std::sin(x * 6 * kPi / kTileW)});
    p.push_back({double(kTileW), kTileH});
    t.fillPolygon(p, shade(th.rock, 0.55));
    t.grain(rng, 0.04, 0.2);
}

void chain(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    // Link centres fall at y 2, 10, 18, 26 and 34. The spacing of 8 is twice the radius, so the
    // links touch; the top edge cuts the first one.
    for (int y = -2; y < kTileH; y += 8) {
        t.ring(28.5, y + 4, 4, 1.5, shade(th.metal, 0.9));
    }
}

void lamp(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    // The halo goes down before the cord, shade and bulb so that these stay on top of it.
    t.fillEllipse(28.5, 24, 22, 14, withAlpha(th.glow, 40));
    t.fillEllipse(28.5, 24, 13, 9, withAlpha(th.glow, 50));
    t.fillRect(28, 0, 2, 14, th.metalDark);
    t.fillPolygon({{20, 20}, {37, 20}, {33, 13}, {24, 13}}, th.metal);
    t.fillCircle(28.5, 21, 3.5, mix(th.glow, kWhite, 0.5));
}

void barrels(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    Color b = shade(th.back, 0.72);
    // Both barrels end at y 38, the tile's lower edge, so they appear to stand on the tile below.
    t.fillRoundRect(6, 12, 20, 26, 3, b);
    t.fillRoundRect(30, 18, 22, 20, 3, b);
    t.fillRect(6, 18, 20, 2, shade(b, 0.8));
    t.fillRect(6, 30, 20, 2, shade(b, 0.8));
}

// Both states share the same housing and lamp position, so the lamp does not jump when the two
// tiles alternate. The halo is painted before the lamp, which covers its middle.
void beacon(Canvas& t, const Theme& th, Rng& rng, bool on) {
    backdrop(t, th, rng, true);
    t.fillRoundRect(21, 10, 15, 18, 3, th.metalDark);
    Color light = on ? rgb(255, 70, 50) : rgb(110, 30, 30);
    if (on) t.fillCircle(28.5, 19, 10, withAlpha(rgb(255, 80, 60), 60));
    t.fillCircle(28.5, 19, 5, light);
    if (on) t.fillRect(26, 16, 2, 2, rgb(255, 210, 200));
}

// Four equal blades look the same after a quarter turn, so the angles 0 and kPi / 4 used by tile
// are evenly spaced steps and two frames are enough for a steady spin.
void fan(Canvas& t, const Theme& th, Rng& rng, double angle) {
    backdrop(t, th, rng, true);
    t.fillCircle(28.5, 19, 15, th.backDark);
    for (int k = 0; k < 4; ++k) {
        double a = angle + k * kPi / 2;
        t.line(28.5, 19, 28.5 + 12 * std::cos(a), 19 + 12 * std::sin(a), 5, th.metal);
    }
    t.fillCircle(28.5, 19, 3, th.accent);
    t.ring(28.5, 19, 15, 2, th.metal);
}

void spikes(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    t.fillRect(0, kTileH - 6, kTileW, 6, th.metalDark);
    // Seven spikes fit whole in 57 pixels; the eighth starts at x 56 and is cut off after one
    // column. Their bases at y 33 lie within the plate, which starts at y 32, so no gap shows.
    for (int x = 0; x < kTileW; x += 8) {
        t.fillPolygon({{double(x), kTileH - 5.0}, {x + 4.0, 4}, {x + 8.0, kTileH - 5.0}}, rgb(200, 204, 214));
        t.line(x + 4.0, 5, x + 4.0, kTileH - 6.0, 1, rgb(255, 255, 255, 120));
    }
}

void electric(Canvas& t, const Theme& th, Rng& rng, int phase) {
    t.fillRect(0, 0, kTileW, kTileH, shade(th.backDark, 0.8));
    t.fillRect(0, kTileH - 5, kTileW, 5, th.metalDark);
    t.fillRect(0, 0, kTileW, 4, th.metalDark);
    // The bolts have their own generator, seeded by phase alone, so all four tilesets show the
    // same bolts and only the plates and background differ.
    Rng r(1000 + phase * 17);
    for (int bolt = 0; bolt < 3; ++bolt) {
        // The shift is (phase * 3) % 9, giving 0, 3, 6 and 0. Phases 0 and 3 start at the same
        // places but zigzag differently because their seeds differ.
        double x = 6 + bolt * 19 + phase * 3 % 9;
        double px = x, py = 4;
        for (int y = 8; y <= kTileH - 5; y += 5) {
            // The jitter is taken from the bolt's fixed x, not from the previous point, so a bolt
            // cannot wander. The points stay between 1 and 55, inside the tile.
            double nx = x + r.range(-5, 5);
            t.line(px, py, nx, y, 3, withAlpha(rgb(120, 200, 255), 110));
            t.line(px, py, nx, y, 1, rgb(230, 250, 255));
            px = nx, py = y;
        }
    }
    (void)rng;
}

void acid(Canvas& t, const Theme& th, Rng& rng) {
    backdrop(t, th, rng, false);
    t.gradientV(0, 8, kTileW, kTileH - 8, rgb(150, 230, 60), rgb(40, 120, 30));
    // The surface line switches between rows 8 and 9 every four pixels, a small ripple along the
    // top of the liquid.
    for (int x = 0; x < kTileW; ++x) t.set(x, 8 + (x / 4 % 2), rgb(210, 255, 120));
    t.fillCircle(14, 20, 2.5, rgb(200, 255, 120));
    t.fillCircle(40, 27, 2, rgb(200, 255, 120));
}

// The deck takes up only the top rows, 7 to 9 of them depending on kind; below it the plain
// background shows. The alt flag adds or moves a detail so that a long walkway looks less uniform.
void thinFloor(Canvas& t, const Theme& th, Rng& rng, int kind, bool alt) {
    if (th.plainIsSky)
        sky(t, th, rng, false);  // the walkways of the open-air levels hang in the sky
    else
        backdrop(t, th, rng, false);
    if (kind == 0) {  // grate
        t.fillRect(0, 0, kTileW, 8, th.metal);
        for (int x = 2; x < kTileW; x += 5) t.fillRect(x, 2, 2, 4, th.metalDark);
        t.fillRect(0, 0, kTileW, 1, shade(th.metal, 1.35));
        t.fillRect(0, 7, kTileW, 1, shade(th.metal, 0.5));
        if (alt) t.fillRect(26, 8, 5, 10, th.metalDark);
    } else if (kind == 1) {  // planks
        Color wood = mix(th.top, rgb(150, 96, 50), 0.6);
        t.fillRect(0, 0, kTileW, 9, wood);
        t.fillRect(0, 0, kTileW, 1, shade(wood, 1.3));
        t.fillRect(0, 8, kTileW, 1, shade(wood, 0.5));
        // The joints fall at x 18, 37 and 56, or at 10, 29 and 48 for alt. Three planks of 19 make
        // exactly one tile width, so the spacing carries on into a neighbour of the same variant.
        for (int x = alt ? 10 : 18; x < kTileW; x += 19) t.fillRect(x, 1, 1, 7, shade(wood, 0.6));
        rivet(t, 4, 3, wood);
        rivet(t, 50, 3, wood);
    } else {  // chain walkway
        t.fillRect(0, 1, kTileW, 3, shade(th.metal, 0.8));
        for (int x = 0; x < kTileW; x += 7)
            t.fillRect(x, 0, 4, 7, th.metal), t.fillRect(x, 0, 4, 1, shade(th.metal, 1.3));
        if (alt) t.line(0, 16, kTileW, 10, 1, shade(th.metal, 0.7));
    }
}

void solid(Canvas& t, const Theme& th, Rng& rng, int kind) {
    // Kind 5 is the dark one and kind 3 is tinted towards red for brick; the others use the plain
    // rock colour.
    Color base = kind == 5 ? th.backDark : kind == 3 ? mix(th.rock, rgb(150, 70, 50), 0.35) : th.rock;
    t.fillRect(0, 0, kTileW, kTileH, base);
    t.grain(rng, 0.08, 0.5);
    switch (kind) {
        case 0:  // girder floor
            t.fillRect(0, 0, kTileW, 10, th.top);
            // Starting at -10 lets a slanted stripe enter from beyond the left edge; otherwise the
            // upper left corner would stay bare. The highlight below is drawn later so that it
            // runs unbroken across the stripes.
            for (int x = -10; x < kTileW; x += 14)
                t.fillPolygon({{double(x), 10}, {x + 7.0, 10}, {x + 13.0, 0}, {x + 6.0, 0}}, shade(th.top, 0.35));
            t.fillRect(0, 0, kTileW, 1, shade(th.top, 1.4));
            t.fillRect(0, 10, kTileW, 2, shade(base, 0.6));
            break;
        case 1:  // ground with a crust
            t.fillRect(0, 0, kTileW, 6, th.top);
            // The drip length cycles through 1, 2 and 3 rows: x 0 gives 1, x 4 gives 28 % 3 + 1 =
            // 2, x 8 gives 56 % 3 + 1 = 3.
            for (int x = 0; x < kTileW; x += 4) t.fillRect(x, 6, 2, 1 + (x * 7 % 3), th.top);
            t.fillRect(0, 0, kTileW, 1, shade(th.top, 1.35));
            break;
        case 2:  // riveted block
            t.frameRect(0, 0, kTileW, kTileH, shade(base, 0.7));
            for (int x = 4; x < kTileW; x += 12) rivet(t, x, 3, base), rivet(t, x, kTileH - 5, base);
            break;
        case 3:  // brick
            for (int row = 0; row < 4; ++row) {
                t.fillRect(0, row * 10 + 9, kTileW, 1, shade(base, 0.6));
                // Odd rows start half a brick later, 10 of 20 pixels, which gives the staggered
                // bond.
                for (int x = (row % 2) * 10; x < kTileW; x += 20) t.fillRect(x, row * 10, 1, 9, shade(base, 0.6));
            }
            break;
        case 4:  // pipes in the rock
            horizontalPipe(t, th, 12, 10, false);
            break;
        default:
            break;
    }
}

// kind % 7 picks the decoration and kind % 2 the brightness. As 7 is odd, kinds seven apart share
// a decoration but differ in shade: codes 47 and 54 (kinds 1 and 8) are both riveted, the first
// darker.
void wall(Canvas& t, const Theme& th, Rng& rng, int kind) {
    Color base = shade(th.metalDark, kind % 2 ? 0.9 : 1.05);
    t.fillRect(0, 0, kTileW, kTileH, base);
    t.grain(rng, 0.06, 0.4);
    t.fillRect(0, 0, kTileW, 1, shade(base, 1.3));
    t.fillRect(0, 0, 1, kTileH, shade(base, 1.2));
    t.fillRect(0, kTileH - 1, kTileW, 1, shade(base, 0.6));
    t.fillRect(kTileW - 1, 0, 1, kTileH, shade(base, 0.6));
    switch (kind % 7) {
        case 1:
            for (int y = 5; y < kTileH; y += 14) rivet(t, 5, y, base), rivet(t, kTileW - 7, y, base);
            break;
        case 2:
            // Each stripe moves right by kTileH over the tile's height, a 45 degree slant. The
            // loop starts at -kTileH so that the first stripe reaches the top left corner.
            for (int x = -kTileH; x < kTileW; x += 16)
                t.fillPolygon({{double(x), kTileH}, {x + 8.0, kTileH}, {x + 8.0 + kTileH, 0}, {double(x) + kTileH, 0}},
                              withAlpha(th.accent, 200));
            break;
        case 3:
            t.fillRect(6, 6, kTileW - 12, kTileH - 12, shade(base, 0.8));
            break;
        case 4:
            t.fillRect(24, 0, 9, kTileH, shade(base, 1.15));
            break;
        case 5:
            t.fillRoundRect(18, 10, 21, 18, 3, shade(base, 0.6));
            t.fillCircle(28.5, 19, 4, th.glow);
            break;
        case 6:
            t.line(10, 4, 22, 20, 1, shade(base, 0.55));
            t.line(22, 20, 18, 34, 1, shade(base, 0.55));
            break;
        default:
            break;
    }
}

// Returns one finished tile. Recursion goes one level deep at most, because code 16 is not
// redirected again.
Canvas tile(const Theme& th, int code) {
    Canvas t(kTileW, kTileH);
    Rng rng(std::string(th.name) + "/" + std::to_string(code));
    // Has to precede the switch, whose default would draw these codes as walls. Codes 59 to 63
    // become 1, 0, 1, 0, 1; the generator is already seeded with the original code.
    if (code >= 59) code = code % 2;  // spare tiles repeat the plain background
    switch (code) {
        case 0:
        case 1:
            // Code 16 seeds its own generator, so in such a theme codes 0, 1 and 16 are identical
            // to the pixel and code 1 gets no rivet.
            if (th.plainIsSky) return tile(th, 16);
            backdrop(t, th, rng, false);
            if (code == 1) rivet(t, 27, 18, th.back);
            break;
        case 2:
        case 3:
            backdrop(t, th, rng, true);
            if (code == 3) t.fillRect(22, 15, 13, 8, shade(th.back, 0.8));
            break;
        case 4:
        case 5:
            porthole(t, th, rng, code == 5);
            break;
        case 6:
        case 7:
            backdrop(t, th, rng, false);
            horizontalPipe(t, th, 13, 9, code == 7);
            break;
        case 8:
        case 9:
            t.fillRect(0, 0, kTileW, kTileH, th.backDark);
            t.grain(rng, 0.05, 0.3);
            if (code == 9) t.fillRect(27, 18, 2, 2, shade(th.backDark, 1.5));
            break;
        case 10:
        case 11:
            backdrop(t, th, rng, false);
            verticalPipe(t, th, 24, 9, code == 11);
            break;
        case 12:
            scaffold(t, th, rng);
            break;
        case 13:
            vent(t, th, rng);
            break;
        case 14:
            cables(t, th, rng);
            break;
        case 15:
            gauge(t, th, rng);
            break;
        case 16:
            sky(t, th, rng, false);
            break;
        case 17:
            sky(t, th, rng, true);
            break;
        case 18:
            hills(t, th, rng);
            break;
        case 19:
            chain(t, th, rng);
            break;
        case 20:
            lamp(t, th, rng);
            break;
        case 21:
            barrels(t, th, rng);
            break;
        case 22:
            beacon(t, th, rng, true);
            break;
        case 23:
            beacon(t, th, rng, false);
            break;
        case 24:
            fan(t, th, rng, 0);
            break;
        case 25:
            fan(t, th, rng, kPi / 4);
            break;
        case 26:
            spikes(t, th, rng);
            break;
        case 27:
        case 28:
        case 29:
        case 30:
            // Maps codes 27 to 30 to the phases 0 to 3.
            electric(t, th, rng, code - 27);
            break;
        case 31:
            acid(t, th, rng);
            break;
        case 32:
        case 33:
            thinFloor(t, th, rng, 0, code == 33);
            break;
        case 34:
        case 35:
            thinFloor(t, th, rng, 1, code == 35);
            break;
        case 36:
        case 37:
            thinFloor(t, th, rng, 2, code == 37);
            break;
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
        case 45: {
            // Indexed by code - 38, so it needs one entry per case label above. Kind 1 serves
            // codes 39 and 42, which differ only in grain. Kind 6 has no case in solid and leaves
            // bare grained rock.
            const int kinds[8] = {0, 1, 6, 2, 1, 3, 4, 5};
            solid(t, th, rng, kinds[code - 38]);
            break;
        }
        default:
            wall(t, th, rng, code - 46);
            break;
    }
    return t;
}

Canvas tileset(const Theme& th) {
    Canvas sheet(kTileW * kColumns, kTileH * kRows);
    // Cells fill row by row: code 13 lands in column 5 of row 1, at pixel (285, 38).
    for (int code = 0; code < kColumns * kRows; ++code)
        sheet.blit(tile(th, code), (code % kColumns) * kTileW, (code / kColumns) * kTileH);
    return sheet;
}

}  // namespace

// Call once per data set, since an identifier may be stored only once.
void addTilesets(DataSet& ds) {
    const int ids[4] = {id::kTileset0, id::kTileset1, id::kTileset2, id::kTileset3};
    for (int i = 0; i < 4; ++i) ds.putPng(ids[i], tileset(kThemes[i]));
}

}  // namespace tn::gen
