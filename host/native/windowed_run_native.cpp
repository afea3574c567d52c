// Linux stand-in: there is no window to create, which ends the run with 0.
#include "host/windowed_run.h"

namespace tn {

int runWindowed(GameHooks&, DisplayControl&, const LaunchOptions&) { return 0; }

}  // namespace tn
