// Painting of the launcher window and its owner-drawn buttons, each into an
// off-screen bitmap first so that nothing flickers.
#include <windows.h>

#include <string>

#include "launcher/app/launcher_layout.h"
#include "launcher/app/version.h"
#include "launcher/app/win32/launcher_app_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

COLORREF ref(Rgb c) { return RGB(c.r, c.g, c.b); }

void fill(HDC dc, int left, int top, int right, int bottom, Rgb color) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(ref(color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// An off-screen bitmap of the given size, selected into a memory DC.
class Canvas {
public:
    // The bitmap is made from target, not from the new memory DC, because a fresh memory DC holds
    // a monochrome bitmap and would yield a monochrome canvas.
    Canvas(HDC target, int width, int height)
        : dc_(CreateCompatibleDC(target)), bitmap_(CreateCompatibleBitmap(target, width, height)) {
        if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // GDI cannot delete a bitmap while it is selected into a DC, so the DC's first bitmap goes
        // back in before either handle is released.
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // old_ is set only when both handles were created and the selection worked, so it doubles as
    // the success flag. Callers check it before drawing.
    bool ok() const { return old_ != nullptr; }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_ = nullptr;
};

// Panel, gradient from the art's bottom colour, and the separator line.
void paintPanel(const LauncherApp& app, HDC dc, int width, int height) {
    // FillRect leaves out the right and bottom edges, so a rectangle from top + i to top + i + 1
    // is exactly one row. The separator comes last because it covers the start of the gradient.
    // drawButton repeats the fill and the gradient behind its corners, so a change to the height
    // or the colours here has to be made there too.
    const int top = app.panelTop;
    fill(dc, 0, top, width, height, colors::kPanel);
    const int rows = scaled(48, app.dpi);
    for (int i = 0; i < rows && top + i < height; ++i)
        fill(dc, 0, top + i, width, top + i + 1, gradientRow(i, rows, app.panelBaseColor));
    fill(dc, 0, top, width, top + scaled(1, app.dpi), colors::kSeparator);
}

void paintArtwork(const LauncherApp& app, HDC dc, int clientWidth) {
    const Artwork& art = app.artwork;
    if (!art.present()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = art.width;
    info.bmiHeader.biHeight = -art.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The picture is scaled to the full client width with its proportions kept: 1600 x 900 in a
    // client 800 wide becomes 800 x 450. Whatever reaches below panelTop is cut off by the clip,
    // which RestoreDC removes again so that the panel can be drawn.
    const int height = MulDiv(art.height, clientWidth, art.width);
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, clientWidth, app.panelTop);
    SetStretchBltMode(dc, HALFTONE);
    // Windows asks for the brush origin to be set again after choosing HALFTONE; otherwise the
    // pattern can be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, 0, 0, clientWidth, height, 0, 0, art.width, art.height, art.pixels.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
    RestoreDC(dc, -1);
}

void text(HDC dc, const std::wstring& s, HFONT font, Rgb color, const Box& box, UINT format) {
    RECT r{box.x, box.y, box.x + box.w, box.y + box.h};
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, ref(color));
    // DT_NOPREFIX keeps an ampersand in a folder name visible instead of turning it into an
    // underline.
    DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, format | DT_NOPREFIX);
    SelectObject(dc, old);
}

std::wstring shortened(const std::string& utf8, int budget) {
    std::wstring wide = widen(utf8);
    // wchar_t is a 16-bit UTF-16 unit on Windows, so copying unit by unit to and from u16string
    // loses nothing.
    std::u16string units(wide.begin(), wide.end());
    std::u16string shown = shortenPath(units, budget);
    return std::wstring(shown.begin(), shown.end());
}

void paintPanelTexts(const LauncherApp& app, HDC dc) {
    // createButtons computes its layout from the same three values, which keeps the labels lined
    // up with the real button windows.
    const PanelLayout p = computePanelLayout(app.dpi, app.clientWidth, app.panelTop);
    const UINT line = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    SetBkMode(dc, TRANSPARENT);
    text(dc, widen(texts::kGameFileLabel), app.labelFont, colors::kLabel, p.gameFileLabel, line);
    if (app.dataReady)
        text(dc, shortened(app.dataFolder, p.characterBudget), app.pathFont, colors::kPath, p.pathLine, line);
    else
        text(dc, widen(texts::kNotSet), app.pathFont, colors::kStatusError, p.pathLine, line);
    text(dc, widen(texts::kDisplayLabel), app.labelFont, colors::kLabel, p.displayLabel, line);
    if (!app.statusText.empty())
        text(dc, app.statusText, app.bodyFont, app.statusColor, p.status, DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL);
    text(dc, widen(std::string(texts::kFooterPrefix) + kLauncherVersion + texts::kFooterControls), app.labelFont,
         colors::kFooter, p.footer, line);
    if (!app.updateLine.empty()) text(dc, app.updateLine, app.bodyFont, colors::kUpdateLine, p.updateLine, line);
}

}  // namespace

