// Room objects and effects: pickups, the hidden gear, switches, crates and
// sign posts, gates, moving platforms, the ship, shots, explosions and the
// action prompt.
#include <cmath>
#include <functional>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

namespace {

// Draws the art for room objects out of plain shapes and stores it as sprite tables. addObjects
// runs the builders one after another; each collects finished canvases in a Sheet of its own and
// hands that to the DataSet under its id. Sprites are numbered by the order in which they are
// added, so a new one put in the middle shifts the numbers of those after it. Effects and the
// prompt also build frames and animations from those numbers on the same Sheet. Offsets given with
// a sprite say where its top left corner lands relative to the point the game draws at.
const Color kInk = rgb(22, 18, 26);
constexpr int kPickup = 16;  // pickup box: the size of the grapple marker

// A sprite drawn centred on the origin, then shifted so its box sits where
// the game draws it.
int addPlaced(Sheet& s, Canvas img, int offX, int offY) { return s.add(std::move(img), offX, offY); }

// The callback paints in its own coordinates from 0, and the result is copied one pixel in. That
// leaves an empty rim around the art: an 11 x 11 drawing sits in a 13 x 13 canvas before the
// outline is added.
Canvas boxed(int w, int h, const std::function<void(Canvas&)>& draw, bool outline = true) {
    Canvas c(w + 2, h + 2);
    Canvas inner(w, h);
    draw(inner);
    c.blit(inner, 1, 1);
    if (outline) c.outline(kInk);
    return c;
}

void gear(Canvas& c, double x, double y, double r, int teeth, Color col) {
    for (int k = 0; k < teeth; ++k) {
        double a = k * 2 * kPi / teeth;
        c.line(x, y, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25, r * 0.45, col);
    }
    c.fillCircle(x, y, r, col);
    c.fillCircle(x, y, r * 0.4, kClear);
    // The hole is written pixel by pixel, measuring from pixel centres, hence the 0.5. For r 7 it
    // has radius 2.8. It wipes whatever the canvas held there, so draw the gear before anything
    // meant to show in its middle.
    for (int yy = 0; yy < c.height(); ++yy)
        for (int xx = 0; xx < c.width(); ++xx)
            if (std::hypot(xx + 0.5 - x, yy + 0.5 - y) < r * 0.4) c.set(xx, yy, kClear);
}

void addItems(DataSet& ds) {
    Sheet s;
    // Pickups rest with their box bottom 12 pixels above where they are
    // drawn, so a sprite of height h sits on the floor with offset 4 - h.
    auto pickup = [&](Canvas img) {
        // Take the size before the move: function arguments have no fixed order of evaluation, so
        // img could already be emptied when its width is read. The size is that of the finished
        // sprite, outline included. A sprite 16 high gets offset -12 and one 12 high gets -8, and
        // both end at y 4.
        int w = img.width(), h = img.height();
        addPlaced(s, std::move(img), (kPickup - w) / 2, kPickup - 12 - h);
    };
    pickup(boxed(11, 11, [](Canvas& c) {  // 0 bolt: a hex nut
        // Six corners 60 degrees apart on a circle of radius 5.5. Corner 0 is at x 11 and corner 3
        // at x 0, so the nut fills the full width of its box.
        std::vector<Point> hex;
        for (int k = 0; k < 6; ++k)
            hex.push_back({5.5 + 5.5 * std::cos(k * kPi / 3), 5.5 + 5.5 * std::sin(k * kPi / 3)});
        c.fillPolygon(hex, rgb(200, 206, 220));
        c.fillCircle(5.5, 5.5, 2.2, rgb(90, 96, 110));
        c.set(3, 2, kWhite);
    }));
    pickup(boxed(8, 12, [](Canvas& c) {  // 1 bolt: a brass screw
        c.fillRect(0, 0, 8, 3, rgb(240, 190, 80));
        c.fillRect(2, 3, 4, 9, rgb(210, 160, 60));
        for (int y = 4; y < 12; y += 2) c.fillRect(2, y, 4, 1, rgb(150, 110, 40));
        c.fillRect(3, 0, 2, 2, rgb(130, 90, 30));
    }));
    pickup(boxed(12, 12, [](Canvas& c) {  // 2 health: an oil can with a heart
        c.fillRoundRect(0, 3, 12, 9, 2, rgb(220, 60, 60));
        c.fillRect(4, 0, 4, 3, rgb(200, 200, 210));
        c.fillCircle(4.5, 7, 1.8, kWhite);
        c.fillCircle(7.5, 7, 1.8, kWhite);
        c.fillPolygon({{2.8, 7.5}, {9.2, 7.5}, {6, 10.5}}, kWhite);
    }));
    pickup(boxed(9, 12, [](Canvas& c) {  // 3 ammunition: an energy cell
        c.fillRoundRect(0, 1, 9, 11, 2, rgb(80, 170, 240));
        c.fillRect(3, 0, 3, 1, rgb(200, 200, 210));
        c.fillPolygon({{5, 2}, {2, 7}, {4.5, 7}, {3.5, 11}, {7, 5.5}, {4.5, 5.5}}, rgb(255, 250, 160));
    }));
    {  // 4 the hidden golden gear, floating in its cell
        Canvas c(22, 22);
        // The teeth reach 11 + 8.75 = 19.75, which leaves room for their thickness inside the 22
        // pixel canvas.
        gear(c, 11, 11, 7, 8, rgb(255, 200, 60));
        c.fillCircle(8, 8, 1.5, rgb(255, 250, 220));
        c.outline(kInk);
        // This one skips the pickup helper because it floats. 38 - 22 - 6 = 10 puts its top 10
        // below the drawing point and leaves 6 pixels of a 38 pixel cell under the gear, counted
        // without its outline.
        addPlaced(s, std::move(c), -11, 38 - 22 - 6);
    }
    // 5 and 6: a switch before and after the wrench hits it, standing on the floor.
    for (int on = 0; on < 2; ++on) {
        Canvas c(20, 26);
        c.fillRoundRect(3, 16, 14, 10, 2, rgb(90, 96, 110));
        c.fillCircle(10, 20, 2.5, on ? rgb(90, 255, 110) : rgb(255, 70, 60));
        // The lever turns about (10, 17): its tip is at x 4 when off and x 16 when on. The knob on
        // the next line repeats the same tip, so move both together.
        c.line(10, 17, on ? 16 : 4, 4, 2.5, rgb(180, 186, 200));
        c.fillCircle(on ? 16 : 4, 4, 3, on ? rgb(90, 200, 110) : rgb(220, 70, 60));
        c.outline(kInk);
        // 20 and 26 repeat the canvas size above and must change with it. They give the offset
        // (-2, -22), so the body ends at y 4 like the pickups.
        addPlaced(s, std::move(c), (kPickup - 20) / 2, 4 - 26);
    }
    {  // 7 grapple marker: its size is the pickup box
        Canvas c(kPickup, kPickup);
        c.ring(8, 8, 7.5, 2, rgb(255, 220, 90));
        c.ring(8, 8, 4, 1.5, rgb(255, 150, 60));
        c.fillCircle(8, 8, 1.5, rgb(255, 250, 220));
        // No outline is drawn on the marker: it would add a pixel on each side and make the
        // sprite, and with it the pickup box, larger than kPickup.
        addPlaced(s, std::move(c), -kPickup / 2, 0);
    }
    ds.putSpriteTable(id::kItems, s);
}

void addCrates(DataSet& ds) {
    Sheet s;
    // Crates are canisters one cell tall: the game keeps their y 12 pixels
    // below the cell top, and the hero stands on them a full cell up.
    const Color body[3] = {rgb(70, 130, 200), rgb(200, 70, 70), rgb(220, 180, 60)};
    // k picks both the body colour and the sign on the label: a hex nut, a cross or a lightning
    // flash, the same motifs as the bolt, health and ammunition pickups.
    for (int k = 0; k < 3; ++k) {
        Canvas c(28, 38);
        c.fillRoundRect(1, 2, 26, 36, 4, body[k]);
        c.fillRect(1, 6, 26, 2, shade(body[k], 0.6));
        c.fillRect(1, 31, 26, 2, shade(body[k], 0.6));
        c.fillRect(4, 0, 20, 3, rgb(150, 150, 160));
        c.fillRoundRect(6, 12, 16, 16, 3, rgb(240, 240, 230));
        if (k == 0) {
            std::vector<Point> hex;
            // The nut is centred on the label plate at (14, 20). Its corners run from x 8 to x 20,
            // inside the plate's 6 to 22.
            for (int j = 0; j < 6; ++j) hex.push_back({14 + 6 * std::cos(j * kPi / 3), 20 + 6 * std::sin(j * kPi / 3)});
            c.fillPolygon(hex, rgb(120, 126, 140));
            c.fillCircle(14, 20, 2.5, rgb(240, 240, 230));
        } else if (k == 1) {
            c.fillRect(12, 14, 4, 12, rgb(220, 50, 50));
            c.fillRect(8, 18, 12, 4, rgb(220, 50, 50));
        } else {
            c.fillPolygon({{15, 13}, {9, 21}, {13.5, 21}, {12, 27}, {19, 18}, {14.5, 18}}, rgb(230, 160, 20));
        }
        // The bevel comes before the outline so that it works on the canister's own edge and not
        // on the ink line.
        c.bevel(1.15, 0.8);
        c.outline(kInk);
        // Outline makes it 30 x 40; keep the box 28 x 38 by cropping the edge.
        addPlaced(s, c.crop(1, 1, 28, 38), 0, -12);
    }
    // 3..6: sign posts, standing on the floor of the trigger's cell (drawn 12
    // below that floor's top): 3 unread, 4 read, 5 and 6 the same in brass.
    for (int k = 0; k < 4; ++k) {
        // k carries two choices: odd values are read signs, and the upper half is brass. So k = 3
        // is the read brass sign, which becomes sprite 3 + 3 = 6.
        bool read = k % 2 == 1;
        Color board = k < 2 ? rgb(80, 150, 220) : rgb(210, 160, 70);
        Canvas c(24, 30);
        c.fillRect(11, 12, 3, 18, rgb(110, 100, 90));
        c.fillRoundRect(1, 1, 22, 13, 3, read ? shade(board, 0.55) : board);
        // An unread sign carries a white exclamation mark on a bright board. A read one loses the
        // mark and is darkened to 0.55, so the two differ in shape as well as in brightness.
        if (!read) {
            c.fillRect(11, 3, 3, 6, kWhite);
            c.fillRect(11, 10, 3, 2, kWhite);
        } else {
            c.fillRect(5, 6, 14, 2, shade(board, 0.85));
        }
        c.outline(kInk);
        // With its outline the 24 x 30 canvas is 26 x 32. That is where -13, half the width, and
        // 32 come from; the foot of the post ends at y -12.
        addPlaced(s, std::move(c), -13, -12 - 32);
    }
    ds.putSpriteTable(id::kCrates, s);
}

void addGates(DataSet& ds) {
    Sheet s;
    // A gate is two cells of 38 pixels high. No outline is added, so the sprites keep exactly this
    // size and the frame below can be fitted around them.
    const int w = 24, h = 76;
    const Color bars[4] = {rgb(230, 70, 60), rgb(80, 150, 240), rgb(180, 120, 230), rgb(120, 120, 130)};
    for (int k = 0; k < 4; ++k) {
        Canvas c(w, h);
        if (k == 2) {  // the vault door opened by the old engineer's code
            plate(c, 0, 0, w, h, rgb(110, 90, 140));
            c.fillCircle(12, 38, 7, rgb(200, 180, 230));
            c.fillCircle(12, 38, 3, rgb(90, 70, 120));
        } else {
            // Bars start at x 2, 8, 14 and 20. The last one ends at 23, just inside the 24 pixel
            // width, so a new width needs a new spacing.
            for (int x = 2; x < w; x += 6) {
                c.fillRect(x, 0, 3, h, bars[k]);
                c.fillRect(x, 0, 1, h, shade(bars[k], 1.3));
            }
            c.fillRect(0, 20, w, 3, shade(bars[k], 0.6));
            c.fillRect(0, 54, w, 3, shade(bars[k], 0.6));
        }
        s.add(std::move(c), 0, 0);
    }
    // Sprite 4 is the surround: a 4 pixel post on either side and a lintel on top, with the middle
    // left empty. The offset of -4 moves the left post outside, so the opening lines up with a
    // gate drawn at the same point.
    Canvas frame(w + 8, h);
    plate(frame, 0, 0, 4, h, rgb(96, 100, 116), false);
    plate(frame, w + 4, 0, 4, h, rgb(96, 100, 116), false);
    plate(frame, 0, 0, w + 8, 5, rgb(96, 100, 116), false);
    s.add(std::move(frame), -4, 0);
    ds.putSpriteTable(id::kGates, s);
}

void addPlatforms(DataSet& ds) {
    Sheet s;
    const Color tops[3] = {rgb(200, 160, 70), rgb(150, 150, 160), rgb(170, 110, 70)};
    for (int k = 0; k < 3; ++k) {
        // One tile wide. The deck is the top 9 rows, starting at y 0, and the rest holds the
        // underside and the lamps.
        Canvas c(57, 16);
        plate(c, 0, 0, 57, 9, tops[k]);
        c.fillRect(6, 9, 45, 2, shade(tops[k], 0.5));
        // The lamps mirror each other: 14 from the left edge, and 57 - 43 = 14 from the right.
        glow(c, 14, 12, 2, rgb(120, 220, 255));
        glow(c, 43, 12, 2, rgb(120, 220, 255));
        s.add(std::move(c), 0, 0);
    }
    ds.putSpriteTable(id::kPlatforms, s);
}

void addShip(DataSet& ds) {
    Sheet s;
    for (int k = 0; k < 3; ++k) {
        // The pad has to be sprite 1, between the two ship pictures, so it is made inside the loop
        // and the rest of the pass is skipped.
        if (k == 1) {  // the landing pad over the floor cell
            Canvas c(57, 8);
            plate(c, 2, 0, 53, 6, rgb(110, 116, 130), false);
            for (int x = 8; x < 50; x += 10) c.fillRect(x, 2, 4, 2, rgb(255, 200, 60));
            s.add(std::move(c), -28, -2);
            continue;
        }
        Canvas c(40, 72);
        Color hull = rgb(230, 232, 240), trim = rgb(220, 70, 60);
        c.fillPolygon({{20, 0}, {32, 16}, {32, 56}, {8, 56}, {8, 16}}, hull);
        c.fillPolygon({{8, 40}, {0, 58}, {0, 72}, {8, 64}}, trim);
        c.fillPolygon({{32, 40}, {40, 58}, {40, 72}, {32, 64}}, trim);
        c.fillRect(12, 56, 16, 8, rgb(90, 96, 110));
        c.fillCircle(20, 24, 6, rgb(60, 80, 120));
        // Sprites 0 and 2 share the hull. They differ in the window tint and in the two lamps
        // below, whose red and green change sides.
        c.fillCircle(20, 24, 4, k == 0 ? rgb(120, 200, 255) : rgb(200, 240, 255));
        c.fillRect(8, 34, 24, 3, trim);
        c.fillCircle(12, 46, 1.5, k == 0 ? rgb(255, 80, 60) : rgb(90, 255, 120));
        c.fillCircle(28, 46, 1.5, k == 0 ? rgb(90, 255, 120) : rgb(255, 80, 60));
        c.bevel(1.1, 0.8);
        c.outline(kInk);
        // 72 rows plus the outline above and below make 74. The offset 38 - 74 = -36 puts the
        // bottom edge at y 38, one cell below the drawing point.
        s.add(std::move(c), -6, 38 - 74);
    }
    ds.putSpriteTable(id::kShip, s);
}

void addShots(DataSet& ds) {
    Sheet s;
    // Integer division rounds towards zero, so an odd sprite centres on its middle pixel: 7 wide
    // gets -3 and covers -3 to 3. An even one 14 wide covers -7 to 6.
    auto centred = [&](Canvas c) {
        int w = c.width(), h = c.height();
        s.add(std::move(c), -w / 2, -h / 2);
    };
    {  // 0 grapple hook
        Canvas c(14, 12);
        c.line(1, 6, 8, 6, 2, rgb(170, 176, 190));
        c.line(8, 6, 12, 2, 2, rgb(200, 206, 220));
        c.line(8, 6, 12, 10, 2, rgb(200, 206, 220));
        c.outline(kInk);
        // The hook is placed by its top left corner and does not go through centred, unlike the
        // weapon shots below.
        s.add(std::move(c), 0, 0);
    }
    {  // 1 chain link
        Canvas c(4, 4);
        c.frameRect(0, 0, 4, 4, rgb(190, 196, 210));
        s.add(std::move(c), -2, -2);
    }
    auto bolt = [](int level, bool upright) {  // weapon 1: blue energy bolts
        // Levels 0 to 2 give lengths 8, 11 and 14 and thicknesses 3, 4 and 5, with 2 spare pixels
        // on all sides.
        int len = 8 + level * 3, th = 3 + level;
        Canvas c(len + 4, th + 4);
        c.fillRoundRect(2, 2, len, th, th / 2, rgb(80, 170, 255));
        c.fillRoundRect(3, 3, len - 2, th - 2, 1, rgb(210, 240, 255));
        if (!upright) return c;
        Canvas r(c.height(), c.width());
        // Swapping x and y stands the bolt up. This is enough because both its ends look alike;
        // the rocket needs a real turn.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) r.set(y, x, c.get(x, y));
        return r;
    };
    auto rocket = [](int level, bool upright) {  // weapon 7
        int len = 12 + level * 2;
        Canvas c(len + 6, 8);
        c.fillRect(4, 2, len - 4, 4, rgb(200, 204, 214));
        // The casts are needed: braces refuse to turn an int variable into a double, as that
        // counts as narrowing.
        c.fillPolygon({{double(len), 1}, {len + 4.0, 4}, {double(len), 7}}, rgb(230, 60, 50));
        c.fillRect(1, 1, 4, 6, rgb(110, 120, 90));
        c.fillCircle(1.5, 4, 2, rgb(255, 190, 60));
        c.outline(kInk);
        if (!upright) return c;
        Canvas r(c.height(), c.width());
        // A quarter turn, not just a swap: the rightmost column goes to row 0, so the nose points
        // up. A plain swap would point it down. The sizes are read after the outline, so the
        // turned canvas holds all of it.
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) r.set(y, c.width() - 1 - x, c.get(x, y));
        return r;
    };
    auto pellet = [](int level, bool upright) {  // weapon 3: twin orange pellets
        Canvas c(12 + level * 2, 9);
        c.fillCircle(4, 2.5, 2 + level * 0.4, rgb(255, 150, 40));
        // The second pellet sits 4 from the right edge and 2.5 from the bottom, as the first does
        // from the left and top. The pair looks the same about its middle, so a swap of x and y is
        // enough to stand it up.
        c.fillCircle(8 + level * 2, 6.5, 2 + level * 0.4, rgb(255, 150, 40));
        c.fillCircle(4, 2.5, 0.9, rgb(255, 240, 190));
        c.fillCircle(8 + level * 2, 6.5, 0.9, rgb(255, 240, 190));
        if (!upright) return c;
        Canvas r(c.height(), c.width());
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) r.set(y, x, c.get(x, y));
        return r;
    };
    auto bomb = [](int level) {  // weapon 2
        // Radius 4 to 6 gives canvases of 14, 16 and 18. The ball sits one pixel below the middle
        // to leave room at the top for the red spark.
        double r = 4 + level;
        Canvas c(static_cast<int>(r * 2 + 6), static_cast<int>(r * 2 + 6));
        double m = c.width() / 2.0;
        c.fillCircle(m, m + 1, r, rgb(60, 64, 80));
        c.fillCircle(m - r * 0.35, m + 1 - r * 0.35, r * 0.35, rgb(140, 146, 170));
        c.fillCircle(m + 1, m - r, 1.6, rgb(255, 90, 60));
        c.outline(kInk);
        return c;
    };
    // A shot's sprite is 2 + 3 * kind + level, with kinds in the order bolt, rocket, pellet, bomb.
    // A rocket of level 1 is 6. Its upright version is 12 further on, at 18; bombs have no upright
    // version.
    for (int l = 0; l < 3; ++l) centred(bolt(l, false));    // 2..4
    for (int l = 0; l < 3; ++l) centred(rocket(l, false));  // 5..7
    for (int l = 0; l < 3; ++l) centred(pellet(l, false));  // 8..10
    for (int l = 0; l < 3; ++l) centred(bomb(l));           // 11..13
    for (int l = 0; l < 3; ++l) centred(bolt(l, true));     // 14..16
    for (int l = 0; l < 3; ++l) centred(rocket(l, true));   // 17..19
    for (int l = 0; l < 3; ++l) centred(pellet(l, true));   // 20..22
    ds.putSpriteTable(id::kShots, s);
}

