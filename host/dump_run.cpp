#include "host/dump_run.h"

#include "runtime/graphics.h"

namespace tn {

int runDump(Engine& game, const LaunchOptions& options) {
    Graphics framebuffer;
    // Deliberate: only sensible widths are taken; a mistyped --width must not
    // ask for gigabytes of framebuffer.
    if (options.dumpWidth != 240 && options.dumpWidth >= 1 && options.dumpWidth <= 8192)
        framebuffer.resize(options.dumpWidth);
    // The frames themselves (scripted keys, fuzzing, the frame step) run here
    // once the engine has its frame step; with --frames 0 there are none.
    (void)game;
    return framebuffer.writeBmp(options.dumpPath) ? 0 : 1;
}

}  // namespace tn
