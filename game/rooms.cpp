// Rooms: the room builder, the map codes, the cell queries, platforms, doors.
#include "game/constants.h"
#include "game/game.h"

namespace tn {

// The cell queries: built with enemies, which need them, as the rooms specify them.
int32_t Game::mapRoom() const { return challengeActive ? 0 : currentRoom; }

int32_t Game::cellCode(int32_t c, int32_t r) {
    if (c < 0 || c > 27 || r < 0 || r > 17) return -1;
    return mapColumns.at(roomMaps.at(currentRoom) * roomColumns + c).at(r);
}

int32_t Game::cellValue(int32_t c, int32_t r) { return cellMap.at(c).at(r) & 0xFF; }

bool Game::closedDoor(int32_t code) const {
    const int32_t k = code & 0xFF;
    if (code == -1) return false;
    if (k >= 94 && k <= 100) return (doorBits & (1 << (k - 94))) != 0;
    return k == 161 && (doorBits & 0x80) != 0;
}

bool Game::passable(int32_t c, int32_t r) {
    if (c < 0 || c > 27 || r < 0 || r > 17) return false;
    const int32_t k = cellValue(c, r);
    if (closedDoor(cellCode(c, r)) || closedDoor(cellCode(c, r + 1))) return false;
    return k < 26 || (k >= 32 && k <= 37);
}

int32_t Game::floorAt(int32_t x, int32_t y) {
    const int32_t c = x / cellWidth;
    const int32_t r = y / cellHeight;
    if (c < 0 || c > 27 || r < 0 || r > 17) return 684;
    return (floorMask.at(c) & (1 << (r + 1))) != 0 ? (r + 1) * cellHeight : 684;
}

void Game::platformStep() {
    // Moving platforms come with the rooms.
}

}  // namespace tn
