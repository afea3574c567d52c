// Full pictures: the title logo, the loading screens, the speakers'
// portraits and the ending sequence.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/font_glyphs.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

namespace {

// Paints whole pictures into canvases and stores them. The logo, the loading screens and a strip
// of portraits go out as PNG pictures, while the ending becomes a sprite table of sixteen frames.
// The helpers at the top paint shared parts such as sky, planets, hero, rocket and lettering, and
// the scenes layer them from back to front, so the order of calls decides what covers what. Random
// skies are seeded with a fixed text, which keeps a picture the same from run to run.
const Color kInk = rgb(22, 18, 26);

// Random numbers are taken in a fixed order per star: x, y, brightness, then the chance of a
// glint. Adding or moving a draw changes all the stars that follow.
void starField(Canvas& c, Rng& rng, int count) {
    for (int i = 0; i < count; ++i) {
        int x = rng.range(0, c.width() - 1), y = rng.range(0, c.height() - 1);
        int b = rng.range(120, 255);
        // Stars lean slightly to blue. The cap matters for bright ones: 250 + 20 would not fit a
        // colour channel and becomes 255.
        c.set(x, y, rgb(b, b, std::min(255, b + 20)));
        if (rng.unit() < 0.08) {
            c.set(x - 1, y, rgb(b / 2, b / 2, b / 2));
            c.set(x + 1, y, rgb(b / 2, b / 2, b / 2));
            c.set(x, y - 1, rgb(b / 2, b / 2, b / 2));
            c.set(x, y + 1, rgb(b / 2, b / 2, b / 2));
        }
    }
}

void space(Canvas& c, const std::string& seed) {
    c.gradientV(0, 0, c.width(), c.height(), rgb(10, 10, 30), rgb(40, 24, 70));
    Rng rng(seed);
    // One star per 90 pixels, so density does not depend on the size: 853 stars on a 240 x 320
    // screen and 219 on a 176 x 112 one.
    starField(c, rng, c.width() * c.height() / 90);
}

// A riveted tin planet seen from close by, its horizon an arc.
void tinPlanet(Canvas& c, double cx, double cy, double r, Color base) {
    // The halo is a translucent disc 3 pixels wider than the planet. It goes first so that only
    // its rim is left showing.
    c.fillCircle(cx, cy, r + 3, withAlpha(rgb(160, 200, 255), 50));
    c.fillCircle(cx, cy, r, base);
    for (int k = 1; k < 6; ++k) c.ring(cx, cy, r * k / 6.0, 1, shade(base, 0.8));
    for (int k = 0; k < 24; ++k) {
        // 24 rivets, 15 degrees apart, 4 pixels inside the rim.
        double a = k * kPi / 12;
        rivet(c, static_cast<int>(cx + std::cos(a) * (r - 4)), static_cast<int>(cy + std::sin(a) * (r - 4)), base);
    }
}

void planetBall(Canvas& c, double cx, double cy, double r, Color a, Color b, bool ring) {
    c.fillCircle(cx, cy, r, a);
    c.fillEllipse(cx - r * 0.2, cy + r * 0.2, r * 0.7, r * 0.3, b);
    c.fillCircle(cx - r * 0.4, cy - r * 0.4, r * 0.25, mix(a, kWhite, 0.5));
    if (ring) {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                // Scales the pixel's distance so that the ring's outer edge is where d is 1. For r
                // 22 that is an ellipse 39.6 wide and 9.9 high, measured from the centre. The band
                // between 0.75 and 1 is the ring, its inner edge at about 0.87 of the outer.
                double dx = (x + 0.5 - cx) / (r * 1.8), dy = (y + 0.5 - cy) / (r * 0.45);
                double d = dx * dx + dy * dy;
                // The ring passes in front of the ball in the lower half. In the upper half it is
                // drawn only outside the ball, so it seems to go round behind.
                bool front = y + 0.5 > cy || std::hypot(x + 0.5 - cx, y + 0.5 - cy) > r;
                if (d > 0.75 && d < 1.0 && front) c.set(x, y, rgb(230, 210, 150));
            }
    }
}

void hero(Canvas& c, double scale, int x, int y, const std::string& pose, bool mirror = false) {
    // drawHero fills in ox and oy, the hero's reference point inside the returned canvas. Taking
    // them off puts that point at (x, y), whatever the scale or pose.
    int ox, oy;
    Canvas h = drawHero(heroPose(pose), scale, ox, oy);
    c.blit(h, x - ox, y - oy, mirror);
}

