// The front end's screens.
#include "game/game.h"

namespace tn {

void Game::paintFrontEnd(Graphics& g) {
    (void)g;  // The front-end screens come with front-end painting.
}

}  // namespace tn
