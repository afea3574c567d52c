// The launcher's start-up, window, buttons and message loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "launcher/app/launcher_layout.h"
#include "launcher/app/version.h"
#include "launcher/app/win32/launcher_app_win32.h"
#include "launcher/app/win32/update_hooks_win32.h"
#include "launcher/install/game_files.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

constexpr int kArtResource = 101;
constexpr int kIconResource = 102;
// Fix: WS_CLIPCHILDREN, so the panel never paints over the buttons (they draw it behind their rounded corners).
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Returns the folder of the running program as UTF-8 without a trailing slash, or an empty string
// on failure, in which case runLauncher uses a bare relative launcher.cfg.
std::string findExeFolder() {
    std::vector<wchar_t> buffer(260);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::string();
        // A result as long as the buffer means the path was cut off, so only a shorter one is
        // complete. Otherwise the buffer doubles, 260, 520, 1040 and so on, until a try with 66560
        // characters has failed too.
        if (n < buffer.size()) {
            std::wstring path(buffer.data(), n);
            size_t slash = path.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::string() : narrow(path.substr(0, slash));
        }
        if (buffer.size() > 32768 * 2) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

// The artwork is optional: each early return leaves art as it was, and the layout and painting
// then work without a picture. Resource memory belongs to the module, so there is nothing to free.
void loadArtwork(HINSTANCE instance, Artwork& art) {
    HRSRC info = FindResourceW(instance, MAKEINTRESOURCEW(kArtResource), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info) return;
    DWORD size = SizeofResource(instance, info);
    HGLOBAL handle = LoadResource(instance, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data || size == 0) return;
    decodeArtwork(static_cast<const uint8_t*>(data), size, art);
}

// A user32 function that older systems lack, looked up by name.
template <class Fn>
Fn user32Function(const char* name) {
    // user32 is already loaded in a program with windows, so its handle is only looked up and
    // never released. The result is null when the function does not exist, and callers must have a
    // fallback. Fn has to match the real signature and calling convention, because the cast checks
    // nothing.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC proc = user32 ? GetProcAddress(user32, name) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

// Tries the window's own density, then that of its device context, then 96. Values under 72,
// including the 0 of a failed query, are rejected so that fonts and layout never scale down to
// nothing.
int windowDpi(HWND window) {
    auto getDpi = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpi) {
        UINT dpi = getDpi(window);
        if (dpi >= 72) return static_cast<int>(dpi);
    }
    HDC dc = GetDC(window);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc) ReleaseDC(window, dc);
    return dpi >= 72 ? dpi : 96;
}

HFONT makeFont(int points, int weight, int dpi) {
    // A negative height asks for the character height rather than the taller cell height. 10
    // points give 13 pixels at 96 dpi and 20 at 144. The caller owns the font; runLauncher deletes
    // all four at the end.
    return CreateFontW(-MulDiv(points, dpi, 72), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Segoe UI");
}

// The frame the launcher's style adds.
// Fix: measured at the window's own density when the system can tell (another monitor, another frame).
void frameSize(int dpi, int& width, int& height) {
    // Grows a 100 x 100 client area by the frame and subtracts the 100 again: an outer size of 116
    // x 139 would mean a frame of 16 x 39. The style must be the one the window is created with,
    // or the client area comes out wrong.
    RECT r{0, 0, 100, 100};
    auto adjust = user32Function<BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (!(adjust && adjust(&r, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi))))
        AdjustWindowRectEx(&r, kWindowStyle, FALSE, 0);
    width = (r.right - r.left) - 100;
    height = (r.bottom - r.top) - 100;
}

