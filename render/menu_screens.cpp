// The menu and notice screens, one painter per screen state.
#include "game/game.h"

namespace tn {

void Game::paintMenuScreen(Graphics& g) {
    (void)g;  // The menu and notice screens come with menu painting.
}

}  // namespace tn
