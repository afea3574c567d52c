// The one place the host learns about the game: the game module builds its
// Game (an Engine) for the MIDlet that owns it.
#pragma once

#include <memory>

#include "runtime/engine.h"

namespace tn {

std::unique_ptr<Engine> createGame(MIDlet* midlet);

}  // namespace tn
