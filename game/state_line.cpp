/*
 * Formats the shared state fields into a fixed buffer, then appends the ending the caller picked.
 */
#include "game/state_line.h"

#include <cstdio>

#include "game/game.h"

namespace tn {

std::string stateLine(const Game& g, StateLineEnd end) {
    char line[240];
    // Positions are 8.8, so the shift prints whole pixels: 2600 gives 10.
    int n = std::snprintf(line, sizeof line,
                          "state %d front %d level %d room %d x %d y %d row %d action %d jump %d hp %d msg %d:%d "
                          "cursor %d",
                          g.gameState, g.frontScreen, g.currentLevel, g.currentRoom, g.playerX >> 8, g.playerY >> 8,
                          g.playerRow, g.playerAction, g.jumpPhase, g.health, g.messageOpen ? 1 : 0, g.messageId,
                          g.menuCursor);
    // snprintf returns the full length wanted, so 240 or more means a cut line, returned without
    // its ending; past here the remaining size is at least 1.
    if (n < 0 || static_cast<size_t>(n) >= sizeof line) return line;
    if (end == StateLineEnd::Bolts) {
        std::snprintf(line + n, sizeof line - n, " bolts %d", g.bolts);
    } else {
        std::snprintf(line + n, sizeof line - n, " weapon %d:%d", g.currentWeapon, g.ammo.at(g.currentWeapon));
    }
    return line;
}

}  // namespace tn
