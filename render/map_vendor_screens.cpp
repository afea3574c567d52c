// The galaxy map with its roads, nodes and caption, and the weapon vendor
// with its purchase confirmation.
#include "game/constants.h"
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// The shift count is reduced to 0..31, so 33 tests bit 1 and no shift goes out of range.
bool bitSet(int32_t bits, int32_t n) { return (bits & (1 << (n & 31))) != 0; }

// The strip holds twelve icons one above the other, so an icon is a twelfth of its height. Without
// a strip both sizes are 0.
int32_t iconHeight(const Image* strip) { return strip != nullptr ? strip->height / 12 : 0; }
int32_t stripWidth(const Image* strip) { return strip != nullptr ? strip->width : 0; }

}  // namespace

// Road numbers by destination 1..14, three each; -1 for none.
const Arr<int8_t> MenuState::roadLists{
    0,  1,  2,  3,  -1, -1, 4,  5,  6,  7,  8,  -1, 9,  10, -1, 11, 12, -1, 13, -1, -1,
    14, 15, 16, 17, 18, -1, 19, -1, -1, 20, 21, -1, 22, -1, -1, 23, 24, -1, 25, -1, -1,
};

void Game::paintGalaxyMap(Graphics& g) {
    frontBlinkTimer += frameMillis;
    // frontBlink changes over once more than 4000 ms of frame time have added up; the surplus is
    // dropped.
    if (frontBlinkTimer > 4000) {
        frontBlinkTimer = 0;
        frontBlink = frontBlink == 0 ? 1 : 0;
    }
    g.setClip(0, 0, canvasWidth, canvasHeight);
    paintFramedBackground(g, 0);
    paintTitle(g, 13);
    paintMapCaption(g);
    paintMapRoads(g);
    paintMapNodes(g);

    g.setClip(0, 0, canvasWidth, canvasHeight);
    const int32_t level = nodeLevel.at(menuCursor);
    // Levels from 15 up show no secrets line. The totals start at level 1, hence level - 1.
    if (level < 15) {
        g.drawImage(mapInfoImage, 37, 212, 0);
        g.setColor(0xFFF51111);
        // The bit is set while the secret is still to be found, so a set bit shows 0 and a cleared
        // one shows 1.
        const String found = String::valueOf(bitSet(secretItems, level) ? 0 : 1);
        drawString(g, found + String(u"/") + String::valueOf(secretTotals.at(level - 1)), 42, 229, 0);
    }
    paintSoftKey(g, 10, true);
    paintSoftKey(g, 448, false);
}

void Game::paintMapCaption(Graphics& g) {
    const String text = getText(nodeLevel.at(menuCursor) + 14);
    const Sprite* box = captionFrames.at(0);
    const int32_t w = box->width;
    const int32_t h = box->height;
    // The box is one sprite and its mirror image, meeting at x = 120. With w = 60 it covers 60 to
    // 180; the mirrored half is anchored at its right edge.
    const int32_t bx = 120 - w;
    const int32_t by = 258 - (h >> 1);
    g.setClip(bx, by, 2 * w, h);
    drawSprite(box, g, bx, by, 0);
    drawSprite(box, g, 120 + w, by, 2);
    // The text window leaves 11 pixels at each side, 98 wide for w = 60. Its own clip keeps text
    // moved by scrollOffset from running over the box's border.
    const int32_t u = 2 * w - 22;
    g.setClip(bx + 11, by, u, h);
    g.setColor(0xFFF51111);
    setFont(redFont);
    const int32_t offset = scrollOffset(text, u);
    drawSubstring(g, text, 0, text.length(), bx + 11 + offset, 253, TOP | LEFT);
    g.setClip(0, 0, canvasWidth, canvasHeight);
}

void Game::paintMapRoads(Graphics& g) {
    for (int32_t i = 1; i <= 14; ++i) {
        // A destination's roads appear together, once its unlock bit is set.
        if (!bitSet(destinations, roadUnlockBits.at(i))) continue;
        for (int32_t j = 0; j < roadCounts.at(i - 1); ++j) {
            // Three entries belong to each destination: i = 3 with j = 0 reads entry 6, which is
            // road 4. roadCounts must stop before the -1 fillers, as they are no valid index.
            const Arr<int8_t>& road = mapLabels.at(roadLists.at(3 * (i - 1) + j));
            const Arr<int16_t>& a = mapNodes.at(road.at(0));
            const Arr<int16_t>& b = mapNodes.at(road.at(1));
            const int32_t xa = a.at(1), ya = a.at(2), xb = b.at(1), yb = b.at(2);
            g.setColor(0xFFF51111);
            g.drawLine(xa, ya, xb, yb);
            // A darker line on each side.
            g.setColor(0xFF800000);
            // An upright road needs its edges to the left and right; moved up or down they would
            // fall on the road itself.
            if (xa == xb) {
                g.drawLine(xa - 1, ya, xb - 1, yb);
                g.drawLine(xa + 1, ya, xb + 1, yb);
            } else {
                g.drawLine(xa, ya - 1, xb, yb - 1);
                g.drawLine(xa, ya + 1, xb, yb + 1);
            }
        }
    }
}

