// Crates: placing and breaking them, and their falls when the ones below go.
#include "game/game.h"

namespace tn {

void Game::crateStep() {
    // Falling crates come with the rooms.
}

}  // namespace tn
