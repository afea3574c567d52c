/*
 * Shows frames with plain GDI calls, and defines the error text and bitmap header helpers that the
 * other presenting code shares. A frame is painted straight into the window: black bars first,
 * then the framebuffer in its target rectangle, then the overlay on top. Nothing else is cleared,
 * so a pixel outside all of these keeps what it showed before.
 */
#include <cstdio>
#include <vector>

#include "host/win32/presenters_win32.h"
#include "runtime/graphics.h"

namespace tn {

std::string hresultText(const char* what, HRESULT hr) {
    char text[96];
    // snprintf cuts an overlong text to 95 characters and still terminates it.
    std::snprintf(text, sizeof text, "%s failed 0x%08lX", what, static_cast<unsigned long>(hr));
    return text;
}

BITMAPINFO topDownBitmapInfo(int32_t width, int32_t height) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;  // top-down rows
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

namespace {

void blit(HDC dc, int32_t left, int32_t top, int32_t width, int32_t height, const uint32_t* pixels) {
    BITMAPINFO bmi = topDownBitmapInfo(width, height);
    SetDIBitsToDevice(dc, left, top, width, height, 0, 0, 0, height, pixels, &bmi, DIB_RGB_COLORS);
}

class GdiPresenter : public Presenter {
public:
    explicit GdiPresenter(HWND hwnd) : hwnd_(hwnd) {}
    const char* name() const override { return "gdi"; }

    bool present(const PresentInput& in, std::string&) override {
        HDC dc = GetDC(hwnd_);
        // Without a device context the frame is skipped, not reported as a failure.
        if (!dc) return true;
        const Graphics& fb = *in.framebuffer;
        const Rect& t = in.layout.target;
        if (in.clientWidth > 0 && in.clientHeight > 0) {
            HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            for (const Rect& bar : in.layout.bars) {
                if (bar.empty()) continue;
                RECT r{bar.left, bar.top, bar.right, bar.bottom};
                FillRect(dc, &r, black);
            }
        }
        if (fb.width > 0 && !fb.pixels.empty() && !t.empty()) {
            // Both divisions must leave nothing: 320 to 640 does, 320 to 800 leaves 160. Shrinking
            // fails the test too, as 160 % 320 is 160.
            bool whole = t.width() % fb.width == 0 && t.height() % fb.height == 0;
            if (whole) {
                // Whole multiples: every nearest-neighbour stretch gives k x k
                // blocks, so the system's stretch (the cheaper one) is exact.
                BITMAPINFO bmi = topDownBitmapInfo(fb.width, fb.height);
                SetStretchBltMode(dc, COLORONCOLOR);
                StretchDIBits(dc, t.left, t.top, t.width(), t.height(), 0, 0, fb.width, fb.height, fb.pixels.data(),
                              &bmi, DIB_RGB_COLORS, SRCCOPY);
            } else {
                // Fit: our own rule, so that both presenters agree pixel for
                // pixel (the system's stretch rounds its own way).
                scaled_.resize(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()));
                scaleNearest(fb.pixels.data(), fb.width, fb.height, scaled_.data(), t.width(), t.height());
                blit(dc, t.left, t.top, t.width(), t.height(), scaled_.data());
            }
        }
        if (in.overlay && !in.overlay->empty()) {
            const Overlay& o = *in.overlay;
            blit(dc, o.left, o.top, o.width, o.height, o.pixels.data());
        }
        // The only way out once GetDC has succeeded, so the context is given back each time.
        ReleaseDC(hwnd_, dc);
        return true;
    }

private:
    HWND hwnd_;
    // Kept between frames so that its memory is reused; resize allocates only when the target
    // outgrows it.
    std::vector<uint32_t> scaled_;
};

}  // namespace

std::unique_ptr<Presenter> makeGdiPresenter(HWND hwnd) { return std::make_unique<GdiPresenter>(hwnd); }

}  // namespace tn
