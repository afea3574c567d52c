// The arena challenges: starting one, its rules each world step, winning and losing.
#include "game/game.h"

namespace tn {

void Game::challengeRules() {
    // The challenge rules come with the progression.
}

}  // namespace tn
