// Projectiles: shots, explosions and sparks in flight, and what they hit.
#include "game/game.h"

namespace tn {

void Game::enemyShotsHitPlayer() {
    // Enemy shots against the player come with the weapons.
}

void Game::shotsHitCrates(int32_t i) {
    (void)i;  // Shots against crates come with the weapons.
}

void Game::enemyShotHitsCrates(int32_t i) {
    (void)i;  // Shots against crates come with the weapons.
}

void Game::spawnPlayerShot(int32_t x, int32_t y, int32_t type, bool burst) {
    // Built with enemies.
    (void)x;
    (void)y;
    (void)type;
    (void)burst;
}

void Projectile::shotStep(bool isEnemy) {
    (void)isEnemy;  // Projectile movement comes with the weapons.
}

}  // namespace tn
