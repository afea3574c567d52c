// Crates: placing and breaking them, and their falls when the ones below go.
#include "game/game.h"

namespace tn {

// Built with enemies, whose shots and wrench break crates.
void Game::breakCrate(int32_t i) {
    const int32_t n = mapRoom() * 50 + i;
    crateAlive.at(n >> 5) &= ~(1 << (n & 31));
    const bool falling = crateFalling.at(i) != 0;
    int32_t lower = i;
    for (int32_t j = crateAbove.at(i); j != -1; j = crateAbove.at(j)) {
        crateRestY.at(j) = falling ? crateRestY.at(lower) : crateY.at(lower);
        crateFalling.at(j) = 1;
        lower = j;
    }
    const int32_t above = crateAbove.at(i);
    const int32_t below = crateBelow.at(i);
    if (above != -1) crateBelow.at(above) = static_cast<int16_t>(below);
    if (below != -1) crateAbove.at(below) = static_cast<int16_t>(above);
    crateAbove.at(i) = -1;
    crateBelow.at(i) = -1;
}

void Game::crateDrops(int32_t i) {
    const int32_t x = crateX.at(i) + crateWidth / 2;
    const int32_t y = crateY.at(i) + crateDrop.at(i);
    switch (crateKind.at(i)) {
        case 0:
            spawnPickup(x, y, 0);
            spawnPickup(x, y, 0);
            break;
        case 1:
            spawnPickup(x, y, 1);
            break;
        case 2:
            spawnPickup(x, y, 2);
            break;
        default:
            break;
    }
}

void Game::crateStep() {
    // Falling crates come with the rooms.
}

}  // namespace tn