void Game::paintMapNodes(Graphics& g) {
    for (int32_t k = 0; k <= 19; ++k) {
        const Arr<int16_t>& node = mapNodes.at(k);
        const int32_t n = node.at(0);
        const int32_t x = node.at(1);
        const int32_t y = node.at(2);
        const bool special = n == 17 || n == 18 || n == 19;
        // Nodes numbered below 13 are shown even while locked, 17 to 19 once they are unlocked,
        // and 13 to 16 not at all.
        if (!(n < 13 || (special && bitSet(destinations, n)))) continue;
        int32_t frame = 0;
        int32_t px = x;
        const int32_t py = y;
        if (n == 17) {
            frame = menuAnimCounter > 10 ? 7 : 6;  // it blinks
        } else if (n == 18) {
            frame = 2;
            px = x + 4;
        } else if (n == 19) {
            frame = 4;
            px = x + 4;
        } else {
            // Above 6 the destination bit is one higher than the node number, so node 7 tests bit
            // 8. Frame 0 is the unlocked look, frame 1 the locked one.
            frame = bitSet(destinations, n <= 6 ? n : n + 1) ? 0 : 1;
        }
        const Sprite* sprite = mapNodeFrames.at(frame);
        const int32_t s = sprite->height;
        // A new destination gets a flashing disc. It is drawn before the sprite so that it shows
        // behind it. This test uses the node number itself as the bit, without the shift above.
        if (bitSet(newDestination, n) && menuAnimCounter > 5) {
            g.setColor(0xFFFF9B00);
            g.setClip(0, 0, canvasWidth, canvasHeight);
            if (n == 17 || n == 19) {
                g.fillOval(px - 2, py - 2, s + 4, s + 4);
            } else {
                g.fillOval(px + 4, py + 4, s + 4, s + 4);
            }
        }
        drawSprite(sprite, g, px, py, 0);
        // The cursor holds a node number, not a position in mapNodes, so it is compared with n and
        // not with k.
        if (n != menuCursor) continue;
        g.setColor(0xFFF51111);
        if (special) {
            // Corner brackets.
            const int32_t c = (s - 3) >> 1;
            // For s = 15, c is 6: the top edge is drawn from 0 to 6 and from 9 to 15, leaving a
            // gap in the middle. The other three sides follow the same pattern.
            g.drawLine(px, py, px + c, py);
            g.drawLine(px, py, px, py + c);
            g.drawLine(px + s, py, px + c + 3, py);
            g.drawLine(px + s, py, px + s, py + c);
            g.drawLine(px, py + s, px + c, py + s);
            g.drawLine(px, py + s, px, py + c + 3);
            g.drawLine(px + s, py + s, px + c + 3, py + s);
            g.drawLine(px + s, py + s, px + s, py + c + 3);
        } else {
            const int32_t x0 = px + 4, y0 = py + 4, x1 = px + s + 7, y1 = py + s + 7;
            g.drawLine(x0, y0, x1, y0);
            g.drawLine(x1, y0, x1, y1);
            g.drawLine(x1, y1, x0, y1);
            g.drawLine(x0, y1, x0, y0);
        }
    }
}

