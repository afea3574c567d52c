// Rooms: the room builder, the map codes, the cell queries, platforms, doors.
#include "game/game.h"

namespace tn {

void Game::platformStep() {
    // Moving platforms come with the rooms.
}

}  // namespace tn
