// Presentation alone: the CPU time of one present for the GDI and the
// Direct3D 11 presenter at 960x1280, 1920x1080, 2560x1440 and 3840x2160
// client areas (the framebuffer of the "Auto" aspect, fit scaling), median and
// 99th percentile, against a memcpy of the framebuffer; then the spread of
// the intervals between presented frames of the real main loop at the 60 and
// 144 settings. Run it on a virtual screen larger than 3840x2160
// (a window's frame around the largest client): tests/bench/host_frame_bench.sh
// BUILD present_bench 3900x2250.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_window_win32.h"
#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/main_loop.h"
#include "host/presenter.h"
#include "host/win32/presenters_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/folders.h"

namespace tn::bench {
namespace {

struct Spread {
    double median, p99;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

void setClientSize(HWND hwnd, int32_t width, int32_t height) {
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 20; ++i) pump();
}

// Milliseconds per present, after a warm-up.
// NaN when any present failed: a lost device times nothing worth reporting.
Spread timePresents(Presenter& p, const PresentInput& in, int count) {
    std::string why;
    bool presented = true;
    for (int i = 0; i < 20; ++i) presented &= p.present(in, why);
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        pump();
        double t0 = nowMs();
        presented &= p.present(in, why);
        GdiFlush();
        times.push_back(nowMs() - t0);
    }
    if (!presented) {
        std::printf("  a present failed (%s): not timed\n", why.c_str());
        return Spread{NAN, NAN};
    }
    return spreadOf(times);
}

Spread timeMemcpy(const Graphics& fb, int count) {
    std::vector<uint32_t> copy(fb.pixels.size());
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        double t0 = nowMs();
        std::memcpy(copy.data(), fb.pixels.data(), fb.pixels.size() * sizeof(uint32_t));
        times.push_back(nowMs() - t0);
        if (copy[static_cast<size_t>(i) % copy.size()] == 1) std::printf(" ");  // keeps the copy
    }
    return spreadOf(times);
}

int run() {
    BenchWindow bench(false, PresentChoice::gdi);  // its own presenter: the one without a swap chain
    Graphics& fb = bench.fb;
    DisplaySettings& settings = bench.settings;
    Win32GameWindow* window = bench.window;
    if (!window) {
        std::printf("no window\n");
        return 1;
    }
    HWND hwnd = window->hwnd;
    const int32_t sizes[][2] = {{960, 1280}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    std::printf("CPU time per present, ms (median / 99th percentile), fit scaling:\n");
    for (const auto& size : sizes) {
        setClientSize(hwnd, size[0], size[1]);
        RECT r{0, 0, 0, 0};
        GetClientRect(hwnd, &r);
        // The figures are named by the client size: a screen too small for it measures another one.
        if (r.right != size[0] || r.bottom != size[1]) {
            std::printf("client %ldx%ld instead of %dx%d: the screen is too small for this bench\n", r.right, r.bottom,
                        size[0], size[1]);
            return 1;
        }
        fb.resize(framebufferWidthFor(1, r.right, r.bottom));
        fillPattern(fb);
        PresentInput in;
        in.framebuffer = &fb;
        in.clientWidth = r.right;
        in.clientHeight = r.bottom;
        in.layout = presentLayoutFor(r.right, r.bottom, fb.width, fb.height, 0);
        window->presenter.reset();  // one presenter at a time on the window
        Spread gdi = timePresents(*makeGdiPresenter(hwnd), in, 300);
        std::string why;
        std::unique_ptr<Presenter> d3d = makeD3d11Presenter(hwnd, false, why);
        bool haveGpu = d3d != nullptr;
        Spread gpu = haveGpu ? timePresents(*d3d, in, 300) : Spread{NAN, NAN};
        d3d.reset();
        Spread copy = timeMemcpy(fb, 300);
        std::printf(
            "  %4ldx%-4ld (framebuffer %3dx320): gdi %.3f / %.3f  d3d11 %.3f / %.3f  memcpy %.4f / %.4f  "
            "gdi/d3d11 %.1fx, d3d11/memcpy %.0fx%s%s\n",
            r.right, r.bottom, fb.width, gdi.median, gdi.p99, gpu.median, gpu.p99, copy.median, copy.p99,
            gdi.median / gpu.median, gpu.median / copy.median, haveGpu ? "" : "  d3d11 unavailable: ", why.c_str());
    }

    std::printf(
        "presented-frame intervals of the main loop at 1920x1080, ms (mean, standard deviation, 1st / 99th "
        "percentile):\n");
    setClientSize(hwnd, 1920, 1080);
    for (int32_t fps : {60, 144}) {
        for (PresentChoice choice : {PresentChoice::gdi, PresentChoice::d3d11}) {
            window->presenter.reset();
            window->presenter = makePresenterSwitch(hwnd, choice);
            settings.fpsSetting = fps;
            IdleLevel level;
            TimedPlatform platform(*window, level, 3.0, true);
            runMainLoop(platform, level, fb, settings, MainLoopOptions{});
            std::vector<double> gaps;
            for (size_t i = 11; i < platform.presentedAt.size(); ++i)
                gaps.push_back(platform.presentedAt[i] - platform.presentedAt[i - 1]);
            if (gaps.empty()) continue;
            double mean = 0, var = 0;
            for (double g : gaps) mean += g;
            mean /= static_cast<double>(gaps.size());
            for (double g : gaps) var += (g - mean) * (g - mean);
            std::sort(gaps.begin(), gaps.end());
            std::printf("  %3d fps, %-5s: %.3f, %.3f, %.3f / %.3f (%zu intervals)\n", fps,
                        window->presenter->activeName(), mean, std::sqrt(var / static_cast<double>(gaps.size())),
                        gaps[gaps.size() / 100], gaps[std::min(gaps.size() - 1, gaps.size() * 99 / 100)], gaps.size());
        }
    }
    bench.display.setWindow(nullptr);
    destroyGameWindow(*window);
    return 0;
}

}  // namespace
}  // namespace tn::bench

int main() { return tn::bench::run(); }