void rocket(Canvas& c, double x, double y, double s, bool flame, int frame) {
    Color hull = rgb(230, 232, 240), trim = rgb(220, 70, 60);
    // Maps the 40 x 72 drawing of the ship so that its bottom centre (20, 72) lands on (x, y).
    // With s 1.5 and y 200 the nose is at 200 - 108 = 92.
    auto P = [&](double px, double py) { return Point{x + (px - 20) * s, y + (py - 72) * s}; };
    if (flame) {
        // The flame flickers through lengths 18, 23 and 28 as frame counts up. It is painted
        // before the hull, which then covers its top edge.
        double len = 18 + (frame % 3) * 5;
        c.fillPolygon({P(12, 64), P(28, 64), P(20, 64 + len)}, rgb(255, 170, 50));
        c.fillPolygon({P(15, 64), P(25, 64), P(20, 64 + len * 0.6)}, rgb(255, 250, 200));
    }
    c.fillPolygon({P(20, 0), P(32, 16), P(32, 56), P(8, 56), P(8, 16)}, hull);
    c.fillPolygon({P(8, 40), P(0, 58), P(0, 72), P(8, 64)}, trim);
    c.fillPolygon({P(32, 40), P(40, 58), P(40, 72), P(32, 64)}, trim);
    c.fillPolygon({P(12, 56), P(28, 56), P(28, 64), P(12, 64)}, rgb(90, 96, 110));
    Point w = P(20, 24);
    c.fillCircle(w.x, w.y, 6 * s, rgb(60, 80, 120));
    c.fillCircle(w.x, w.y, 4 * s, rgb(120, 200, 255));
}

// Big title lettering: the font's glyphs scaled up, set tighter than text,
// with a metal gradient, an outline and a drop shadow.
int title(Canvas& c, int y, const std::string& text, int scale, Color top, Color bottom) {
    // At least one pixel, since scale 1 would give 0. Scale 4 gives 2 and scale 3 gives 1.
    const int gap = std::max(1, scale / 2);
    int w = 0;
    // Takes one scaled column off each glyph's advance and puts the smaller gap in its place. The
    // pen below must step by the same sum, or the text no longer fits the width measured here.
    for (unsigned char ch : text) w += glyphAdvance(ch) * scale - scale + gap;
    w -= gap;
    int x = (c.width() - w) / 2;
    Canvas t(w + 4, kGlyphRows * scale + 4);
    int pen = 2;
    for (unsigned char ch : text) {
        drawText(t, pen, 2, std::string(1, static_cast<char>(ch)), kWhite, scale);
        pen += glyphAdvance(ch) * scale - scale + gap;
    }
    for (int yy = 0; yy < t.height(); ++yy)
        for (int xx = 0; xx < t.width(); ++xx)
            if (t.get(xx, yy) >> 24) t.set(xx, yy, mix(top, bottom, yy / double(t.height())));
    // The copy is taken before the outlines, so the shadow has the shape of the bare letters.
    Canvas shadow = t;
    for (int yy = 0; yy < shadow.height(); ++yy)
        for (int xx = 0; xx < shadow.width(); ++xx)
            if (shadow.get(xx, yy) >> 24) shadow.set(xx, yy, rgb(20, 10, 30, 200));
    t.outline(kInk);
    t.outline(withAlpha(kInk, 120));
    // The shadow goes down first, shifted right and down, and the letters then cover most of it.
    c.blit(shadow, x - 2 + scale, y - 2 + scale);
    c.blit(t, x - 2, y - 2);
    // The height is read after outlining, so callers can put their next line of text straight
    // below the result.
    return y + t.height();
}

void addLogo(DataSet& ds) {
    Canvas c(192, 70);
    // A gear behind the name.
    for (int k = 0; k < 12; ++k) {
        // Twelve spokes, 30 degrees apart, reaching 34 sideways but 30 up and down, to match the
        // flattened disc drawn over them.
        double a = k * kPi / 6;
        c.line(96, 30, 96 + std::cos(a) * 34, 30 + std::sin(a) * 30, 9, rgb(70, 60, 50, 200));
    }
    c.fillEllipse(96, 30, 28, 25, rgb(90, 78, 62, 220));
    c.fillEllipse(96, 30, 12, 11, rgb(40, 34, 30, 220));
    int y = title(c, 8, "TINHOLLOW", 4, rgb(235, 240, 250), rgb(214, 150, 60));
    std::string sub = "a tin-and-rivets adventure";
    drawText(c, (192 - textWidth(sub)) / 2, y + 1, sub, rgb(255, 200, 110), 1, rgb(40, 20, 10));
    ds.putPng(id::kLogo, c);
}

