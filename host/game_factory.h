// The one place the host learns about the game: the game module builds its
// Game (an Engine) for the MIDlet that owns it, and the host's view of it.
#pragma once

#include <memory>

#include "host/game_hooks.h"
#include "runtime/engine.h"

namespace tn {

std::unique_ptr<Engine> createGame(MIDlet* midlet);
std::unique_ptr<GameHooks> createGameHooks(Engine& game);

}  // namespace tn
