// Pickups: bolts, ammunition and health dropped in the room, and collecting them.
#include "game/game.h"

namespace tn {

void Game::pickupsFall() {
    // Pickups come with the weapons.
}

void Game::pickupsAttract() {
    // Built with enemies.
}

void Game::spawnPickup(int32_t x, int32_t y, int32_t kind) {
    // Built with enemies.
    (void)x;
    (void)y;
    (void)kind;
}

}  // namespace tn
