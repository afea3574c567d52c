// The actors: the player with the held weapon and the grapple chain, the
// enemies, the shots, explosions and sparks (freed here when their
// animation has finished).
#include "game/constants.h"
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

// Sprite of table 1048 by shot type 0..20; -1 for the types drawn as lines.
const Arr<int8_t> shotSprites{2, 3, 4, 11, 12, 13, 8, 9, 10, -1, -1, -1, -1, -1, -1, -1, -1, -1, 5, 6, 7};

}  // namespace

// ---- The player ------------------------------------------------------------

void Game::paintPlayer(Graphics& g, int32_t cameraXValue, int32_t cameraYValue) {
    // The camera stays in the Game because paintShot reads it from there: the help page passes 0
    // and -8 here and then paints its shots with them. Positions are 8.8 fixed point, so >> 8
    // gives whole pixels: a playerX of 0x1280 is 18.5 and lands on 18.
    cameraX = cameraXValue;
    cameraY = cameraYValue;
    const int32_t px = cameraX + (playerX >> 8);
    const int32_t py = cameraY + (playerY >> 8) - 12;
    const bool right = facingRight;
    if (grapplePhase >= 0) {
        const int32_t w = pickupWidth;
        const int32_t h = pickupHeight;
        // The chain is laid out in 8.8 as well, so a step of less than a pixel per link is not
        // lost.
        int32_t x = (px - w / 2 - (right ? 0 : 9) + 11) * 256;
        int32_t y = (py - h / 2) * 256 + (grapplePhase != 0 ? 2048 : 4352);
        // Twenty links have nineteen gaps between them, hence the 19: link 0 sits at the start and
        // link 19 at the hook's end, short of it only by what the division drops. A distance of
        // 1900 gives steps of 100.
        const int32_t dx = (cameraX * 256 + grappleHookX - (right ? w * 64 : w * 128) - x) / 19;
        const int32_t dy = (cameraY * 256 + grappleHookY - y) / 19;
        for (int32_t link = 0; link < 20; ++link) {
            drawSprite(shotFrames.at(1), g, x >> 8, y >> 8, 0);
            x += dx;
            y += dy;
        }
        // The loop has advanced x and y once more after the last link, so the hook is drawn one
        // step beyond the chain.
        drawSprite(shotFrames.at(0), g, (x >> 8) + (right ? 0 : 24), (y >> 8) - h / 2, right ? 0 : 2);
    }
    // This return comes after the chain, which therefore stays visible on the steps that hide the
    // player.
    if ((graceSteps & 1) != 0) return;  // blinking
    drawFrame(g, playerFrames, playerAnimSlot + 1, px, py, right ? 0 : 2);
    g.setColor(0xFFFF0000);
}

// ---- Enemies ---------------------------------------------------------------

void Enemy::paintEnemy(Game& G, Graphics& g, int32_t hint, int32_t cameraX, int32_t cameraY) {
    G.cameraX = cameraX;
    G.cameraY = cameraY;
    const int32_t sx = cameraX + (x >> 8);
    const int32_t sy = cameraY + (y >> 8) - G.actorHeight;
    // Off-screen enemies leave before their type is used as an index. The kept range for sx - 22
    // is -44 to screenWidth: sx = -22 is still drawn, sx = -23 is not.
    if (sx - 22 < -44 || sx - 22 > G.screenWidth || sy + 50 < -G.actorHeight || sy + 50 > 320) return;
    // The type must be a valid index here even if the hint then hides the enemy; paintInLevel
    // skips slots of type -1 for that reason.
    const Arr<Sprite*>& table = G.enemyFrames.at(type);
    if ((hint & 1) == 0) return;  // the game blinks enemies this way
    if (type != enemytype::Turret) {
        if (facingRight) {
            G.drawFrame(g, table, slot, sx - 22, sy + 50, 0);
        } else {
            G.drawFrame(g, table, slot, sx + 35, sy + 50, 2);
        }
        return;
    }
    turretPaint(G, g, sx, sy);
}