// Fits the client area into the work area less the frame, then centres the outer window. It needs
// app.dpi and the artwork to be set, and it stores clientWidth and panelTop, from which
// createButtons and the painting take their positions, so it has to run before both.
void sizeAndPlace(LauncherApp& app) {
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    int frameWidth = 0, frameHeight = 0;
    frameSize(app.dpi, frameWidth, frameHeight);
    const Box workBox{work.left, work.top, work.right - work.left, work.bottom - work.top};
    const bool art = app.artwork.present();
    WindowSize size = computeWindowSize(app.dpi, workBox.w - frameWidth, workBox.h - frameHeight,
                                        art ? app.artwork.width : 0, art ? app.artwork.height : 0);
    app.clientWidth = size.clientWidth;
    app.panelTop = size.panelTop;
    const int outerWidth = size.clientWidth + frameWidth;
    const int outerHeight = size.clientHeight + frameHeight;
    int x = 0, y = 0;
    centreInWorkArea(workBox, outerWidth, outerHeight, x, y);
    SetWindowPos(app.window, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds hover tracking to a standard button, then hands each message except background erasing on
// to the button's normal handling. data points at the button's record inside LauncherApp, so that
// object must outlive the button windows.
LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    auto* record = reinterpret_cast<ButtonRecord*>(data);
    switch (message) {
        case WM_MOUSEMOVE:
            if (!record->hover) {
                record->hover = true;
                // Windows sends WM_MOUSELEAVE only on request, and one request yields one message,
                // so it is renewed each time the mouse enters. The hover flag prevents a new
                // request and a repaint on every mouse move.
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
                TrackMouseEvent(&track);
                InvalidateRect(button, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            if (record->hover) {
                record->hover = false;
                InvalidateRect(button, nullptr, FALSE);
            }
            break;
        case WM_ERASEBKGND:
            return 1;  // the owner's drawing covers every pixel
        case WM_NCDESTROY:
            // A subclass has to be removed before its window is gone, and this is the last message
            // the button receives.
            RemoveWindowSubclass(button, buttonProc, id);
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// Index i means the same button in kButtonOrder, layout.buttons and app.buttons, so the three must
// keep the same order. The Update button starts hidden, and refreshControls shows it when there is
// something to offer.
void createButtons(LauncherApp& app, HINSTANCE instance) {
    const PanelLayout layout = computePanelLayout(app.dpi, app.clientWidth, app.panelTop);
    for (int i = 0; i < 5; ++i) {
        const ButtonId id = kButtonOrder[i];
        const Box& b = layout.buttons[i];
        DWORD style = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW | (id == ButtonId::Update ? 0 : WS_VISIBLE);
        ButtonRecord& record = app.buttons[i];
        record.primary = id == ButtonId::Play;
        record.window =
            CreateWindowExW(0, L"BUTTON", widen(buttonCaption(id)).c_str(), style, b.x, b.y, b.w, b.h, app.window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        // The subclass keeps the address of the record, which stays valid because buttons is a
        // fixed array inside app. If creation failed, window stays null and refreshControls skips
        // that button.
        if (record.window)
            SetWindowSubclass(record.window, buttonProc, static_cast<UINT_PTR>(id),
                              reinterpret_cast<DWORD_PTR>(&record));
    }
}

void onCommand(LauncherApp& app, int id) {
    switch (static_cast<ButtonId>(id)) {
        case ButtonId::Choose:
            chooseAndInstall(app);
            break;
        case ButtonId::Play:
            playGame(app);
            break;
        case ButtonId::Update:
            startUpdate(app);
            break;
        case ButtonId::Fullscreen:
        case ButtonId::Windowed:
            // Both toggles set the same flag: Windowed makes it true, Fullscreen false. It is
            // saved at once, and refreshControls then moves the selected mark.
            app.settings.windowed = static_cast<ButtonId>(id) == ButtonId::Windowed;
            writeSettings(app.settingsPath, app.settings);
            refreshControls(app);
            break;
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The LauncherApp pointer given to CreateWindowExW arrives here and is kept in the window's
    // user data, where later messages find it. Messages that come before this one, such as
    // WM_GETMINMAXINFO, find no pointer and get the default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* app = static_cast<LauncherApp*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));
        if (app) app->window = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* app = reinterpret_cast<LauncherApp*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!app) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint run even if nothing can be drawn, because they mark the area
            // as painted; without them Windows would keep sending WM_PAINT.
            HDC dc = BeginPaint(window, &ps);
            if (dc) paintWindow(*app, dc);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background is erased. paintWindow covers the whole client area, and
            // erasing first would cause flicker.
            return 1;
        case WM_DRAWITEM:
            return drawButton(*app, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
        case WM_COMMAND:
            // Only notification code 0, a button click, is acted on. Clicks during an update are
            // swallowed, so no install, game start or settings change can begin while it runs.
            if (HIWORD(wParam) != 0) break;
            if (!app->updating) onCommand(*app, LOWORD(wParam));
            return 0;
        case WM_CLOSE:
            // The user cannot close the window during an update. onUpdateDone calls DestroyWindow
            // directly and so does not pass through this check.
            if (app->updating) {
                setStatus(*app, texts::kPleaseWait, colors::kStatusError);
                return 0;
            }
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            // Ends the message loop in runLauncher: GetMessageW returns 0 once it reaches the quit
            // message.
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            // From here on setStatus and refreshControls see a null handle and no longer ask for a
            // repaint of the window.
            app->window = nullptr;
            break;
        case WM_APP_CHECK_DONE:
            // lParam of the three worker messages is a heap record; the handler called takes
            // ownership and frees it, so it must not be used afterwards.
            onCheckDone(*app, lParam);
            return 0;
        case WM_APP_PROGRESS:
            onProgress(*app, lParam);
            return 0;
        case WM_APP_UPDATE_DONE:
            onUpdateDone(*app, lParam);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerWindowClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    // No background brush, so Windows paints nothing of its own before paintWindow runs.
    wc.hbrBackground = nullptr;
    static const std::wstring name = widen(texts::kWindowClass);
    wc.lpszClassName = name.c_str();
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

// id must be one that buttonIndex knows, since the result is used as an index directly.
// drawButton, whose id comes from a message, tests for a negative index first.
ButtonRecord& buttonOf(LauncherApp& app, ButtonId id) { return app.buttons[buttonIndex(id)]; }

void setStatus(LauncherApp& app, const std::wstring& text, Rgb color) {
    app.statusText = text;
    app.statusColor = color;
    // This only marks the window as needing a repaint; the text appears when WM_PAINT is handled.
    // Code that blocks the window's thread right after this call delays the new message.
    if (app.window) InvalidateRect(app.window, nullptr, FALSE);
}

void setStatus(LauncherApp& app, const std::string& utf8, Rgb color) { setStatus(app, widen(utf8), color); }

// Works everything out afresh from the settings, the disk and the flags in app. Code that changes
// gameData, windowed, installing, updating or updateState calls this afterwards, or the buttons
// keep showing the old state.
void refreshControls(LauncherApp& app) {
    app.dataFolder = resolveDataFolder(app.exeFolder, app.settings.gameData);
    app.dataReady = dataReady(app.dataFolder);
    const ControlStates c =
        controlStates(app.dataReady, app.installing, app.updating, app.settings.windowed, app.updateState);
    auto enable = [&app](ButtonId id, bool on) {
        if (HWND b = buttonOf(app, id).window) EnableWindow(b, on ? TRUE : FALSE);
    };
    enable(ButtonId::Choose, c.chooseEnabled);
    enable(ButtonId::Play, c.playEnabled);
    enable(ButtonId::Fullscreen, c.togglesEnabled);
    enable(ButtonId::Windowed, c.togglesEnabled);
    buttonOf(app, ButtonId::Fullscreen).selected = c.fullscreenSelected;
    buttonOf(app, ButtonId::Windowed).selected = c.windowedSelected;
    if (HWND update = buttonOf(app, ButtonId::Update).window) {
        // SW_SHOWNA shows the button without activating it, so an update found in the background
        // does not take the keyboard from another control.
        ShowWindow(update, c.updateShown ? SW_SHOWNA : SW_HIDE);
        EnableWindow(update, c.updateShown ? TRUE : FALSE);
    }
    // The selected marks are only stored in the records, so the buttons must be redrawn as well.
    // Because of WS_CLIPCHILDREN, repainting the parent alone would not touch them.
    if (app.window) RedrawWindow(app.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

int runLauncher(HINSTANCE instance, int showCommand) {
    // The thread joins a single-threaded apartment, as shell dialogs expect. Each successful call,
    // including one that reports COM was already initialised, needs one CoUninitialize, which both
    // exits below take care of.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // Lives on this stack frame for the whole run; the window and the button subclasses hold plain
    // pointers into it.
    LauncherApp app;
    app.exeFolder = findExeFolder();
    app.settingsPath = app.exeFolder.empty() ? std::string("launcher.cfg") : app.exeFolder + "\\launcher.cfg";
    loadArtwork(instance, app.artwork);
    readSettings(app.settingsPath, app.settings);

    registerWindowClass(instance);
    // The window comes first because its density decides the fonts and the final size. It is
    // created without WS_VISIBLE, so the provisional 760 x 760 is never seen; sizeAndPlace sets
    // the real size before ShowWindow.
    HWND window =
        CreateWindowExW(0, widen(texts::kWindowClass).c_str(), widen(texts::kWindowTitle).c_str(), kWindowStyle,
                        CW_USEDEFAULT, CW_USEDEFAULT, 760, 760, nullptr, nullptr, instance, &app);
    if (!window) {
        if (SUCCEEDED(com)) CoUninitialize();
        return 1;
    }
    app.window = window;
    app.dpi = windowDpi(window);
    app.bodyFont = makeFont(10, FW_NORMAL, app.dpi);
    app.labelFont = makeFont(8, FW_SEMIBOLD, app.dpi);
    app.pathFont = makeFont(10, FW_NORMAL, app.dpi);
    app.largeFont = makeFont(13, FW_SEMIBOLD, app.dpi);
    sizeAndPlace(app);
    app.panelBaseColor = panelBaseColor(app.artwork.pixels, app.artwork.width, app.artwork.height);
    createButtons(app, instance);
    refreshControls(app);

    // Only release builds clean up and ask for a newer version. The check reports back through a
    // posted message, so it needs the window to exist and is handled once the loop below runs.
    if (isReleaseBuild(kLauncherVersion)) {
        cleanupOldFiles(app);
        app.updateState = UpdateState::Checking;
        startReleaseCheck(app);
    } else {
        app.updateState = UpdateState::Disabled;
    }
    // Relies on the dataReady that refreshControls has just determined.
    setStatus(app, app.dataReady ? texts::kReady : texts::kWelcome, colors::kStatusNormal);

    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG msg;
    BOOL got;
    // GetMessageW returns 0 for the quit message and -1 on an error, and both end the loop. A
    // message that IsDialogMessageW has handled must not be dispatched a second time, hence the
    // continue.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0 && got != -1) {
        // Dialog-style keys: Tab between the buttons, Space to press one.
        if (app.window && IsDialogMessageW(app.window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    // The fonts are used by every paint, so they are deleted only after the message loop has
    // ended.
    for (HFONT f : {app.bodyFont, app.labelFont, app.pathFont, app.largeFont})
        if (f) DeleteObject(f);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

}  // namespace tn
