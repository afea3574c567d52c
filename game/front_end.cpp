// The front end: the title scene, its menus and the screens reached from
// them, stepped on the front end's own 40 ms clock.
#include "game/game.h"

namespace tn {

void Game::openFrontScreen(int32_t n) {
    (void)n;  // Opening a sub-screen comes with the front end.
}

void Game::frontEndStep() {
    // The title scene and help demonstration animation come with the front end.
}

void Game::frontEndKeys() {
    // The front end's key handling comes with the front end.
}

// Built with the front end.
void Game::showWeapon() {}

}  // namespace tn
