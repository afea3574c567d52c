// The playfield: the level's tiles with their overlays, and the room objects.
#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/map_codes.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// The playfield below the status bar.
void clipToPlayfield(Graphics& g, int32_t width) { g.setClip(0, 21, width, 299); }

}  // namespace

void Game::paintLevel(Graphics& g) {
    // cameraX is added to level positions to get screen positions, so it goes negative as the view
    // moves right; dividing by the negated cell width gives the column at the left edge. If cells
    // were 60 wide, a cameraX of -130 would give column 2.
    const int32_t firstColumn = cameraX / -cellWidth;
    const int32_t firstRow = cameraY / -cellHeight;
    // The extra 2 covers the partly visible cells at both sides. Both last values are exclusive
    // and capped, so the loop reaches column 27 and row 17 at most.
    int32_t lastColumn = screenWidth / cellWidth + firstColumn + 2;
    if (lastColumn > 28) lastColumn = 28;
    int32_t lastRow = firstRow + 10;
    if (lastRow > 18) lastRow = 18;

    // The counter runs from 0 to 11, one step per paint, and the tiles change at 0 and 6. The
    // two-step tiles thus repeat after 12 paints and the four-phase ones after 24. A tileAnim
    // value of 0 skips its tile, while the phases go on counting.
    if (tileFrameCounter == 0 || tileFrameCounter == 6) {
        const bool first = tileFrameCounter == 0;
        if (tileAnim22 != 0) tileLayer.setAnimatedTile(tileAnim22, first ? 23 : 24);
        if (tileAnim24 != 0) tileLayer.setAnimatedTile(tileAnim24, first ? 25 : 26);
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t phase = tilePhases.at(k);
            if (tileAnim27 != 0) tileLayer.setAnimatedTile(tileAnim27 - k, 28 + phase);
            tilePhases.at(k) = phase == 3 ? 0 : phase + 1;
        }
    }
    tileFrameCounter = tileFrameCounter == 11 ? 0 : tileFrameCounter + 1;

    // The shift applies to the tile layer alone; the cell positions below are computed without it,
    // so the two translate calls must stay paired.
    g.translate(0, 21);
    paintTileLayer(g);
    g.translate(0, -21);
    clipToPlayfield(g, screenWidth);

    for (int32_t c = firstColumn; c < lastColumn; ++c) {
        for (int32_t r = firstRow; r < lastRow; ++r) {
            const int32_t x = cellWidth * c + cameraX;
            const int32_t y = cellHeight * r + cameraY;
            if (mapcode::isBlackCell(cellMap.at(c).at(r) & 0xFF)) {
                g.setColor(0xFF000000);
                g.fillRect(x, y, cellWidth, cellHeight);
            }
            paintCellOverlay(g, c, r, x, y);
        }
    }
}

// The first matching case wins, so a cell with an overlay of its own does not show the message
// post that would stand on it.
void Game::paintCellOverlay(Graphics& g, int32_t c, int32_t r, int32_t x, int32_t y) {
    using namespace mapcode;
    const int32_t e = cellCode(c, r);
    const int32_t u = cellCode(c, r - 1);
    if (e == signedCode(ShipTop) || e == signedCode(Ship)) {
        if (atShip && e == signedCode(ShipTop)) {
            drawFrame(g, promptFrames, enemySlotCount, x + 21, y - 19, 0);
            // The prompt uses the animation slot numbered enemySlotCount, which paintSwitches
            // shares, and its time is advanced here just when it is drawn.
            advanceAnimation(enemySlotCount, frameMillis);
        }
        const int32_t sprite = e == signedCode(Ship) ? 1 : (tileFrameCounter >= 6 ? 2 : 0);
        drawSprite(shipFrames.at(sprite), g, x + 28, y, 0);
    } else if (isGrapplePoint(e)) {
        drawSprite(itemFrames.at(7), g, x + 28, y + (cellHeight - pickupHeight) / 2, 0);
    } else if (e >= signedCode(Statue) && e <= signedCode(DecorLast) && currentLevel >= 1 && currentLevel <= 10) {
        if (e == signedCode(Statue)) {
            drawSprite(decorFrames.at(4), g, x + 28, y, 0);
        } else {
            drawSprite(decorFrames.at(3), g, x + 28, y + cellHeight, 0);
        }
    } else if (e == Secret && (secretItems & shl(1, currentLevel)) != 0) {
        drawSprite(itemFrames.at(4), g, x + 28, y, 0);
    } else if (isMessage(u)) {
        clipToPlayfield(g, screenWidth);
        // The post's look and whether its message was read both come from
        // the trigger cell above: this cell is the floor it stands on.
        const int32_t b = u == messageCode(3) ? 5 : 3;
        // The message codes from MessageFirst up map to the bits of hintFlags: MessageFirst + 2
        // tests bit 2. A clear bit adds 1 to the base frame, a set bit leaves it.
        const int32_t s = (hintFlags & (1 << (u - MessageFirst))) == 0 ? 1 : 0;
        drawSprite(crateFrames.at(b + s), g, x + 28, y + 12, 0);
    }
}

