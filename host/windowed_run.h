// The windowed run: display.cfg, the game window, the main loop. Returns the
// exit code (1 with a message when no window could be created; 2 on the
// headless Linux build, which has no window at all).
#pragma once

#include "host/launch_options.h"

namespace tn {

class DisplayControl;
class GameHooks;

// Loads display.cfg into the display's settings; the window and the game's
// engine are the display's for the run.
int runWindowed(GameHooks& game, DisplayControl& display, const LaunchOptions& options);

}  // namespace tn
