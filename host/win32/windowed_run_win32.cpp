#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <string>

#include "host/display_settings.h"
#include "host/game_hooks.h"
#include "host/main_loop.h"
#include "host/win32/input_win32.h"
#include "host/win32/window_win32.h"
#include "host/windowed_run.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

class Win32LoopPlatform : public LoopPlatform {
public:
    Win32LoopPlatform(Win32GameWindow& window, Engine& engine) : window_(window), engine_(engine) {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        frequency_ = static_cast<double>(f.QuadPart);
        // Test runs only: the key latches of every tick that saw a key, so a
        // script can check that keys sent to the window reach the engine.
        getEnvironment("TN_KEY_LOG", keyLogPath_);
    }

    void requestTimerResolution() override { timeBeginPeriod(1); }
    void updateTitle() override { updateWindowTitle(window_); }
    double nowMillis() override {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        return static_cast<double>(c.QuadPart) * 1000.0 / frequency_;
    }
    uint32_t systemMillis() override { return timeGetTime(); }
    bool pumpMessages() override {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return false;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return true;
    }
    bool messageWaiting() override {
        MSG msg;
        return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0;
    }
    void waitForInput(uint32_t ms) override { MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT); }
    void yieldTimeSlice() override { SwitchToThread(); }
    void sleepMillis(uint32_t ms) override { Sleep(ms); }
    void clientSize(int32_t& width, int32_t& height) override {
        RECT r{0, 0, 0, 0};
        GetClientRect(window_.hwnd, &r);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    void pollGamepad() override { inputRouter().pollGamepad(readGamepad()); }
    void presentFrame(const Graphics& framebuffer) override {
        tn::presentFrame(window_.hwnd, framebuffer);
        if (!keyLogPath_.empty() && tickedThisFrame && (engine_.pressedKeys | engine_.releasedKeys) != 0) logKeys();
    }

private:
    void logKeys() {
        if (std::FILE* f = openFile(keyLogPath_, "ab")) {
            std::fprintf(f, "tick %d pressed %08x released %08x down %08x\n", engine_.tickCount,
                         static_cast<unsigned>(engine_.pressedKeys), static_cast<unsigned>(engine_.releasedKeys),
                         static_cast<unsigned>(engine_.downKeys));
            std::fclose(f);
        }
    }

    Win32GameWindow& window_;
    Engine& engine_;
    double frequency_ = 1.0;
    std::string keyLogPath_;
};

}  // namespace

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