// Later groups cover earlier ones: pickups, crates, ziplines, gates, switches, then platforms. A
// negative kind marks an empty pickup, crate or platform entry, and objects wholly off the screen
// are skipped.
void Game::paintRoomObjects(Graphics& g) {
    for (int32_t i = 11; i >= 0; --i) {
        const int32_t kind = pickupKind.at(i);
        if (kind < 0) continue;
        // Pickup positions carry 8 fraction bits, so 2560 means pixel 10, while the crates below
        // are stored in whole pixels.
        const int32_t px = cameraX + (pickupX.at(i) >> 8);
        const int32_t py = cameraY + (pickupY.at(i) >> 8) + 12;
        if (px > screenWidth || px + pickupWidth < 0 || py > 320 || py + pickupHeight < 0) continue;
        drawSprite(itemFrames.at(kind), g, px, py, 0);
    }
    for (int32_t i = 0; i < 50; ++i) {
        const int32_t kind = crateKind.at(i);
        if (kind < 0) continue;
        const int32_t px = cameraX + crateX.at(i);
        const int32_t py = cameraY + crateDrop.at(i) + crateY.at(i);
        if (px > screenWidth || px + crateWidth < 0 || py > 320 || py + crateHeight < 0) continue;
        drawSprite(crateFrames.at(kind), g, px, py, 0);
    }
    paintZiplines(g);
    paintGates(g);
    paintSwitches(g);
    for (int32_t k = 3; k >= 0; --k) {
        if (platformKind.at(k) < 0) continue;
        const int32_t x = cameraX + platformOffsetX.at(k) + platformBaseX.at(k);
        const int32_t y = platformOffsetY.at(k) + platformBaseY.at(k);
        if (x > screenWidth || x + cellWidth < 0 || cameraY + y - 12 > 320 || cameraY + y + 26 < 21) continue;
        drawSprite(platformFrames.at(loadedTileset == 1 ? 2 : 0), g, x, cameraY + y - 2, 0);
    }
}

void Game::paintZiplines(Graphics& g) {
    for (int32_t i = 3; i >= 0; --i) {
        if (ziplineStartX.at(i) == -1) continue;
        const int32_t x1 = ziplineStartX.at(i) + cameraX;
        const int32_t x2 = ziplineEndX.at(i) + cameraX;
        const int32_t y1 = ziplineStartY.at(i) + cameraY;
        const int32_t y2 = ziplineEndY.at(i) + cameraY;
        // A line is dropped only if both ends lie beyond the same side, since one with its ends
        // off opposite sides still crosses the screen.
        if ((x1 > screenWidth && x2 > screenWidth) || (x1 < 0 && x2 < 0)) continue;
        if ((y1 - 12 > 320 && y2 - 12 > 320) || (y1 - 12 < 0 && y2 - 12 < 0)) continue;
        // Five one-pixel lines below one another make the cable, darkening by 0x333333 a step:
        // 0xEEEEEE, 0xBBBBBB, 0x888888, 0x555555, 0x222222. No channel drops below zero, so the
        // alpha stays 0xFF.
        for (int32_t m = 0; m < 5; ++m) {
            g.setColor(0xFFEEEEEE - static_cast<uint32_t>(m) * 0x333333);
            g.drawLine(x1, y1 + m - 14, x2, y2 + m - 14);
        }
    }
}

void Game::paintGates(Graphics& g) {
    const int32_t b = gateFrames.at(0)->width;
    const int32_t h = gateFrames.at(0)->height;
    for (int32_t d = 0; d < 3; ++d) {
        const int32_t kind = doorBit.at(d);
        const int32_t x = cameraX + (cellWidth - b) / 2 + cellWidth * doorColumn.at(d);
        const int32_t y = cameraY + cellHeight * doorRow.at(d);
        if (kind == 0 || x + b < 0 || x > screenWidth || y + h < 0 || y > 320) continue;
        int32_t state = 0;
        bool frame = true;
        if (kind == -128) {
            // A kind of -128 is bit 7 held as a signed byte and has the same bits as ~0x7F once
            // widened, so this test agrees with the kind test further down.
            if ((doorBits & ~0x7F) != 0) {
                state = 2;
                frame = false;
            } else {
                state = 3;
            }
        } else if (kind >= 2 && kind <= 64) {
            state = 1;
        }
        if (frame) drawSprite(gateFrames.at(4), g, x, y, 0);
        // A set bit draws the gate itself; with a clear bit the frame stands alone.
        if ((kind & doorBits) != 0) drawSprite(gateFrames.at(state), g, x, y, 0);
    }
}

void Game::paintSwitches(Graphics& g) {
    const int32_t w = pickupWidth;
    const int32_t h = pickupHeight;
    const Sprite* lever = itemFrames.at(5);
    for (int32_t s = 2; s >= 0; --s) {
        const int32_t column = switchColumn.at(s);
        if (column == -1) continue;
        const int32_t row = switchRow.at(s);
        const int32_t x = cameraX + (cellWidth - w) / 2 + cellWidth * column;
        const int32_t y = cameraY + cellHeight * row - h;
        if (x + w < 0 || x > screenWidth || y + 2 * h + cellHeight < 0 || y + cellHeight > 320) continue;
        // Both boxes are in level pixels, without the camera.
        if (boxesOverlap((playerX >> 8) - 2 * bodyLeft, (playerY >> 8) - 12, 2 * bodyWidth, bodyHeight,
                         cellWidth * column, cellHeight * row, lever->width, lever->height)) {
            drawFrame(g, promptFrames, enemySlotCount, x + lever->width / 3, y - lever->height + cellHeight, 0);
            advanceAnimation(enemySlotCount, frameMillis);
        }
        // The switch code's distance from SwitchFirst is its bit in doorBits: SwitchFirst + 2
        // works with the gate whose kind is 4. A set bit picks item frame 5, a clear one frame 6.
        const int32_t k = (cellCode(column, row) & 0xFF) - mapcode::SwitchFirst;
        const int32_t thrown = shr(doorBits, k) & 1;
        drawSprite(itemFrames.at(6 - thrown), g, x, y + 50, 0);
    }
}

}  // namespace tn
