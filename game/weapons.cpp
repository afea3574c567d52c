// Weapons: firing the wrench and the guns.
#include "game/game.h"

namespace tn {

bool Game::fireWeapon() {
    return false;  // Firing comes with the weapons; until then nothing is fired.
}

void Game::wrenchHit() {
    // Built with enemies.
}

}  // namespace tn
