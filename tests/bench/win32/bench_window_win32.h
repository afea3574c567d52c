// What the windowed benchmarks share: a game with nothing to do, the real
// loop platform ending after a fixed time, a millisecond clock, the message
// pump and a framebuffer pattern.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/game_hooks.h"
#include "host/presenter.h"
#include "host/win32/loop_platform_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"

namespace tn::bench {

// A game in a level with nothing to do, so every frame is the host's own.
class IdleLevel : public Engine, public EngineOnlyHooks {
public:
    IdleLevel() : Engine(nullptr), EngineOnlyHooks(static_cast<Engine&>(*this)) {}
    void update() override {}
    void paint(Graphics&) override {}
    bool inLevel() override { return true; }
};

inline double nowMs() {
    static LARGE_INTEGER f = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The real platform, ending the loop after a fixed time, optionally without
// presenting; remembers when each frame was presented.
class TimedPlatform : public Win32LoopPlatform {
public:
    TimedPlatform(Win32GameWindow& w, Engine& e, double seconds, bool present)
        : Win32LoopPlatform(w, e), present_(present) {
        end_ = nowMillis() + seconds * 1000.0;
    }
    bool pumpMessages() override { return Win32LoopPlatform::pumpMessages() && nowMillis() < end_; }
    void presentFrame(const Graphics& fb) override {
        ++frames;
        if (present_) Win32LoopPlatform::presentFrame(fb);
        presentedAt.push_back(nowMs());
    }
    long frames = 0;
    std::vector<double> presentedAt;

private:
    double end_ = 0;
    bool present_;
};

inline void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline void fillPattern(Graphics& fb) {
    for (size_t i = 0; i < fb.pixels.size(); ++i)
        fb.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
}

// The game window over an idle game, leaving display.cfg and the saves
// alone; window is null when none could be made.
struct BenchWindow {
    BenchWindow(bool fullscreen, PresentChoice choice) {
        overrideDisplayConfigPath(&noFile);
        setSavesFolder("bench-saves");
        window = createGameWindow(display, settings, fullscreen, fb, game, choice);
    }
    std::string noFile;
    IdleLevel game;
    Graphics fb;
    DisplaySettings settings;
    DisplayControl display{settings};
    Win32GameWindow* window = nullptr;
};

}  // namespace tn::bench
