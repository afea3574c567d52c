/*
 * Turns a pixel density, the available space and the art into sizes, positions and colours,
 * without keeping any state. Design numbers are for 96 dpi and pass through scaled(), so mulDiv
 * decides their rounding. The width and panelTop found by computeWindowSize are what
 * computePanelLayout builds on, and panelBaseColor supplies the colour gradientRow starts from.
 */
#include "launcher/app/launcher_layout.h"

#include <algorithm>
#include <limits>

namespace tn {

int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = int64_t{a} * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t p = product < 0 ? uint64_t(-(product + 1)) + 1 : uint64_t(product);
    const uint64_t d = c < 0 ? uint64_t(-(int64_t{c})) : uint64_t(c);
    // Dividing magnitudes makes the added half round away from zero on both sides: -5 * 1 / 2
    // becomes (5 + 1) / 2 = 3, then -3.
    const uint64_t q = (p + d / 2) / d;
    const uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    if (q > limit) return -1;
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}

WindowSize computeWindowSize(int32_t dpi, int32_t availableWidth, int32_t availableHeight, int32_t artWidth,
                             int32_t artHeight) {
    auto s = [dpi](int32_t v) { return scaled(v, dpi); };
    const bool art = artWidth > 0 && artHeight > 0;
    // The lower bound holds even when less room is available: at 96 dpi, 400 available gives 520
    // and 1000 gives 760.
    int32_t w = std::min(std::max(s(520), availableWidth), s(760));
    int32_t h = art ? mulDiv(artHeight, w, artWidth) : s(200);
    // The panel below the art takes 240. At 96 dpi with 1600 x 900 art, a width of 760 wants 428
    // rows of art; with 600 available only 360 remain, so the window narrows to 640. With 500
    // available, 260 rows would need a width of 462, below 520, so the width stays 760.
    if (availableHeight < s(240) + h) {
        h = std::max(availableHeight - s(240), s(80));
        // Narrow the window to keep the art whole, unless that gets too narrow;
        // otherwise the art is cut off at the bottom.
        int32_t r = art ? mulDiv(artWidth, h, artHeight) : 0;
        if (r >= s(520) && r < w) {
            h = mulDiv(artHeight, r, artWidth);
            w = r;
        }
    }
    return WindowSize{w, s(240) + h, h};
}

void centreInWorkArea(const Box& work, int32_t outerWidth, int32_t outerHeight, int32_t& x, int32_t& y) {
    x = work.x + std::max(0, (work.w - outerWidth) / 2);
    y = work.y + std::max(0, (work.h - outerHeight) / 2);
}

PanelLayout computePanelLayout(int32_t dpi, int32_t clientWidth, int32_t panelTop) {
    auto s = [dpi](int32_t v) { return scaled(v, dpi); };
    PanelLayout p;
    const int32_t m = s(36);
    const int32_t right = clientWidth - s(196);
    const int32_t textWidth = right - m - s(20);
    p.margin = m;
    // Allows about 7 scaled pixels per character: a 760 wide client at 96 dpi leaves 508 for text,
    // so 72 characters. The inner max prevents a division by zero at tiny densities.
    p.characterBudget = std::max(textWidth / std::max(s(7), 1), 24);
    p.separatorHeight = s(1);
    p.gradientRows = s(48);
    p.buttons[buttonIndex(ButtonId::Choose)] = {right, panelTop + s(32), s(160), s(30)};
    p.buttons[buttonIndex(ButtonId::Play)] = {right, panelTop + s(76), s(160), s(44)};
    p.buttons[buttonIndex(ButtonId::Update)] = {right, panelTop + s(200), s(160), s(30)};
    p.buttons[buttonIndex(ButtonId::Fullscreen)] = {s(36), panelTop + s(96), s(104), s(28)};
    p.buttons[buttonIndex(ButtonId::Windowed)] = {s(148), panelTop + s(96), s(104), s(28)};
    p.gameFileLabel = {m, panelTop + s(20), s(400), s(18)};
    p.pathLine = {m, panelTop + s(40), textWidth, s(22)};
    p.displayLabel = {m, panelTop + s(76), s(400), s(18)};
    p.status = {m, panelTop + s(140), clientWidth - 2 * m, s(38)};
    p.footer = {m, panelTop + s(178), clientWidth - 2 * m, s(18)};
    p.updateLine = {m, panelTop + s(200), right - s(20) - m, s(28)};
    return p;
}

Rgb gradientRow(int32_t i, int32_t rows, Rgb base) {
    // t is the panel colour's weight out of 255. Row 0 is purely the base; row 47 of 48 gets 249,
    // just short of the panel colour.
    const int32_t t = rows > 0 ? i * 255 / rows : 255;
    auto mix = [t](int32_t panel, int32_t b) { return static_cast<uint8_t>((t * panel + (255 - t) * b) / 255); };
    return {mix(colors::kPanel.r, base.r), mix(colors::kPanel.g, base.g), mix(colors::kPanel.b, base.b)};
}

Rgb panelBaseColor(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || pixels.size() != uint64_t(width) * uint64_t(height)) return colors::kPanel;
    uint64_t r = 0, g = 0, b = 0;
    const uint32_t* row = pixels.data() + uint64_t(height - 1) * uint64_t(width);
    for (int32_t x = 0; x < width; ++x) {
        r += (row[x] >> 16) & 0xff;
        g += (row[x] >> 8) & 0xff;
        b += row[x] & 0xff;
    }
    auto blend = [width](uint64_t sum, int32_t panel) {
        // The weights 105 and 150 add up to 255, so the result fits a byte and stays dark enough
        // to blend into the panel: a white row gives 114 for red.
        return static_cast<uint8_t>((int32_t(sum / uint64_t(width)) * 105 + panel * 150) / 255);
    };
    return {blend(r, colors::kPanel.r), blend(g, colors::kPanel.g), blend(b, colors::kPanel.b)};
}

std::u16string shortenPath(const std::u16string& path, int32_t budget) {
    const int64_t length = static_cast<int64_t>(path.size());
    if (budget < 0 || budget >= length) return path;
    // The tail gets two thirds of the budget and the head what is left after the dots: 72 gives 21
    // + 3 + 48.
    const int64_t tail = 2 * int64_t{budget} / 3;
    const int64_t head = std::max<int64_t>(0, std::min(length, budget - tail - 3));
    return path.substr(0, static_cast<size_t>(head)) + u"..." + path.substr(static_cast<size_t>(length - tail));
}

}  // namespace tn
