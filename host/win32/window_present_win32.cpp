// The game window's picture: the frame through the presenter in use, and the
// host's notices laid over it (drawn with GDI into a small bitmap once per
// notice, then shown by whichever presenter runs).
#include <algorithm>

#include "host/display_settings.h"
#include "host/win32/presenters_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

constexpr uint64_t kNoticeMillis = 2000;
// Setting a timer with the same window and id replaces the running one, so a newer notice restarts
// the wait.
constexpr UINT_PTR kNoticeTimer = 0x4E54;

// One repaint when a notice has run out, so that it goes even while no
// frames are presented.
void CALLBACK noticeExpired(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // A window timer repeats until it is killed. The notice itself is dropped by present, the next
    // time that runs.
    KillTimer(hwnd, id);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// White text on a dark box, sized for the client area's height.
Overlay renderNotice(const std::string& utf8, int32_t clientHeight) {
    Overlay o;
    // With no buffer the call only counts the UTF-16 units. Empty text gives 0, and the converting
    // call is skipped.
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(units, 0)), L'\0');
    if (units > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), units);
    // 720 rows give 30; 240 would give 10 and is raised to 14.
    int fontHeight = std::clamp(clientHeight / 24, 14, 64);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return o;
    HFONT font = CreateFontW(-fontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
    HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // For a font height of 30 the pad is 15: 15 pixels at each side, but 15 in all above and
    // below, so the text starts 7 down.
    int pad = fontHeight / 2;
    o.width = size.cx + 2 * pad;
    o.height = size.cy + pad;
    BITMAPINFO bmi = topDownBitmapInfo(o.width, o.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT box{0, 0, o.width, o.height};
        HBRUSH dark = CreateSolidBrush(RGB(24, 24, 32));
        FillRect(dc, &box, dark);
        DeleteObject(dark);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutW(dc, pad, pad / 2, text.c_str(), static_cast<int>(text.size()));
        // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        // Copied out because the memory goes away with the bitmap.
        o.pixels.assign(p, p + static_cast<size_t>(o.width) * static_cast<size_t>(o.height));
        // An object should not be deleted while it is selected into a device context, so the old
        // one goes back first; the font below is handled the same way.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    } else {
        // Leaves an overlay with neither size nor pixels.
        o.width = o.height = 0;
    }
    SelectObject(dc, oldFont);
    if (font) DeleteObject(font);
    DeleteDC(dc);
    return o;
}

}  // namespace

std::unique_ptr<PresenterSwitch> makePresenterSwitch(HWND hwnd, PresentChoice choice) {
    bool forced = choice == PresentChoice::d3d11;
    // The lambdas capture by value, so they can still be called after this function has returned.
    return std::make_unique<PresenterSwitch>(
        choice, [hwnd, forced](std::string& why) { return makeD3d11Presenter(hwnd, forced, why); },
        [hwnd](std::string&) { return makeGdiPresenter(hwnd); });
}

void Win32GameWindow::showNotice(const std::string& text) {
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    notice_ = renderNotice(text, client.bottom - client.top);
    noticeUntil_ = GetTickCount64() + kNoticeMillis;
    // The extra 50 ms make the timer fire after noticeUntil_ has passed, so the repaint finds the
    // notice expired.
    SetTimer(hwnd, kNoticeTimer, static_cast<UINT>(kNoticeMillis + 50), noticeExpired);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32GameWindow::present(const Graphics& fb) {
    if (!presenter || !settings) return;
    RECT client{0, 0, 0, 0};
    if (!GetClientRect(hwnd, &client)) return;
    PresentInput in;
    in.framebuffer = &fb;
    in.clientWidth = client.right - client.left;
    in.clientHeight = client.bottom - client.top;
    in.layout = presentLayoutFor(in.clientWidth, in.clientHeight, fb.width, fb.height, settings->integerScaling);
    // A negative setting stands for no frame limit, which lets the Direct3D presenter tear.
    in.unlimited = settings->fpsSetting < 0;
    if (!notice_.empty() && GetTickCount64() >= noticeUntil_) notice_ = Overlay{};
    if (!notice_.empty()) {
        // 1080 rows give a margin of 18; below 240 rows the minimum of 4 applies.
        int32_t margin = std::max(4, in.clientHeight / 60);
        // The target can start outside the client area, at a negative left or top; the notice then
        // counts from the window's edge and stays visible.
        notice_.left = std::max(0, in.layout.target.left) + margin;
        notice_.top = std::max(0, in.layout.target.top) + margin;
        in.overlay = &notice_;
    }
    presenter->present(in);
}

}  // namespace tn
