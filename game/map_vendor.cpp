// The galaxy map and the weapon vendor.
#include "game/game.h"

namespace tn {

// Built with the menus.
void Game::focusNewDestination() {}

}  // namespace tn
