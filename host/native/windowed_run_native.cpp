// Linux stand-in: there is no window, so a run that is neither the dump run
// nor the sound test says so and ends with 2.
#include "host/message_box.h"
#include "host/windowed_run.h"

namespace tn {

int runWindowed(GameHooks&, DisplayControl&, const LaunchOptions&) {
    showMessageBox("Tinhollow",
                   "This build has no window: only the dump run (--dump FILE) and the sound test (--sound-test) "
                   "exist on it.",
                   MessageIcon::Information);
    return 2;
}

}  // namespace tn
