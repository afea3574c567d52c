// Menu and status art: the framed background pieces, the panel border, the
// highlight bar and caption box, the status bar with its icon strip, the
// weapon ring and lock, galaxy-map nodes and the small extras.
#include <cmath>
#include <stdexcept>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/font_glyphs.h"
#include "tools/gen_data/game_design.h"
#include "tools/gen_data/ids.h"
#include "tools/gen_data/levels.h"

namespace tn::gen {

namespace {

// Draws the interface art with canvas primitives and stores it in the data set under fixed ids.
// addInterface runs the helpers in turn; each builds its own canvases, and they share only the
// palette below and the DataSet they write to. A single image goes out through putPng, while a
// group goes into a Sheet and out through putSpriteTable. Within a sheet the order of the add
// calls gives each piece its index, and the two numbers passed with it are its drawing offset, so
// reordering the calls or dropping a spare renumbers what follows.
const Color kInk = rgb(22, 18, 26);
const Color kSteel = rgb(84, 96, 120);
const Color kSteelLight = rgb(132, 146, 172);
const Color kBrass = rgb(204, 150, 64);
const Color kGlowTube = rgb(255, 150, 60);

// The pause menu's console has a sunken screen for the location caption
// (x 55..185 from y 282 down, where the layout leaves two cells black):
// pieces 6..8 draw its rim, and their part of the screen stays black so
// that it joins those cells.
void screenRim(Canvas& c, int left, int top) {
    const Color shadow = shade(kSteel, 0.5);
    // A zero top or left means the screen carries on into the neighbouring piece, so no rim is
    // drawn on that side and the black runs right to the edge.
    if (top > 0) c.fillRect(left, top, 42 - left, 2, shadow);
    if (left > 0) c.fillRect(left, top, 2, 28 - top, shadow);
    // The black starts inside the two-pixel rim where there is one. Piece 7 passes (17, 16), so it
    // is filled from (19, 18), 23 wide and 10 high; piece 8 passes (17, 0), so it is filled from
    // (19, 0) over the full height.
    const int x = left > 0 ? left + 2 : 0, y = top > 0 ? top + 2 : 0;
    c.fillRect(x, y, 42 - x, 28 - y, kBlack);
}

// Background pieces, 42 x 28 each: 0..3 the side pillar from top to base,
// 4 the console bar, 5 the floor grate, 6..8 the pause menu's console (6
// above the screen, 7 its top corner, 8 its side).
Canvas piece(int k) {
    Canvas c(42, 28, kBlack);
    // The seed depends on the piece number alone, so changing one pillar's drawing leaves the
    // grain of the others as it was.
    Rng rng("frame" + std::to_string(k));
    auto pillar = [&](Color base) {
        c.fillRect(6, 0, 22, 28, base);
        c.fillRect(6, 0, 2, 28, shade(base, 1.3));
        c.fillRect(26, 0, 2, 28, shade(base, 0.55));
        c.fillRect(29, 0, 4, 28, rgb(60, 50, 46));  // the glowing tube on the inner side
        c.fillRect(30, 0, 2, 28, kGlowTube);
        c.fillRect(30, 0, 1, 28, rgb(255, 220, 160));
        // The grain goes on at the end of the shared pillar, before the cases add their rivets,
        // plates and dial, so those details are painted over it.
        c.grain(rng, 0.05, 0.4);
    };
    switch (k) {
        case 0:
            pillar(kSteel);
            rivet(c, 10, 4, kSteel);
            rivet(c, 22, 4, kSteel);
            c.fillRect(11, 12, 12, 2, shade(kSteel, 0.7));
            break;
        case 1:
            pillar(kSteel);
            plate(c, 4, 4, 28, 20, kBrass);
            c.fillCircle(18, 14, 5, rgb(230, 226, 200));
            c.line(18, 14, 21, 11, 1, rgb(200, 40, 30));
            break;
        case 2:
            pillar(shade(kSteel, 0.9));
            c.fillRect(13, 0, 8, 28, shade(kSteel, 0.7));
            c.fillRect(13, 0, 1, 28, shade(kSteel, 1.1));
            break;
        case 3:
            pillar(shade(kSteel, 0.9));
            plate(c, 2, 8, 32, 20, kSteelLight);
            break;
        case 4:
            plate(c, 0, 6, 42, 22, kSteel, false);
            // Four lamps at x 4, 14, 24 and 34. Adding k shifts which of them are green: here k is
            // 4, the sums are 4, 5, 6 and 7, and only the lamp at x 24 lights green.
            for (int x = 4; x < 42; x += 10)
                c.fillRect(x, 12, 5, 3, (x / 10 + k) % 3 == 0 ? rgb(90, 255, 120) : rgb(255, 190, 60));
            c.fillRect(0, 6, 42, 2, kSteelLight);
            break;
        case 6:
            plate(c, 0, 6, 42, 22, kSteel, false);
            // The same lamp rule with k = 6 gives the sums 6 to 9, so the lamps at x 4 and 34 are
            // green. They end at y 13, clear of the screen rim that starts at y 16.
            for (int x = 4; x < 42; x += 10)
                c.fillRect(x, 10, 5, 3, (x / 10 + k) % 3 == 0 ? rgb(90, 255, 120) : rgb(255, 190, 60));
            c.fillRect(0, 6, 42, 2, kSteelLight);
            // Must follow the plate, which covers everything from y 6 down and would otherwise
            // paint over the black screen.
            screenRim(c, 0, 16);
            break;
        case 5:
            c.fillRect(0, 0, 42, 28, rgb(40, 44, 56));
            for (int x = 1; x < 42; x += 6) c.fillRect(x, 2, 3, 24, rgb(58, 64, 80));
            c.fillRect(0, 0, 42, 2, rgb(90, 98, 120));
            break;
        case 7:
            plate(c, 0, 6, 42, 22, kSteel, false);
            c.fillRect(0, 6, 42, 2, kSteelLight);
            c.fillRoundRect(4, 11, 10, 10, 3, rgb(30, 34, 44));
            c.fillCircle(8.5, 15.5, 2.5, rgb(120, 220, 255));
            screenRim(c, 17, 16);
            break;
        // Piece 8. Its plate fills the full height, unlike the other console pieces that start at
        // y 6, because it continues the console below piece 7.
        default:
            plate(c, 0, 0, 42, 28, kSteel, false);
            for (int y = 4; y < 26; y += 5) c.fillRect(4, y, 9, 2, rgb(40, 44, 56));
            screenRim(c, 17, 0);
            break;
    }
    return c;
}

void addFramePieces(DataSet& ds) {
    Sheet s;
    // The loop index becomes the sprite index, so piece k is sprite k. Offsets are zero because
    // each piece fills its whole 42 x 28 cell.
    for (int k = 0; k < 9; ++k) s.add(piece(k), 0, 0);
    ds.putSpriteTable(id::kFramePieces, s);
}

// The panel's border: 28 pieces drawn at (22, 149), placed by their own
// offsets around the panel fill (30, 156) .. (210, 271).
void addPanelBorder(DataSet& ds) {
    // x1 and y1 are exclusive. Taking t off each side gives 30, 156, 210 and 271, exactly the
    // panel fill, so a change to any of these five numbers must keep that match.
    const int x0 = 25, y0 = 151, x1 = 215, y1 = 276, t = 5;  // outer rectangle and thickness
    // The whole border is painted once at screen coordinates and cut up afterwards, so shading and
    // rivets run on across the seams between pieces.
    Canvas full(240, 320);
    Color rim = kBrass;
    full.fillRect(x0, y0, x1 - x0, t, rim);
    full.fillRect(x0, y1 - t, x1 - x0, t, shade(rim, 0.8));
    full.fillRect(x0, y0, t, y1 - y0, shade(rim, 0.95));
    full.fillRect(x1 - t, y0, t, y1 - y0, shade(rim, 0.75));
    full.fillRect(x0, y0, x1 - x0, 1, shade(rim, 1.35));
    // A dark line on the last row of the top strip, y 155, just above the fill. It spans x 29 to
    // 210, one pixel past the fill on either side.
    full.fillRect(x0 + t - 1, y0 + t - 1, x1 - x0 - 2 * t + 2, 1, shade(rim, 0.5));
    for (int x = x0 + 14; x < x1 - 10; x += 16) rivet(full, x, y0 + 2, rim), rivet(full, x, y1 - 3, rim);
    for (int y = y0 + 14; y < y1 - 10; y += 16) rivet(full, x0 + 2, y, rim), rivet(full, x1 - 3, y, rim);
    // The corner plates come after the strips and cover their ends, which is why the strips are
    // later cut only between the corners.
    for (int cx : {x0, x1 - 12})
        for (int cy : {y0, y1 - 12}) {
            plate(full, cx, cy, 12, 12, shade(rim, 1.1));
            full.fillCircle(cx + 6, cy + 6, 2.5, rgb(255, 200, 90));
        }
    Sheet s;
    // Crops a piece and turns its screen position into an offset from the drawing point (22, 149).
    // The top left corner at (25, 151) gets the offset (3, 2).
    auto cut = [&](int x, int y, int w, int h) { s.add(full.crop(x, y, w, h), x - 22, y - 149); };
    cut(x0, y0, 12, 12);
    cut(x1 - 12, y0, 12, 12);
    cut(x0, y1 - 12, 12, 12);
    cut(x1 - 12, y1 - 12, 12, 12);
    // The length between the corners is 166, and seven pieces of 166 / 7 = 23 would fall short, so
    // the width is raised to 24. The last piece starts at x 181 and is clamped to the 22 pixels
    // left before the corner.
    int inner = (x1 - x0 - 24) / 7 + 1;
    for (int k = 0; k < 7; ++k) {
        int x = x0 + 12 + k * inner, w = std::min(inner, x1 - 12 - x);
        cut(x, y0, w, t);
        cut(x, y1 - t, w, t);
    }
    // The same rounding for the sides: 101 pixels in five pieces gives 21 each, and the last
    // starts at y 247 with 17 left.
    int side = (y1 - y0 - 24) / 5 + 1;
    for (int k = 0; k < 5; ++k) {
        int y = y0 + 12 + k * side, h = std::min(side, y1 - 12 - y);
        cut(x0, y, t, h);
        cut(x1 - t, y, t, h);
    }
    // Four corners, seven pairs of top and bottom pieces and five pairs of side pieces make 4 + 14
    // + 10 = 28. The check stops generation if the loops are changed without keeping that total.
    if (s.count() != 28) throw std::logic_error("panel border: 28 pieces expected");
    ds.putSpriteTable(id::kPanelBorder, s);
}

// Left half of a rounded bar; the game mirrors it for the right half.
Canvas halfBar(int w, int h, Color top, Color bottom, Color rimColour) {
    Canvas c(w, h);
    // The shape is made h wider than the canvas so that its right-hand rounding falls outside.
    // Only the left end is round and the right edge stays straight for the mirrored half to join.
    c.fillRoundRect(0, 0, w + h, h, h / 2, rimColour);
    Canvas in(w, h);
    in.gradientV(0, 0, w, h, top, bottom);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the pixel centre to the axis of the bar. Left of h / 2 it is measured
            // to the centre of the round end; further right dx is 0, so only the height counts.
            double dx = x < h / 2 ? h / 2.0 - x - 0.5 : 0, dy = y + 0.5 - h / 2.0;
            // Keeps the gradient inside a radius two pixels smaller than the bar's, which leaves
            // the rim showing. With h = 18 the radius is 7 and the rows are 2 to 15. The right
            // edge gets no rim, so the joined halves show no seam.
            if (dx * dx + dy * dy <= (h / 2.0 - 2) * (h / 2.0 - 2) && y >= 2 && y < h - 2) c.set(x, y, in.get(x, y));
        }
    return c;
}

void addBars(DataSet& ds) {
    Sheet highlight;
    // Dark inside, so that the selected item's yellow ink stands out.
    highlight.add(halfBar(84, 18, rgb(116, 50, 22), rgb(62, 22, 10), rgb(236, 172, 60)), 0, 0);
    ds.putSpriteTable(id::kHighlightBar, highlight);
    Sheet caption;
    caption.add(halfBar(92, 22, rgb(40, 44, 70), rgb(20, 22, 40), kBrass), 0, 0);
    ds.putSpriteTable(id::kCaptionBox, caption);
}

// Centres a weapon's picture on a square canvas. weaponImage also hands back ox and oy, but they
// are not used here because the position comes from the picture's size.
Canvas weaponIcon(int w, int size) {
    int ox, oy;
    Canvas img = weaponImage(w, ox, oy);
    // Doubles the picture only when both sides still fit. For size 30 a 15 x 15 picture is
    // doubled, while one 16 wide stays as it is; nothing is ever shrunk.
    int f = (img.width() * 2 <= size && img.height() * 2 <= size) ? 2 : 1;
    Canvas big = scaled(img, f);
    Canvas c(size, size);
    c.blit(big, (size - big.width()) / 2, (size - big.height()) / 2);
    return c;
}

// Twelve-pixel silhouettes of weapons 1..7 for the status bar and vendor.
Canvas miniWeapon(int w) {
    Canvas c(12, 12);
    Color dark = rgb(60, 64, 80);
    switch (w) {
        case 1:
            c.fillRoundRect(1, 4, 8, 4, 1, rgb(90, 150, 230));
            c.fillRect(9, 5, 2, 2, rgb(200, 206, 220));
            c.fillRect(2, 8, 2, 3, dark);
            break;
        case 2:
            c.fillRoundRect(0, 3, 10, 5, 2, rgb(90, 110, 70));
            c.fillCircle(10, 5.5, 2, dark);
            c.fillRect(2, 8, 2, 3, dark);
            break;
        case 3:
            c.fillRect(1, 3, 10, 2, rgb(200, 206, 220));
            c.fillRect(1, 6, 10, 2, rgb(200, 206, 220));
            c.fillRect(0, 3, 3, 5, rgb(200, 110, 60));
            c.fillRect(2, 8, 2, 3, dark);
            break;
        case 4:
            c.fillRect(0, 4, 7, 4, rgb(170, 80, 60));
            c.fillPolygon({{7, 4}, {11, 2}, {11, 10}, {7, 8}}, rgb(200, 206, 220));
            c.fillRect(2, 8, 2, 3, dark);
            break;
        case 5:
            c.fillRoundRect(0, 4, 10, 4, 1, rgb(80, 80, 110));
            c.fillCircle(4, 2.5, 2, rgb(240, 220, 80));
            c.fillRect(10, 5, 2, 2, rgb(240, 220, 80));
            c.fillRect(2, 8, 2, 3, dark);
            break;
        case 6:
            c.fillRoundRect(0, 4, 6, 4, 1, rgb(120, 60, 150));
            c.ring(8, 6, 2.2, 1, rgb(255, 120, 255));
            c.ring(10, 6, 2.2, 1, rgb(255, 120, 255));
            c.fillRect(2, 8, 2, 3, dark);
            break;
        // Weapon 7, and also the result for any number outside 1 to 6.
        default:
            c.fillRect(0, 4, 9, 4, rgb(110, 120, 90));
            c.fillPolygon({{9, 4}, {12, 6}, {9, 8}}, rgb(230, 60, 50));
            c.fillRect(2, 8, 2, 3, dark);
            break;
    }
    return c;
}

void addStatus(DataSet& ds) {
    // Icons are 12 x 12: seven of them fit the vendor's row between its arrows.
    const int iconW = 12, iconH = 12;
    // Icon strip: weapons 1..7, the grapple, three spares, the refill.
    Canvas strip(iconW, iconH * 12);
    // Icon k sits at y = k * 12 in the strip, so weapon w is found at slot w - 1. The slots 8 to
    // 10 get a small grey dot, as the spares.
    for (int k = 0; k < 12; ++k) {
        Canvas icon(iconW, iconH);
        if (k < 7) {
            // Replaces the blank canvas with one of a fixed 12 x 12, so changing iconW or iconH
            // means redrawing the silhouettes too.
            icon = miniWeapon(k + 1);
        } else if (k == 7) {
            icon.line(1, 10, 7, 4, 1.5, rgb(200, 206, 220));
            icon.line(7, 4, 10, 1, 1.5, rgb(230, 236, 250));
            icon.line(7, 4, 11, 6, 1.5, rgb(230, 236, 250));
        } else if (k == 11) {
            icon.fillRoundRect(1, 1, 10, 10, 2, rgb(220, 180, 60));
            icon.fillRect(5, 3, 2, 6, kWhite);
            icon.fillRect(3, 5, 6, 2, kWhite);
        } else {
            icon.fillCircle(6, 6, 1.5, rgb(120, 126, 140));
        }
        strip.blit(icon, 0, k * iconH);
    }
    ds.putPng(id::kIconStrip, strip);

    Canvas bar(240, 21);
    bar.gradientV(0, 0, 240, 21, rgb(70, 78, 100), rgb(34, 38, 52));
    bar.fillRect(0, 0, 240, 1, rgb(140, 150, 176));
    bar.fillRect(0, 20, 240, 1, rgb(14, 14, 20));
    bar.fillRoundRect(1, 2, iconW + 4, 17, 3, rgb(20, 22, 32));   // weapon icon slot
    // Moves with iconW while the health frame stays at x 81. The box now covers x 19 to 74, so
    // there is little room for wider icons.
    bar.fillRoundRect(iconW + 7, 3, 56, 15, 3, rgb(24, 26, 38));  // ammunition, drawn from x iconW + 9
    // Health: two rows of ten cells of half an icon's height from x 83.
    const int k = iconH / 2;
    // The frame leaves a two-pixel margin around the cells: with k = 6 it is 64 x 16 around a
    // block of 60 x 12.
    bar.fillRect(81, 3, 10 * k + 4, 2 * k + 4, rgb(20, 22, 32));
    for (int i = 0; i < 20; ++i) {
        // Cells run down each column before moving right: cell 0 is at (83, 5), cell 1 at (83,
        // 11), cell 2 at (89, 5) and cell 19 at (137, 11).
        int x = 83 + k * (i / 2), y = 5 + (i & 1) * k;
        bar.fillRect(x, y, k, k, rgb(60, 200, 90));
        bar.fillRect(x, y, k, 1, rgb(150, 255, 170));
        bar.fillRect(x + k - 1, y, 1, k, rgb(30, 120, 50));
        bar.fillRect(x, y + k - 1, k, 1, rgb(30, 120, 50));
    }
    bar.fillRoundRect(150, 3, 66, 15, 3, rgb(24, 26, 38));  // bolts, right-aligned at 214
    std::vector<Point> hex;
    // Six corners 60 degrees apart, 6 pixels from (227, 10.5), form a nut; the dark circle drawn
    // afterwards is its hole.
    for (int j = 0; j < 6; ++j) hex.push_back({227 + 6 * std::cos(j * kPi / 3), 10.5 + 6 * std::sin(j * kPi / 3)});
    bar.fillPolygon(hex, rgb(200, 206, 220));
    bar.fillCircle(227, 10.5, 2.4, rgb(60, 66, 84));
    ds.putPng(id::kStatusBar, bar);
}

void addRingAndLock(DataSet& ds) {
    Sheet ring;
    // ringOffsets in the main data file: the same circle as here.
    for (int k = 0; k < 7; ++k) {
        // Starts at the top and goes clockwise, since y grows downwards, in steps of a seventh of
        // a turn.
        double a = -kPi / 2 + k * 2 * kPi / 7;
        // The radius is 40 across and 36 down. Weapon 1 has a = -90 degrees, which gives ox = -18
        // and oy = -36 - 18 = -54.
        int ox = static_cast<int>(std::lround(40 * std::cos(a))) - 18;
        int oy = static_cast<int>(std::lround(36 * std::sin(a))) - 18;
        Canvas icon(32, 32);
        icon.fillCircle(16, 16, 15, rgb(60, 20, 10, 160));
        icon.blit(weaponIcon(k + 1, 30), 1, 1);
        // The added 2 turns the -18 into -16, half of the 32-pixel icon, so each icon is centred
        // on its point of the ring. Weapon 1 is added at (-16, -52), with its centre at (0, -36).
        ring.add(std::move(icon), ox + 2, oy + 2);
    }
    ds.putSpriteTable(id::kRing, ring);

    Canvas lock(32, 32);
    lock.fillCircle(16, 16, 15, rgb(10, 10, 16, 170));
    lock.ring(16, 13, 6, 2.5, rgb(200, 206, 220));
    // The body is painted over the lower part of the ring, so that only its upper arc shows as the
    // shackle.
    lock.fillRoundRect(8, 14, 16, 12, 2, rgb(230, 180, 60));
    lock.fillCircle(16, 19, 2, kInk);
    lock.fillRect(15, 19, 2, 4, kInk);
    ds.putPng(id::kLock, lock);
}

void addMapNodes(DataSet& ds) {
    Sheet s;
    auto planet = [](int size, Color a, Color b, bool ringed) {
        // Three pixels are left at each side of the disc, enough for the ring at r + 2.5, and one
        // above and below for the outline. That puts the centre at m across but m - 2 down: for
        // size 12, at (9, 7) on an 18 x 14 canvas.
        Canvas c(size + 6, size + 2);
        double m = (size + 6) / 2.0, r = size / 2.0;
        c.fillCircle(m, m - 2, r, a);
        c.fillEllipse(m - r * 0.3, m - 2 - r * 0.1, r * 0.5, r * 0.3, b);
        c.fillCircle(m - r * 0.4, m - 2 - r * 0.45, r * 0.2, mix(a, kWhite, 0.6));
        if (ringed) c.ring(m, m - 2, r + 2.5, 1, rgb(230, 220, 160));
        c.outline(kInk);
        return c;
    };
    s.add(planet(12, rgb(90, 200, 230), rgb(60, 150, 90), false), 3, 5);  // 0 open
    s.add(planet(12, rgb(90, 90, 100), rgb(60, 60, 70), false), 3, 5);    // 1 locked
    {                                                                     // 2 arena
        Canvas c(18, 18);
        c.fillCircle(9, 9, 7, rgb(200, 80, 60));
        c.line(4, 4, 14, 14, 2, rgb(230, 230, 240));
        c.line(14, 4, 4, 14, 2, rgb(230, 230, 240));
        c.outline(kInk);
        s.add(std::move(c), 0, 0);
    }
    s.add(planet(10, rgb(140, 140, 150), rgb(90, 90, 100), false), 0, 0);  // 3 spare
    {                                                                      // 4 vendor station
        Canvas c(18, 18);
        c.fillRect(2, 7, 14, 4, rgb(120, 180, 240));
        c.fillCircle(9, 9, 5, rgb(230, 190, 70));
        c.fillRect(8, 1, 2, 5, rgb(200, 200, 210));
        c.fillCircle(9, 9, 2, rgb(120, 80, 20));
        c.outline(kInk);
        s.add(std::move(c), 0, 0);
    }
    s.add(planet(10, rgb(140, 140, 150), rgb(90, 90, 100), true), 0, 0);  // 5 spare
    s.add(planet(16, rgb(200, 50, 60), rgb(120, 20, 40), true), 0, 0);    // 6 the last planet
    // Same size and offset as sprite 6, so swapping the two changes the colours and nothing moves.
    s.add(planet(16, rgb(255, 110, 90), rgb(170, 40, 50), true), 0, 0);   // 7 its blink
    ds.putSpriteTable(id::kMapNodes, s);
}

void addMisc(DataSet& ds) {
    Sheet s;
    for (int k = 0; k < 3; ++k) {  // 0..2 small stars (spare)
        Canvas c(7, 7);
        c.line(3.5, 0, 3.5, 7, 1, rgb(255, 240, 200));
        c.line(0, 3.5, 7, 3.5, 1, rgb(255, 240, 200));
        s.add(std::move(c), -3, -3);
    }
    {  // 3 a lamp hanging under a black ceiling cell
        Canvas c(20, 30);
        c.fillRect(9, 0, 2, 14, rgb(90, 90, 100));
        c.fillPolygon({{2, 22}, {18, 22}, {14, 14}, {6, 14}}, rgb(150, 156, 170));
        c.fillEllipse(10, 23, 5, 3, rgb(255, 230, 150));
        c.outline(kInk);
        // The offset centres the lamp on the drawing point and puts the top of its cord there, so
        // it hangs down from that point.
        s.add(std::move(c), -10, 0);
    }
    {  // 4 a statue of the old engineer on the opening planets
        Canvas c(22, 34);
        c.fillRect(2, 28, 18, 6, rgb(120, 110, 100));
        c.fillRoundRect(6, 12, 10, 16, 2, rgb(160, 150, 130));
        c.fillRoundRect(5, 2, 12, 10, 3, rgb(170, 160, 140));
        c.fillRect(8, 6, 6, 2, rgb(90, 80, 70));
        c.outline(kInk);
        // Centred across, with the offset written as 38 less the height of 34 so that the base
        // ends 38 pixels below the drawing point.
        s.add(std::move(c), -11, 38 - 34);
    }
    for (int dir = 0; dir < 2; ++dir) {  // 5 right and 6 left arrows of the vendor
        Canvas c(14, 16);
        std::vector<Point> p =
            dir == 0 ? std::vector<Point>{{1, 1}, {13, 8}, {1, 15}} : std::vector<Point>{{13, 1}, {1, 8}, {13, 15}};
        c.fillPolygon(p, rgb(255, 136, 48));
        c.outline(rgb(120, 50, 10));
        // The right arrow starts at the drawing point and the left one ends there, so both point
        // away from it; -8 centres their 16-pixel height.
        s.add(std::move(c), dir == 0 ? 0 : -14, -8);
    }
    // 7..10: the four symbols of the completion code.
    for (int k = 0; k < 4; ++k) {
        Canvas c(16, 12);
        Color col[4] = {rgb(255, 200, 60), rgb(120, 200, 255), rgb(255, 110, 90), rgb(140, 230, 120)};
        if (k == 0) {
            std::vector<Point> hex;
            for (int j = 0; j < 6; ++j)
                hex.push_back({8 + 5.5 * std::cos(j * kPi / 3), 6 + 5.5 * std::sin(j * kPi / 3)});
            c.fillPolygon(hex, col[k]);
            c.fillCircle(8, 6, 2, kInk);
        } else if (k == 1) {
            c.fillPolygon({{9, 0}, {3, 7}, {7.5, 7}, {6, 12}, {13, 4.5}, {8.5, 4.5}}, col[k]);
        } else if (k == 2) {
            c.fillCircle(5.5, 4.5, 3, col[k]);
            c.fillCircle(10.5, 4.5, 3, col[k]);
            c.fillPolygon({{2.6, 5.5}, {13.4, 5.5}, {8, 11.5}}, col[k]);
        } else {
            std::vector<Point> star;
            for (int j = 0; j < 10; ++j) {
                // Ten points 36 degrees apart, alternating between radius 6 for the tips and 2.4
                // for the notches, make a five-pointed star. The first tip is at (8, 0.5).
                double r = j % 2 ? 2.4 : 6, a = -kPi / 2 + j * kPi / 5;
                star.push_back({8 + r * std::cos(a), 6.5 + r * std::sin(a)});
            }
            c.fillPolygon(star, col[k]);
        }
        c.outline(kInk);
        s.add(c.crop(0, 0, 16, 12), 0, 0);
    }
    ds.putSpriteTable(id::kMisc, s);
}

void addInfoBox(DataSet& ds) {
    Canvas c(72, 34);
    c.fillRoundRect(0, 0, 72, 34, 6, kBrass);
    c.fillRoundRect(2, 2, 68, 30, 5, rgb(24, 26, 40));
    drawText(c, 6, 4, "GEARS", rgb(255, 210, 120));
    Canvas g(20, 20);
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        // Eight thick spokes reach 8 pixels out, and the disc of radius 6 drawn over them leaves
        // just their ends as teeth.
        g.line(10, 10, 10 + std::cos(a) * 8, 10 + std::sin(a) * 8, 3, rgb(255, 200, 60));
    }
    g.fillCircle(10, 10, 6, rgb(255, 200, 60));
    // Uses the box's own fill colour, so the centre looks like a hole once the gear is laid on the
    // box.
    g.fillCircle(10, 10, 2.2, rgb(24, 26, 40));
    c.blit(g, 48, 8);
    ds.putPng(id::kInfoBox, c);
}

}  // namespace

void addInterface(DataSet& ds) {
    addFramePieces(ds);
    addPanelBorder(ds);
    addBars(ds);
    addStatus(ds);
    addRingAndLock(ds);
    addMapNodes(ds);
    addMisc(ds);
    addInfoBox(ds);
}

}  // namespace tn::gen
