// Rooms: the room builder, the map codes, crates, platforms, doors.
#include "game/game.h"

namespace tn {

void Game::crateStep() {
    // Falling crates come with the rooms.
}

void Game::platformStep() {
    // Moving platforms come with the rooms.
}

// Built with rooms.
void Game::buildRoom(int32_t room, bool withStart) {
    (void)room;
    (void)withStart;
}

}  // namespace tn
