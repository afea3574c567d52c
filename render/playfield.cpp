// The playfield: the level's tiles with their overlays, and the room objects.
#include "game/game.h"

namespace tn {

void Game::paintLevel(Graphics& g) {
    (void)g;  // The level painter comes with playfield painting.
}

void Game::paintRoomObjects(Graphics& g) {
    (void)g;  // The room objects painter comes with playfield painting.
}

}  // namespace tn
