// The game window's remembered place (window.cfg) and its shape for the
// aspect mode, in the coordinates of the screen's work area.
#include <windows.h>

#include <algorithm>

#include "host/win32/window_win32.h"
#include "host/window_placement.h"

namespace tn {

namespace {

int32_t screenDpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 96;
    const int32_t dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Whether enough of the rectangle (its title bar at least) lies in the work
// area of a connected monitor to be reached with the mouse.
bool onSomeMonitor(const RECT& r) {
    HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONULL);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
    const RECT& work = info.rcWork;
    const LONG w = std::min(r.right, work.right) - std::max(r.left, work.left);
    const LONG top = std::max(r.top, work.top);
    return w >= 100 && r.top >= work.top - 8 && top + 30 <= work.bottom &&
           r.right - r.left <= work.right - work.left + 16;
}

}  // namespace

bool restoreWindowPlacement(HWND hwnd, bool& maximised) {
    WindowPlacement saved;
    if (!loadWindowPlacement(saved)) return false;
    const WindowPlacement p = placementAtDpi(saved, screenDpi());
    RECT r{p.left, p.top, p.left + p.width, p.top + p.height};
    if (!onSomeMonitor(r)) return false;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(hwnd, &placement)) return false;
    placement.rcNormalPosition = r;
    placement.showCmd = SW_HIDE;
    if (!SetWindowPlacement(hwnd, &placement)) return false;
    maximised = p.maximised;
    return true;
}

void rememberWindowPlacement(HWND, const WINDOWPLACEMENT& placement) {
    const RECT& r = placement.rcNormalPosition;
    WindowPlacement p;
    p.left = r.left;
    p.top = r.top;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    p.maximised = placement.showCmd == SW_SHOWMAXIMIZED || (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    p.dpi = screenDpi();
    saveWindowPlacement(p);  // not kept is not worth a word: the next start places the window anew
}

void fitClientToAspect(HWND hwnd, int32_t aspectMode) {
    if (IsZoomed(hwnd) || IsIconic(hwnd)) return;
    RECT client, outer;
    if (!GetClientRect(hwnd, &client) || !GetWindowRect(hwnd, &outer)) return;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return;
    const RECT& work = info.rcWork;
    const int32_t frameW = (outer.right - outer.left) - (client.right - client.left);
    const int32_t width =
        clientWidthForAspect(aspectMode, client.bottom - client.top, (work.right - work.left) - frameW);
    if (width <= 0 || width == client.right - client.left) return;
    const int32_t outerW = width + frameW;
    const int32_t left = std::clamp<int32_t>(outer.left, work.left, std::max<int32_t>(work.left, work.right - outerW));
    SetWindowPos(hwnd, nullptr, left, outer.top, outerW, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

}  // namespace tn