void Game::paintVendor(Graphics& g) {
    const int32_t c = menuCursor;
    const int32_t iconH = iconHeight(iconStrip);
    const int32_t stripW = stripWidth(iconStrip);
    paintPanel(g, 31);
    setFont(whiteFont);
    if (c != 7) {
        // Painting changes the held weapon here, and showWeapon has to run before paintPlayer for
        // the figure to match the cursor. On the refill item, 7, the previous weapon stays in
        // hand.
        currentWeapon = c + 1;  // the player holds the highlighted weapon
        showWeapon();
    }
    paintPlayer(g, 0, -20);
    g.setClip(0, 0, canvasWidth, canvasHeight);

    const int32_t w = c + 1;
    // This case is tested before ownership, so it wins while the hint bit is set. The remaining
    // cases are the refill, ammo for an owned weapon, and a weapon to buy.
    if ((c == 2 && bitSet(hintFlags, 5)) || (c == 3 && bitSet(hintFlags, 6))) {
        // Not on sale yet.
        int32_t y = drawWrappedFull(g, getText(54 + c), iconH + 178, TOP | HCENTER);
        y = drawWrappedFull(g, String::format(getText(61), bolts, String()), y, TOP | HCENTER);
        drawWrappedFull(g, getText(283), y, TOP | HCENTER);
    } else if (c == 7) {
        int32_t y = paintMenuItem(g, getText(63), iconH + 163, false, 0xFFFFFF);
        y = paintPriceLines(g, 316, y);
        y = paintValueItem(g, 62, refillCost, y, false);
        // A refill that costs nothing gets the same text as a weapon whose ammo is at its maximum.
        if (refillCost < 1) paintMenuItem(g, getText(287), y, false, 0xFFFFFF);
    } else if (bitSet(weaponsOwned, w)) {
        int32_t y = paintMenuItem(g, getText(63), iconH + 163, false, 0xFFFFFF);
        y = paintPriceLines(g, 54 + c, y);
        y = paintValueItem(g, 62, ammoPrice.at(w), y, false);
        const int32_t max = weaponMaxAmmo(w);
        if (ammo.at(w) < max) {
            paintMenuItem(g, String::format(getText(285), ammo.at(w), String::valueOf(max)), y, false, 0xFFFFFF);
        } else {
            paintMenuItem(g, getText(287), y, false, 0xFFFFFF);
        }
    } else {
        const int32_t y = paintPriceLines(g, 54 + c, iconH + 178);
        paintValueItem(g, 62, weaponPrices.at(c), y, false);
    }

    // The item's place among those on sale, and their number.
    const int32_t o5 = bitSet(weaponsOwned, 5) ? 1 : 0;
    const int32_t o7 = bitSet(weaponsOwned, 7) ? 1 : 0;
    // Weapons 5 and 7 count just when owned. With neither, the refill is place 5 of 5; with weapon
    // 7 alone, that weapon is 5 and the refill 6 of 6.
    const int32_t place = c <= 5 ? c + 1 : (c == 6 ? 5 + o5 : 5 + o5 + o7);
    paintVendorCounter(g, place, 5 + o5 + o7);
    paintSoftKey(g, 9, false);
    if (menuAnimCounter > 6) {
        g.setClip(0, 0, canvasWidth, canvasHeight);
        drawSprite(decorFrames.at(6), g, 66, 160, 0);
        drawSprite(decorFrames.at(5), g, 174, 160, 0);
    }

    // The clip is one icon high, so moving the whole strip up by iconH * i leaves icon i visible.
    // For iconH = 16, icon 11 puts the strip at 159 - 176 = -17.
    g.setClip(0, 159, 240, iconH);
    const int32_t q = stripW + 2;
    auto icon = [&](int32_t slot, int32_t i) { g.drawImage(iconStrip, 76 + slot * q, 159 - iconH * i, 0); };
    for (int32_t k = 0; k <= 3; ++k) icon(k, k);
    // A weapon not owned leaves its slot empty; the icons after it do not move up.
    if (o5 != 0) icon(4, 4);
    if (o7 != 0) icon(5, 6);
    icon(6, 11);  // refill
    g.setColor(0xFFFFFFFF);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    // There is no slot for item 5, so items 6 and 7 move back one place, to slots 5 and 6, where
    // their icons were drawn. The frame lies one pixel outside the icon.
    const int32_t x0 = c < 6 ? q * c : q * (c - 1);
    g.drawRect(x0 + 75, 158, stripW + 1, iconH + 2);
}

void Game::paintVendorConfirm(Graphics& g) {
    // The item comes from menuChoice, because menuCursor now moves between "no" and "yes".
    const int32_t c = menuChoice;
    const int32_t lh = lineHeight;
    paintPanel(g, 52);
    if (c != 7) {
        currentWeapon = c + 1;
        showWeapon();
    }
    paintPlayer(g, 0, -20);
    g.setClip(0, 0, canvasWidth, canvasHeight);
    int32_t y = 0;
    int32_t price = 0;
    if (c == 7) {
        y = paintMenuItem(g, getText(63), lh + 149, false, 0xFFFFFF);
        y = paintPriceLines(g, 316, y);
        price = refillCost;
    } else if (bitSet(weaponsOwned, c + 1)) {
        y = paintMenuItem(g, getText(63), lh + 149, false, 0xFFFFFF);
        y = paintPriceLines(g, 54 + c, y);
        price = ammoPrice.at(c + 1);
    } else {
        // A weapon to buy has no line for text 63, so its lines start 15 pixels lower.
        y = paintPriceLines(g, 54 + c, lh + 164);
        price = weaponPrices.at(c);
    }
    y = paintValueItem(g, 62, price, y, false);
    const int32_t gap = y + (lh >> 2);
    // The bar of "no" sits 6 pixels below the item itself.
    const int32_t y1 = paintMenuItem(g, getText(12), gap, menuCursor == 0, 0xFFFFFF);
    itemY.at(0) = gap + 6;
    itemY.at(1) = y1 + 6;
    paintMenuItem(g, getText(11), y1 + 6, menuCursor == 1, 0xFFFFFF);
    // The bar is placed from itemY, so both rows must be set before this call.
    paintHighlightBar(g, itemY.at(menuCursor));
    paintSoftKey(g, 8, true);
    paintSoftKey(g, 9, false);
}

}  // namespace tn