void addLoadingPictures(DataSet& ds) {
    {  // 0: the hero on his home planet
        Canvas c(240, 320);
        space(c, "loading0");
        planetBall(c, 196, 128, 22, rgb(200, 120, 80), rgb(150, 80, 60), true);
        planetBall(c, 34, 150, 9, rgb(120, 200, 230), rgb(80, 150, 120), false);
        // Only the cap of the planet is in the picture: its top is at 480 - 214 = 266, and the
        // rest lies below the 320 pixel edge.
        tinPlanet(c, 120, 480, 214, rgb(120, 132, 150));
        // 266 is the planet's top. The hero's reference point goes 50 of his own pixels above it,
        // times the scale of 3, at y 116. Change the planet or the scale and this sum has to
        // follow.
        hero(c, 3, 120, 266 - 3 * 50, "stand0");
        int y = title(c, 24, "TINHOLLOW", 3, rgb(235, 240, 250), rgb(214, 150, 60));
        std::string s = "made of tin, full of heart";
        drawText(c, (240 - textWidth(s)) / 2, y + 4, s, rgb(255, 210, 130), 1, kInk);
        ds.putPng(id::kLoading0, c);
    }
    {  // 1: the little rocket crossing the galaxy
        Canvas c(240, 320);
        space(c, "loading1");
        for (int k = 0; k < 300; ++k) {
            // A spiral of 300 faint dots: the angle grows to about 18 radians, almost three turns,
            // while the radius goes from 8 to about 113. Flattening y by 0.45 makes it look
            // tilted.
            double a = k * 0.06, r = 8 + k * 0.35;
            c.fillCircle(120 + std::cos(a) * r, 150 + std::sin(a) * r * 0.45, 1.2, rgb(180, 150, 255, 90));
        }
        planetBall(c, 40, 250, 30, rgb(90, 200, 150), rgb(50, 130, 110), false);
        planetBall(c, 200, 60, 18, rgb(230, 200, 90), rgb(180, 130, 60), true);
        rocket(c, 150, 200, 1.5, true, 1);
        std::string s = "between the riveted worlds";
        drawText(c, (240 - textWidth(s)) / 2, 290, s, rgb(200, 220, 255), 1, kInk);
        ds.putPng(id::kLoading1, c);
    }
    {  // 2: the workshop at night (listed by the game, never shown)
        Canvas c(240, 320);
        c.gradientV(0, 0, 240, 320, rgb(30, 30, 50), rgb(60, 40, 40));
        for (int x = 0; x < 240; x += 40) plate(c, x, 200, 40, 120, rgb(90, 80, 80));
        hero(c, 2, 120, 150, "swing1");
        drawText(c, 60, 300, "the workshop never sleeps", rgb(255, 200, 120), 1, kInk);
        ds.putPng(id::kLoading2, c);
    }
}

// Five speakers, 36 x 36 each, stacked: hero, old engineer, trader,
// scrap baron, ship's computer.
void addPortraits(DataSet& ds) {
    const int p = 36;
    // Portrait k starts at row k * 36, so the trader, k = 2, is at y 72. The order of the cases is
    // the order in the strip.
    Canvas strip(p, p * 5);
    for (int k = 0; k < 5; ++k) {
        // Each face gets its own canvas, so art that runs past the edge, such as the enlarged
        // hero, cannot spill into the neighbour's square.
        Canvas c(p, p);
        c.gradientV(0, 0, p, p, rgb(40, 46, 70), rgb(20, 22, 36));
        switch (k) {
            // The braces are required: without them a jump to a later case would pass the set-up
            // of h, which C++ rejects.
            case 0: {
                int ox, oy;
                Canvas h = drawHero(heroPose("stand0"), 1.6, ox, oy);
                c.blit(h, 18 - ox, -11 - oy);
                break;
            }
            case 1:
                c.fillRoundRect(7, 6, 22, 24, 6, rgb(170, 170, 180));
                c.fillRect(10, 12, 7, 2, kWhite);
                c.fillRect(19, 12, 7, 2, kWhite);
                c.ring(22, 17, 4, 1.5, rgb(230, 180, 60));
                c.fillCircle(13, 17, 2, rgb(60, 200, 255));
                c.fillCircle(22, 17, 2, rgb(60, 200, 255));
                c.fillRect(10, 23, 16, 3, kWhite);
                c.fillRect(17, 2, 2, 4, rgb(120, 120, 130));
                c.fillCircle(18, 2, 2, rgb(255, 200, 60));
                break;
            case 2:
                c.fillCircle(18, 21, 11, rgb(220, 170, 70));
                c.fillRect(9, 7, 18, 4, rgb(40, 30, 40));
                c.fillRect(12, 0, 12, 8, rgb(40, 30, 40));
                c.fillRect(12, 5, 12, 2, rgb(200, 60, 60));
                c.fillCircle(14, 19, 2, kInk);
                c.fillCircle(22, 19, 2, kInk);
                c.line(12, 25, 24, 25, 2, rgb(120, 70, 30));
                c.line(12, 25, 18, 28, 2, rgb(120, 70, 30));
                c.line(24, 25, 18, 28, 2, rgb(120, 70, 30));
                break;
            case 3:
                c.fillPolygon({{6, 12}, {18, 4}, {30, 12}, {28, 30}, {8, 30}}, rgb(130, 40, 40));
                for (int s = 0; s < 3; ++s)
                    c.fillPolygon({{9 + s * 9.0, 8}, {13 + s * 9.0, 0}, {15 + s * 9.0, 7}}, rgb(90, 90, 100));
                c.fillCircle(18, 17, 5, rgb(30, 10, 10));
                c.fillCircle(18, 17, 3, rgb(255, 60, 40));
                c.line(10, 25, 26, 25, 2, rgb(230, 230, 230));
                for (int x = 11; x < 26; x += 3) c.fillRect(x, 24, 1, 3, rgb(60, 20, 20));
                break;
            default:
                c.fillRoundRect(4, 6, 28, 22, 3, rgb(90, 96, 110));
                c.fillRect(7, 9, 22, 16, rgb(20, 60, 40));
                // The trace swings 4 pixels around row 17, from 13 to 21, and so stays on the
                // screen drawn from row 9 to 24.
                for (int x = 8; x < 28; ++x) c.set(x, static_cast<int>(17 + 4 * std::sin(x * 0.7)), rgb(120, 255, 160));
                c.fillRect(14, 28, 8, 4, rgb(90, 96, 110));
                break;
        }
        // Drawn last so that the border covers art touching the edge.
        c.frameRect(0, 0, p, p, rgb(204, 150, 64));
        strip.blit(c, 0, k * p);
    }
    ds.putPng(id::kPortraits, strip);
}

