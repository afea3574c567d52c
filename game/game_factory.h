// The one place the host learns about the game: the game module builds its
// MIDlet, which creates and owns the Game (an Engine), and the host's view of it.
#pragma once

#include <memory>

#include "host/game_hooks.h"
#include "runtime/engine.h"
#include "runtime/midlet.h"

namespace tn {

std::unique_ptr<MIDlet> createGame();
std::unique_ptr<GameHooks> createGameHooks(Engine& game);

}  // namespace tn
