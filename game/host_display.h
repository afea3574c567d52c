// The host's display options as the game's options screens reach them. The
// host hands them over at start-up (GameHooks::setDisplayOptions); without a
// host (tests, or before start-up) a stand-in answers: changes do nothing and
// every label is empty.
#pragma once

#include "host/display_options.h"

namespace tn {

DisplayOptions& displayOptions();
// Null goes back to the stand-in. Not owned.
void setDisplayOptions(DisplayOptions* options);

}  // namespace tn
