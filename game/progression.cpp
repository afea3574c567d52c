// Messages, the results of a level, new games and the bonus run.
#include "game/game.h"

namespace tn {

void Game::openMessage(int32_t textId) {
    (void)textId;  // The message box comes with the progression.
}

void Game::messageKeys(int32_t key) {
    (void)key;  // Paging messages comes with the progression.
}

void Game::resultsKeys() {
    // The results pages come with the progression.
}

void Game::resetLevelStats() {
    // Built with progression.
}

}  // namespace tn
