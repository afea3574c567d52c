#include "host/focus_events.h"

#include "runtime/engine.h"

namespace tn {

void focusLost(Engine& engine, JavaExceptionReport report) {
    // Fix: caught here, never left to unwind through the window procedure.
    try {
        engine.pauseGame();
    } catch (const JavaException& e) {
        report("pause", e);
    }
}

void focusGained(Engine& engine, JavaExceptionReport report) {
    try {
        engine.resumeGame();
    } catch (const JavaException& e) {
        report("resume", e);
    }
}

}  // namespace tn
