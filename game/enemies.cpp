// Enemies: spawning, the per-step behaviour of each type, and what the
// player's shots do to them.
#include "game/game.h"

namespace tn {

int32_t Enemy::boxTop() const { return (y >> 8) - Game::instance->actorHeight + 50; }

void Enemy::enemyStep() {
    // The enemies' behaviour comes with the enemies.
}

void Enemy::enemyAnimStep() {
    // The enemies' animation step comes with the enemies.
}

void Game::shotsHitEnemy(int32_t slot) {
    (void)slot;  // Shots against enemies come with the enemies.
}

void Game::spawnEnemy(int32_t c, int32_t r, int32_t variant, int32_t spawnIndex) {
    // Built with enemies.
    (void)c;
    (void)r;
    (void)variant;
    (void)spawnIndex;
}

}  // namespace tn