void addEffects(DataSet& ds) {
    Sheet s;
    // Sprite 0's size places every effect: the game draws the frame twice
    // that size up and left of the blast, so all parts sit around (20, 20).
    const int c0 = 20;
    {
        // The spark must be added first and stay 10 x 10 without an outline: twice that size is
        // the 20 in c0. Change one and the other has to follow, or the blasts land off centre.
        Canvas spark(10, 10);
        spark.line(5, 0, 5, 10, 2, rgb(255, 250, 200));
        spark.line(0, 5, 10, 5, 2, rgb(255, 250, 200));
        spark.fillCircle(5, 5, 2, kWhite);
        s.add(std::move(spark), -5, -5);
    }
    // Seven lobes around a lighter core. Lobes sit at 0.45 r with a radius of up to 0.65 r, so
    // they reach 1.1 r at most: 18.7 for r 17, inside the canvas half of 19. The fixed seed makes
    // the same cloud on each run. The returned sprite number goes into the frames below.
    auto blob = [&](double r, Color inner, Color outer, int seed) {
        int size = static_cast<int>(r * 2 + 4);
        Canvas c(size, size);
        double m = size / 2.0;
        Rng rng(static_cast<uint64_t>(seed));
        for (int k = 0; k < 7; ++k) {
            double a = k * 2 * kPi / 7 + rng.unit();
            c.fillCircle(m + std::cos(a) * r * 0.45, m + std::sin(a) * r * 0.45, r * (0.45 + rng.unit() * 0.2), outer);
        }
        c.fillCircle(m, m, r * 0.55, inner);
        return s.add(std::move(c), -size / 2, -size / 2);
    };
    int fire[5], pop[3], zap[3], smoke[3];
    // After the spark these become sprites 1 to 14, in step with their seeds. Within a series the
    // clouds grow or hold their size and the last ones turn see-through, so the blast fades out.
    fire[0] = blob(5, rgb(255, 255, 220), rgb(255, 200, 80), 1);
    fire[1] = blob(10, rgb(255, 240, 160), rgb(255, 140, 40), 2);
    fire[2] = blob(15, rgb(255, 200, 90), rgb(230, 80, 30), 3);
    fire[3] = blob(17, rgb(230, 110, 50), rgb(140, 60, 50, 220), 4);
    fire[4] = blob(17, rgb(120, 110, 110, 200), rgb(80, 76, 80, 140), 5);
    pop[0] = blob(4, kWhite, rgb(255, 220, 120), 6);
    pop[1] = blob(8, rgb(255, 230, 150), rgb(250, 150, 50), 7);
    pop[2] = blob(9, rgb(160, 150, 140, 200), rgb(100, 96, 96, 150), 8);
    zap[0] = blob(5, kWhite, rgb(140, 220, 255), 9);
    zap[1] = blob(9, rgb(200, 240, 255), rgb(80, 150, 255), 10);
    zap[2] = blob(11, rgb(120, 180, 255, 180), rgb(60, 90, 200, 120), 11);
    smoke[0] = blob(6, rgb(220, 220, 210), rgb(170, 170, 170), 12);
    smoke[1] = blob(10, rgb(190, 190, 185, 220), rgb(140, 140, 140, 180), 13);
    smoke[2] = blob(12, rgb(160, 160, 160, 150), rgb(120, 120, 120, 100), 14);
    auto f = [&](int sprite) { return s.frame({{sprite, c0, c0}}); };
    // The first frame of a blast adds the spark at the same centre; smoke does without it.
    auto withSpark = [&](int sprite) { return s.frame({{sprite, c0, c0}, {0, c0, c0}}); };
    // Frames are made inside the braces, which C++ evaluates from left to right, so they are
    // numbered in playing order. The fire steps last 50 to 90 and add up to 350.
    s.anim(1, {{withSpark(fire[0]), 50}, {f(fire[1]), 60}, {f(fire[2]), 70}, {f(fire[3]), 80}, {f(fire[4]), 90}});
    s.anim(1, {{withSpark(pop[0]), 50}, {f(pop[1]), 70}, {f(pop[2]), 90}});
    s.anim(1, {{withSpark(zap[0]), 50}, {f(zap[1]), 60}, {f(zap[2]), 80}});
    s.anim(1, {{f(smoke[0]), 60}, {f(smoke[1]), 80}, {f(smoke[2]), 100}});
    // Both calls must take the same sheet, since the frames name sprites by their number in it.
    ds.putSpriteTable(id::kEffects, s);
    ds.putAnimationSet(id::kEffectSet, s);
}