// The ending: sixteen pictures shown one after another; the last two then
// alternate while the closing text is read.
void addEnding(DataSet& ds) {
    const int w = 176, h = 112;
    Sheet s;
    // The sky is painted once and copied into each frame, so the stars stand still while the rest
    // moves.
    Canvas backdrop(w, h);
    space(backdrop, "ending");
    planetBall(backdrop, 150, 24, 12, rgb(230, 200, 90), rgb(180, 130, 60), true);
    for (int f = 0; f < 16; ++f) {
        Canvas c = backdrop;
        // 0 while the ship stands, then rising by ninths from frame 4 to 1 at frame 13, and held
        // there by the cap for the last two.
        double lift = f < 4 ? 0 : std::min(1.0, (f - 4) / 9.0);
        // The ground sinks as lift grows: the planet's top goes from y 80 to y 200. At frame 7 it
        // is already at 120, below the 112 pixel picture.
        tinPlanet(c, 88, 230 + lift * 120, 150, rgb(120, 132, 150));
        if (f < 4) {
            hero(c, 1, 64, 31, f % 2 ? "stand1" : "stand0");
            rocket(c, 100, 80, 0.8, false, f);
            // No puffs in frame 0, then one more per frame, each higher and larger than the one
            // before.
            for (int k = 0; k < f; ++k) c.fillCircle(100 - 8 + k * 5, 80 - k * 3, 3 + k, rgb(200, 200, 200, 120));
        } else if (f < 14) {
            // From frame 4 to 13 the rocket moves from (100, 80) to (127, 30.5) and shrinks from
            // scale 0.8 to 0.305. It ends close to (128, 14), where the star then appears.
            double y = 80 - (f - 4) * 5.5;
            rocket(c, 100 + (f - 4) * 3, y, 0.8 - (f - 4) * 0.055, true, f);
        } else {
            // Frame 14 has a small yellow star and frame 15 a larger white one, with the rest
            // alike, so switching between them makes it twinkle.
            Color star = f == 14 ? rgb(255, 240, 160) : rgb(255, 255, 255);
            double r = f == 14 ? 2 : 3.5;
            c.line(128 - r * 2, 14, 128 + r * 2, 14, 1, star);
            c.line(128, 14 - r * 2, 128, 14 + r * 2, 1, star);
            c.fillCircle(128, 14, r * 0.6, star);
            std::string t = "home is where the rivets are";
            drawText(c, (w - textWidth(t)) / 2, 96, t, rgb(255, 210, 130), 1, kInk);
        }
        c.frameRect(0, 0, w, h, rgb(204, 150, 64));
        s.add(std::move(c), 0, 0);
    }
    ds.putSpriteTable(id::kEnding, s, ds.allocate(3), 4 * (w + 1));
}

}  // namespace

// Each step writes under ids of its own and paints on fresh canvases, so a picture can be changed
// without touching the others.
void addPictures(DataSet& ds) {
    addLogo(ds);
    addLoadingPictures(ds);
    addPortraits(ds);
    addEnding(ds);
}

}  // namespace tn::gen
