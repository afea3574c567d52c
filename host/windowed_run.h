// The windowed run: display.cfg, the game window, the main loop. Returns the
// exit code (0 also when no window could be created).
#pragma once

#include "host/launch_options.h"

namespace tn {

class GameHooks;

int runWindowed(GameHooks& game, const LaunchOptions& options);

}  // namespace tn
