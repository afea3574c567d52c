// The window's focus changes reach game code: losing the focus pauses the
// game, getting it back resumes it. They arrive through the system's message
// dispatch, which no exception may unwind, so a JavaException from the game
// is reported as one from a frame step is, and the program goes on.
#pragma once

#include "runtime/java_types.h"

namespace tn {

class Engine;

using JavaExceptionReport = void (*)(const char* label, const JavaException& e);

void focusLost(Engine& engine, JavaExceptionReport report);
void focusGained(Engine& engine, JavaExceptionReport report);

}  // namespace tn
