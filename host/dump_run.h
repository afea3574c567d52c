// The headless dump run: no window, a fixed number of frames, and the final
// framebuffer written as a BMP file.
#pragma once

#include "host/launch_options.h"
#include "runtime/engine.h"

namespace tn {

// Exit code: 0 when the BMP was written, 1 when it was not.
int runDump(Engine& game, const LaunchOptions& options);

}  // namespace tn
