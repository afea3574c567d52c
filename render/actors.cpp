// The actors: the player with the held weapon and the grapple chain, the
// enemies, the shots, explosions and sparks.
#include "game/game.h"

namespace tn {

void Game::paintPlayer(Graphics& g, int32_t cameraXValue, int32_t cameraYValue) {
    (void)g;
    (void)cameraXValue;
    (void)cameraYValue;  // The player painter comes with playfield painting.
}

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