// Builds the turret from three sprites of one table: two fixed ones at first and first + 1, and a
// pose at first + 2 + n. Wall mounts (2 and 3) use the set that starts at 6, the others the set at
// 0. n = 0 is the resting pose.
void Enemy::turretPaint(Game& G, Graphics& g, int32_t sx, int32_t sy) {
    const Arr<Sprite*>& table = G.enemyFrames.at(enemytype::Turret);
    const bool wallMount = mount == 2 || mount == 3;
    const int32_t first = wallMount ? 6 : 0;
    int32_t n = 0;
    if (aimOut) {
        // Fix: the aiming pose's byte (or its sprite) may lie beyond its table; outside, the resting pose is drawn.
        const int32_t at = (action + 24) * 5;
        // Each action has a record of five bytes, of which the first is read: action 2 reads index
        // 130. A byte of 1 gives n = 3, so sprite 5, or 11 on a wall.
        if (at >= 0 && at < G.enemyData.length) n = G.enemyData.at(at) + 2;
        if (first + 2 + n < 0 || first + 2 + n >= table.length) n = 0;
    }
    int32_t f;
    // f is both the transform and two flags that choose the anchor. For mounts 0 and 1 the facing
    // sets bit 2 and the mount bit 1; for the wall mounts the roles are swapped.
    switch (mount) {
        case 0:
            f = facingRight ? 0 : 2;
            break;
        case 1:
            f = facingRight ? 1 : 3;
            break;
        case 2:
            f = facingRight ? 2 : 3;
            break;
        default:
            f = facingRight ? 0 : 1;
            break;
    }
    // Mount 1 facing left has f = 3, so its sprites are anchored at sx + 35 and sy + 100 + 4.
    const int32_t ox = (f & 2) != 0 ? 35 : -22;
    const int32_t oy = (f & 1) != 0 ? 100 : 50;
    const int32_t lift = mount == 1 ? 4 : 0;
    int32_t rx = 0;
    int32_t ry = 0;
    // Odd poses move the second and third sprite by one pixel, along x on a wall and along y
    // otherwise; the flip flag reverses the direction. The first sprite stays put.
    if ((n & 1) != 0) {
        if (wallMount) {
            rx = (f & 2) != 0 ? -1 : 1;
        } else {
            ry = (f & 1) != 0 ? -1 : 1;
        }
    }
    G.drawSprite(table.at(first), g, sx + ox, sy + oy + lift, f);
    G.drawSprite(table.at(first + 1), g, sx + ox + rx, sy + oy + lift + ry, f);
    G.drawSprite(table.at(first + 2 + n), g, sx + ox + rx, sy + oy + lift + ry, f);
}

// ---- Shots ------------------------------------------------------------------

void Projectile::paintShot(Game& G, Graphics& g) {
    const int32_t k = type;
    // Types 21 to 30 must be dealt with before shotSprites is read, as that table ends at 20.
    if (k >= 21 && k <= 30) {
        const Sprite* first = G.effectFrames.at(0);
        if (effectSlot <= 0) return;
        // Effects take the animation slots after those of the enemies: with 6 enemy slots,
        // effectSlot 2 uses slot 8.
        const int32_t animSlot = G.enemySlotCount + effectSlot;
        G.drawFrame(g, G.effectFrames, animSlot, G.cameraX + (x >> 8) - 2 * first->width,
                    G.cameraY + (y >> 8) - 2 * first->height, 0);
        // Painting drives this animation. Game::paint sets frameMillis to 0 for smoothed frames
        // without a tick, so extra frames do not shorten the effect.
        if (!G.advanceAnimation(animSlot, G.frameMillis)) discard(G);
        return;
    }
    const int32_t sx = G.cameraX + (x >> 8);
    const int32_t sy = G.cameraY + (y >> 8);
    const int32_t c = shotSprites.at(k);
    // Sprites 2 to 10 have their upright forms twelve places on, 14 to 22; sprites 11 to 13 serve
    // every direction.
    if (c >= 0) {
        if (vx < 0) {
            G.drawSprite(G.shotFrames.at(c), g, sx, sy - G.pickupHeight / 2, 2);
        } else if (vx > 0) {
            G.drawSprite(G.shotFrames.at(c), g, sx, sy - G.pickupHeight / 2, 0);
        } else {
            // Moving upright: the upright sprite, flipped when going down.
            G.drawSprite(G.shotFrames.at(c < 11 ? c + 12 : c), g, sx, sy - G.pickupHeight / 2, vy > 0 ? 1 : 0);
        }
    }
    if (k >= 9 && k <= 11) {
        static constexpr uint32_t colours[3] = {0xFF0000FF, 0xFF00FFFF, 0xFFFF0000};
        g.setColor(age != 0 ? colours[k - 9] : 0xFFFFFFFF);
        const bool left = vx <= 0;
        const int32_t d = left ? sx + halfWidth : sx - halfWidth;
        const int32_t l = left ? d - 9 : d;
        const int32_t end = left ? l - 164 : l + 172;
        for (int32_t dy : {11, 5, -5, -11}) g.drawLine(l + 4, sy, end, sy + dy);
    } else if (k >= 12 && k <= 14) {
        static constexpr uint32_t colours[3] = {0xFFFFFF00, 0xFFFFFFFF, 0xFF0064FF};
        g.setColor(colours[k - 12]);
        const int32_t t1x = G.cameraX + (trailX1 >> 8);
        const int32_t t1y = G.cameraY + (trailY1 >> 8);
        g.drawLine(sx, sy, t1x, t1y);
        g.drawLine(t1x, t1y, G.cameraX + (trailX2 >> 8), G.cameraY + (trailY2 >> 8));
        g.fillRect(sx - 1, sy - 1, 3, 3);
    } else if (k >= 15 && k <= 17) {
        static constexpr uint32_t colours[3] = {0xFF0000FF, 0xFF00FFFF, 0xFFFF64FF};
        const bool left = vx <= 0;
        // With sx = 100 and halfWidth = 10, a shot to the right has d = 85: the coloured bar
        // starts at 93 and the white core at 97. The core is drawn second, six rows in from the
        // top and bottom edges.
        const int32_t d = left ? sx + halfWidth + 3 : sx - halfWidth - 5;
        g.setColor(colours[k - 15]);
        g.fillRect(left ? d - 176 : d + 8, sy - 8, 168, 22);
        g.setColor(0xFFFFFFFF);
        g.fillRect(left ? d - 180 : d + 12, sy - 2, 168, 10);
    }
}

}  // namespace tn
