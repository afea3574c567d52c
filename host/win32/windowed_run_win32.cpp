/*
 * Runs one windowed session from settings to exit code. The display control is linked to the
 * engine, framebuffer and window, the main loop runs until it returns a code, and the links are
 * then cleared before the window is destroyed.
 */
#include <string>

#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/game_hooks.h"
#include "host/input_routing.h"
#include "host/key_bindings.h"
#include "host/main_loop.h"
#include "host/presenter.h"
#include "host/message_box.h"
#include "host/screenshots.h"
#include "host/win32/input_win32.h"
#include "host/win32/loop_platform_win32.h"
#include "host/win32/window_win32.h"
#include "host/windowed_run.h"
#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"

namespace tn {

int runWindowed(GameHooks& game, DisplayControl& display, const LaunchOptions& options) {
    DisplaySettings& settings = display.settings();
    loadDisplaySettings(settings);
    inputRouter().setBindings(loadKeyBindings());
    // The command line outranks the saved setting: 1 forces full screen, -1 defers to
    // startFullscreen, and another value such as 0 gives a window even when startFullscreen is
    // set.
    bool fullscreen = options.windowMode == 1 || (options.windowMode == -1 && settings.startFullscreen);
    Graphics framebuffer;
    Engine& engine = game.engine();
    // Linked before createGameWindow, which may already call toggleFullscreen on the display.
    display.setEngine(&engine);
    display.setFramebuffer(&framebuffer);
    display.setScreenshotFolder(screenshotFolderFor(savesFolder()));
    Win32GameWindow* window =
        createGameWindow(display, settings, fullscreen, framebuffer, engine, parsePresentChoice(options.presenter));
    if (!window) {
        // Fix: a run without its window fails with a message and exit code 1; it used to end silently with 0.
        showMessageBox("Tinhollow",
                       "Could not create the game's window (Windows error " + std::to_string(GetLastError()) +
                           "). Is there a display?",
                       MessageIcon::Error);
        return 1;
    }
    loadGamepadSupport();
    Win32LoopPlatform platform(*window, engine);
    MainLoopOptions loop;
    loop.logicHz = options.logicRate;
    loop.startLevel = options.startLevel;
    loop.startRoom = options.startRoom;
    loop.stats = options.stats;
    int code = runMainLoop(platform, game, framebuffer, settings, loop);
    // The display belongs to the caller and outlives this call, while framebuffer is a local that
    // ends with it, so no pointer may stay behind.
    display.setWindow(nullptr);
    display.setEngine(nullptr);
    display.setFramebuffer(nullptr);
    destroyGameWindow(*window);
    return code;
}

}  // namespace tn
