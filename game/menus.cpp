// The galaxy map, the weapon vendor, the challenge list, the pause menu and
// the notices between levels, and the start of a level.
#include "game/game.h"

namespace tn {

void Game::menuKeys() {
    // The key handling of the menu states comes with the menus.
}

void Game::startLevel(int32_t level, int32_t room) {
    (void)level;
    (void)room;  // Starting a level comes with the menus.
}

}  // namespace tn
