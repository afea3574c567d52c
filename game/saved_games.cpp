// The saved games: the slot summaries, loading and erasing a slot, and the
// progress record.
#include "game/plover_midlet.h"

namespace tn {

// Built with saves.
void PloverMIDlet::markGameCompleted() {}

}  // namespace tn
