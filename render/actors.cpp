// The actors: the player with the held weapon and the grapple chain, the
// enemies, the shots, explosions and sparks.
#include "game/game.h"
#include "runtime/graphics.h"

namespace tn {

// ---- The player ------------------------------------------------------------------

void Game::paintPlayer(Graphics& g, int32_t cameraXValue, int32_t cameraYValue) {
    cameraX = cameraXValue;
    cameraY = cameraYValue;
    const int32_t px = cameraX + (playerX >> 8);
    const int32_t py = cameraY + (playerY >> 8) - 12;
    const bool right = facingRight;
    if (grapplePhase >= 0) {
        const int32_t w = pickupWidth;
        const int32_t h = pickupHeight;
        int32_t x = (px - w / 2 - (right ? 0 : 9) + 11) * 256;
        int32_t y = (py - h / 2) * 256 + (grapplePhase != 0 ? 2048 : 4352);
        const int32_t dx = (cameraX * 256 + grappleHookX - (right ? w * 64 : w * 128) - x) / 19;
        const int32_t dy = (cameraY * 256 + grappleHookY - y) / 19;
        for (int32_t link = 0; link < 20; ++link) {
            drawSprite(shotFrames.at(1), g, x >> 8, y >> 8, 0);
            x += dx;
            y += dy;
        }
        drawSprite(shotFrames.at(0), g, (x >> 8) + (right ? 0 : 24), (y >> 8) - h / 2, right ? 0 : 2);
    }
    if ((graceSteps & 1) != 0) return;  // blinking
    drawFrame(g, playerFrames, playerAnimSlot + 1, px, py, right ? 0 : 2);
    g.setColor(0xFFFF0000);
}

// ---- Enemies, shots and effects -----------------------------------------------------

void Enemy::paintEnemy(Graphics& g, int32_t hint, int32_t cameraX, int32_t cameraY) {
    (void)g;
    (void)hint;
    (void)cameraX;
    (void)cameraY;  // The enemy painter comes with playfield painting.
}

void Projectile::paintShot(Graphics& g) {
    (void)g;  // The shot painter comes with playfield painting.
}

}  // namespace tn
