// Pickups: bolts, ammunition and health dropped in the room, and collecting them.
#include "game/game.h"

namespace tn {

void Game::pickupsFall() {
    // Pickups come with the weapons.
}

}  // namespace tn