// Draws back to front: art background, picture, panel, texts, then one copy to the screen.
// WM_ERASEBKGND erases nothing, so the art area and the panel together must cover the whole client
// area. An empty client area, as when minimised, draws nothing.
void paintWindow(const LauncherApp& app, HDC target) {
    RECT client{};
    GetClientRect(app.window, &client);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return;
    Canvas canvas(target, width, height);
    if (!canvas.ok()) return;
    HDC dc = canvas.dc();
    fill(dc, 0, 0, width, app.panelTop, colors::kArtBackground);
    paintArtwork(app, dc, width);
    paintPanel(app, dc, width, height);
    paintPanelTexts(app, dc);
    BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

// Returns false only for items that are not one of the launcher's buttons; windowProc passes that
// on as the WM_DRAWITEM result. Pressed, disabled and focused come from Windows in itemState,
// while hover, primary and selected are known only from the ButtonRecord that buttonProc,
// createButtons and refreshControls maintain.
bool drawButton(const LauncherApp& app, const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON) return false;
    const int index = buttonIndex(static_cast<ButtonId>(item.CtlID));
    if (index < 0) return false;
    const ButtonRecord& record = app.buttons[index];
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool focused = item.itemState & ODS_FOCUS;
    const ButtonLook look = buttonLook(record.primary, record.selected, pressed, record.hover, disabled);

    const RECT& rc = item.rcItem;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return true;
    Canvas canvas(item.hDC, w, h);
    if (!canvas.ok()) return true;
    HDC dc = canvas.dc();

    // The panel behind the rounded corners, exactly as the window paints it.
    POINT origin{rc.left, rc.top};
    // The gradient is counted from panelTop in window coordinates, so the button needs its own
    // position there. With panelTop 400 and the button's top at 420, its row 5 takes gradient row
    // 420 + 5 - 400 = 25. Rows outside the gradient keep the plain panel colour.
    MapWindowPoints(item.hwndItem, app.window, &origin, 1);
    fill(dc, 0, 0, w, h, colors::kPanel);
    const int rows = scaled(48, app.dpi);
    for (int y = 0; y < h; ++y) {
        const int i = origin.y + y - app.panelTop;
        if (i >= 0 && i < rows) fill(dc, 0, y, w, y + 1, gradientRow(i, rows, app.panelBaseColor));
    }

    const int corner = scaled(6, app.dpi);
    HBRUSH brush = CreateSolidBrush(ref(look.fill));
    HPEN pen = CreatePen(PS_SOLID, scaled(1, app.dpi), ref(look.border));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // RoundRect takes the width and height of the corner ellipse, so the radius is half of corner.
    // The old pen and brush are selected back before the new ones are deleted, since a selected
    // object must not be deleted.
    RoundRect(dc, 0, 0, w, h, corner, corner);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    wchar_t caption[64] = {};
    // The caption is read from the button window itself, cut to 63 characters plus the terminator.
    GetWindowTextW(item.hwndItem, caption, 64);
    RECT inner{0, 0, w, h};
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, record.primary ? app.largeFont : app.bodyFont);
    SetTextColor(dc, ref(look.caption));
    DrawTextW(dc, caption, -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (focused && !disabled) {
        const int inset = scaled(4, app.dpi);
        RECT focus{inset, inset, w - inset, h - inset};
        SetTextColor(dc, ref(look.caption));
        SetBkColor(dc, ref(look.fill));
        DrawFocusRect(dc, &focus);
    }
    BitBlt(item.hDC, rc.left, rc.top, w, h, dc, 0, 0, SRCCOPY);
    return true;
}

}  // namespace tn
