/*
 * Runs the game's window on one static object, which the window procedure reads directly.
 * createGameWindow fills its pointers, makes the handle and presenter, settles the placement and
 * then shows it. From then on windowProc offers a message to the input code first and deals with
 * what is left, painting from the framebuffer it was given. Full screen changes the style and
 * rectangle of the same handle, and the former ones are kept for the way back. destroyGameWindow
 * clears the pointers before the handle, so the null checks in windowProc cover messages sent
 * during destruction.
 */
#include "host/win32/window_win32.h"

#include <algorithm>

#include "host/display_settings.h"
#include "host/win32/input_win32.h"
#include "host/win32/presenters_win32.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

constexpr wchar_t kClassName[] = L"TinhollowPortWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr LONG_PTR kFrameBits = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

Win32GameWindow theWindow;

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Win32GameWindow& w = theWindow;
    LRESULT result = 0;
    // hwnd is still null while CreateWindowW runs, so messages sent during creation skip the input
    // code and go to the switch.
    if (w.hwnd == hwnd && handleInputMessage(w, msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The Begin/End pair marks the window as painted; without it Windows would keep
            // sending WM_PAINT. The picture itself goes through the presenter afterwards.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            if (w.framebuffer && w.settings) w.present(*w.framebuffer);
            return 0;
        }
        case WM_ERASEBKGND:
            // Nonzero says the background is already erased, so nothing is cleared between two
            // presented frames.
            return 1;
        case WM_SETCURSOR:
            if (w.fullscreenActive() && LOWORD(lp) == HTCLIENT) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_DESTROY:
            // DestroyWindow sends WM_DESTROY before it returns. The flag keeps destroyGameWindow
            // from leaving a WM_QUIT in the thread's queue.
            if (!w.destroying) PostQuitMessage(0);
            return 0;
        case WM_SYSKEYDOWN:
            if (wp == VK_RETURN && (lp & (1 << 29)) != 0) {  // Alt+Enter, repeats included
                if (w.display) w.display->toggleFullscreen();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

void destroyGameWindow(Win32GameWindow& window) {
    // Fix: the window goes before the game and framebuffer it points to; later messages reached freed objects.
    window.engine = nullptr;
    window.framebuffer = nullptr;
    window.display = nullptr;
    window.settings = nullptr;
    window.presenter.reset();  // its swap chain goes before the window it draws into
    if (window.hwnd && IsWindow(window.hwnd)) {
        // Needs the live handle and the full-screen state, so it comes before DestroyWindow.
        window.rememberPlacement();
        window.destroying = true;
        // Under Wine on an X display with no window manager this call takes
        // about 2 s (its X11 driver waits for the manager to withdraw the
        // window; hiding first waits the same); with a manager it is at once.
        DestroyWindow(window.hwnd);
        window.destroying = false;
    }
    window.hwnd = nullptr;
}

bool Win32GameWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return true;
    if (on) {
        LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd, &placement);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
        if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
        // Stored after the last early return, so a failed monitor query leaves both the window and
        // the saved state untouched.
        savedStyle_ = style;
        savedPlacement_ = placement;
        SetWindowLongPtrW(hwnd, GWL_STYLE, (style & ~kFrameBits) | WS_POPUP);
        const RECT& r = info.rcMonitor;
        // rcMonitor includes the taskbar's area, unlike the work area. On a second monitor
        // spanning x 1920 to 3840 the window goes to 1920 with width 1920. SWP_FRAMECHANGED makes
        // the new style take effect.
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
        // The framed style returns first, so the saved placement is applied to a window with its
        // frame. The last call moves nothing and just has the frame recalculated.
        SetWindowLongPtrW(hwnd, GWL_STYLE, savedStyle_);
        SetWindowPlacement(hwnd, &savedPlacement_);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    fullscreen_ = on;
    return true;
}

void Win32GameWindow::followAspect(int32_t aspectMode) {
    // A full-screen window keeps the monitor's shape; leaving it restores the saved rectangle, not
    // one fitted to this mode.
    if (!fullscreen_) fitClientToAspect(hwnd, aspectMode);
}

void Win32GameWindow::rememberPlacement() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // In full screen the window's own place is the one kept for leaving it.
    if (fullscreen_) {
        placement = savedPlacement_;
    } else if (!GetWindowPlacement(hwnd, &placement)) {
        return;
    }
    rememberWindowPlacement(hwnd, placement);
}

// Draws nothing itself: it marks the client area dirty, and the WM_PAINT that follows presents the
// framebuffer.
void Win32GameWindow::repaint() { InvalidateRect(hwnd, nullptr, TRUE); }

void Win32GameWindow::setTitle(const std::u16string& title) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
    SetWindowTextW(hwnd, reinterpret_cast<const wchar_t*>(title.c_str()));
}

int32_t Win32GameWindow::presentedScale() const {
    RECT client{0, 0, 0, 0};
    if (!framebuffer || !settings || framebuffer->width <= 0 || !GetClientRect(hwnd, &client)) return 1;
    const PresentLayout layout = presentLayoutFor(client.right - client.left, client.bottom - client.top,
                                                  framebuffer->width, framebuffer->height, settings->integerScaling);
    // Whole-number division: a target 1000 wide over a framebuffer 240 wide gives 4, and one 200
    // wide gives 0, raised to 1.
    return std::max(1, layout.target.width() / framebuffer->width);
}

Win32GameWindow* createGameWindow(DisplayControl& display, const DisplaySettings& settings, bool startFullscreen,
                                  const Graphics& framebuffer, Engine& engine, PresentChoice presentChoice) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);  // fails harmlessly when already registered

    RECT work{0, 0, 0, 0};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int32_t scale = windowScaleFor(work.bottom - work.top);
    RECT rect{0, 0, 240 * scale, 320 * scale};
    // Grows the client rectangle by the frame, which moves left and top below zero. The outer size
    // is therefore right - left and bottom - top, not right and bottom.
    AdjustWindowRect(&rect, kWindowStyle, FALSE);

    Win32GameWindow& w = theWindow;
    w.framebuffer = &framebuffer;
    w.engine = &engine;
    w.display = &display;
    w.settings = &settings;
    w.hwnd = CreateWindowW(kClassName, L"Plover: Tinhollow Port", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                           rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (!w.hwnd) return nullptr;
    w.presenter = makePresenterSwitch(w.hwnd, presentChoice);
    display.setWindow(&w);
    bool maximised = false;
    const bool restored = restoreWindowPlacement(w.hwnd, maximised);
    // Placed or fitted while still hidden, so the window first appears at its final size. Full
    // screen comes last, when there is a settled place to save.
    if (!restored) fitClientToAspect(w.hwnd, settings.aspectMode);
    ShowWindow(w.hwnd, restored && maximised ? SW_SHOWMAXIMIZED : SW_SHOWDEFAULT);
    if (startFullscreen) display.toggleFullscreen();
    return &w;
}

}  // namespace tn
