// Player movement: the in-level keys, the player step, and the ground under
// the player.
#include "game/constants.h"
#include "game/game.h"

namespace tn {

void Game::inLevelKeys(int32_t key) {
    (void)key;  // The in-level key handling comes with player control.
}

void Game::playerStep(bool menuMode) {
    (void)menuMode;  // The player step comes with player control.
}

void Game::endShootingAction() {
    // Ending the shooting pose comes with player control.
}

int32_t Game::groundBelow(int32_t mode) {
    const int32_t r = playerRow;
    const int32_t a = playerColumnAhead();
    const int32_t b = playerColumnBehind();
    const int32_t maskA = floorMask.at(a);
    const int32_t maskB = floorMask.at(b);
    auto floorIn = [&](int32_t row) { return ((maskA | maskB) & (1 << row)) != 0; };
    int32_t floor;
    if (playerY - r * rowHeight88 > (mode == 1 ? 3840 : 768)) {
        floor = floorIn(r + 2) ? r * cellHeight + cellHeight : 646;
    } else {
        floor = floorIn(r + 1) ? r * cellHeight : 646;
    }

    const int32_t p = playerPixelX();
    const int32_t py = playerPixelY();
    int32_t nearestCrate = -1;
    for (int32_t i = 49; i >= 0; --i) {
        const int32_t cx = crateX.at(i);
        const int32_t cy = crateY.at(i);
        if (cy >= py && cx <= p + 8 && cx + crateWidth >= p - 8 && (nearestCrate == -1 || cy < nearestCrate))
            nearestCrate = cy;
    }
    const int32_t crateFloor = nearestCrate == -1 ? 646 : nearestCrate - 50;
    const int32_t m = floor < crateFloor ? floor : crateFloor;

    if (jumpLock != 0) {
        onPlatform = false;
        return m;
    }
    int32_t best = 684;
    for (int32_t k = 3; k >= 0; --k) {
        const int32_t kind = platformKind.at(k);
        if (kind < 0) continue;
        const int32_t x = platformBaseX.at(k) + platformOffsetX.at(k);
        if (p + 8 < x || x + cellWidth < p - 8) continue;
        const int32_t y = platformBaseY.at(k) + platformOffsetY.at(k);
        if (!(py < y && y < best)) continue;
        best = y;
        platformCarry = kind == 0 ? 2 : kind == 2 ? -2 : 0;
    }
    best -= cellHeight;
    onPlatform = best < m;
    return best < m ? best : m;
}

}  // namespace tn
