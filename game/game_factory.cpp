// What the host's entry point builds: the game's MIDlet (which creates the
// Game) and the host's view of the game.
#include "game/game_factory.h"

#include "game/host_hooks.h"
#include "game/plover_midlet.h"

namespace tn {

std::unique_ptr<MIDlet> createGame() { return std::make_unique<PloverMIDlet>(); }

std::unique_ptr<GameHooks> createGameHooks(Engine& engine) {
    Game* game = dynamic_cast<Game*>(&engine);
    if (game == nullptr) return std::make_unique<EngineOnlyHooks>(engine);
    return std::make_unique<GameHostHooks>(*game);
}

}  // namespace tn
