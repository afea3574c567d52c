#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/game_hooks.h"
#include "host/main_loop.h"
#include "host/win32/input_win32.h"
#include "host/win32/loop_platform_win32.h"
#include "host/win32/window_win32.h"
#include "host/windowed_run.h"
#include "runtime/engine.h"
#include "runtime/graphics.h"

namespace tn {

int runWindowed(GameHooks& game, const LaunchOptions& options) {
    loadDisplaySettings();
    bool fullscreen = options.windowMode == 1 || (options.windowMode == -1 && displaySettings.startFullscreen);
    Graphics framebuffer;
    Engine& engine = game.engine();
    setDisplayEngine(&engine);
    Win32GameWindow* window = createGameWindow(fullscreen, framebuffer, engine);
    if (!window) return 0;
    loadGamepadSupport();
    Win32LoopPlatform platform(*window, engine);
    MainLoopOptions loop;
    loop.logicHz = options.logicRate;
    loop.startLevel = options.startLevel;
    loop.startRoom = options.startRoom;
    loop.stats = options.stats;
    return runMainLoop(platform, game, framebuffer, loop);
}

}  // namespace tn
