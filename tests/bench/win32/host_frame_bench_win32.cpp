// The host's cost per frame outside the game's update and paint, on a
// 1920x1080 client: the message pump plus the presentation of a 240- and an
// 853-wide framebuffer; then frames per second of the real main loop with an
// "Unlimited" frame rate, with and without presentation, as a ratio.
// Run it on a virtual screen: tests/bench/host_frame_bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_window_win32.h"
#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/game_hooks.h"
#include "host/main_loop.h"
#include "host/win32/loop_platform_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"

int main() {
    using namespace tn;
    using namespace tn::bench;
    // Full screen: the monitor's 1920x1080.
    BenchWindow bench(true, PresentChoice::automatic);
    Graphics& fb = bench.fb;
    DisplaySettings& settings = bench.settings;
    Win32GameWindow* window = bench.window;
    if (!window) {
        std::printf("no window\n");
        return 1;
    }
    RECT r;
    GetClientRect(window->hwnd, &r);
    std::printf("client %ldx%ld\n", r.right - r.left, r.bottom - r.top);
    for (int i = 0; i < 50; ++i) pump();

    {
        double t0 = nowMs();
        for (int i = 0; i < 10000; ++i) pump();
        std::printf("message pump alone: %.4f ms\n", (nowMs() - t0) / 10000);
    }
    for (int32_t width : {240, 853}) {
        fb.resize(width);
        fillPattern(fb);
        for (int i = 0; i < 20; ++i) window->present(fb);  // warm-up
        std::vector<double> times;
        for (int i = 0; i < 400; ++i) {
            double t0 = nowMs();
            pump();
            window->present(fb);
            GdiFlush();
            times.push_back(nowMs() - t0);
        }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times) sum += t;
        std::printf("pump + present %3dx320 -> 1920x1080: mean %.3f ms, median %.3f ms, p95 %.3f ms\n", width,
                    sum / times.size(), times[times.size() / 2], times[times.size() * 95 / 100]);
    }

    settings.fpsSetting = -1;  // Unlimited
    settings.aspectMode = 0;   // a 240-wide framebuffer
    double fps[2];
    for (int present = 1; present >= 0; --present) {
        IdleLevel level;
        TimedPlatform platform(*window, level, 3.0, present != 0);
        runMainLoop(platform, level, fb, settings, MainLoopOptions{});
        fps[present] = platform.frames / 3.0;
        std::printf("main loop, Unlimited, %s: %.0f frames per second\n", present ? "presenting" : "no presentation",
                    fps[present]);
    }
    std::printf("ratio with/without presentation: %.3f\n", fps[1] / fps[0]);
    return 0;
}