void addPrompt(DataSet& ds) {
    Sheet s;
    for (int k = 0; k < 2; ++k) {
        Canvas c(16, 14);
        c.fillRoundRect(0, 0, 16, 14, 4, rgb(255, 210, 60));
        c.fillPolygon({{4, 4}, {12, 4}, {8, 10}}, rgb(60, 40, 20));
        if (k == 1) c.fillRect(2, 1, 4, 2, rgb(255, 250, 220));
        c.outline(kInk);
        s.add(std::move(c), 0, -4);
    }
    // The second frame is lifted by 2 and has a highlight, so the arrow bobs and blinks as the two
    // alternate.
    int a = s.frame({{0, 0, 0}}), b = s.frame({{1, 0, -2}});
    s.anim(-1, {{a, 250}, {b, 250}});
    ds.putSpriteTable(id::kPromptTable, s);
    ds.putAnimationSet(id::kPromptSet, s);
}

}  // namespace

// The builders share no state except ds, so sprite numbers inside a table do not depend on the
// order of these calls.
void addObjects(DataSet& ds) {
    addItems(ds);
    addCrates(ds);
    addGates(ds);
    addPlatforms(ds);
    addShip(ds);
    addShots(ds);
    addEffects(ds);
    addPrompt(ds);
}

}  // namespace tn::gen
