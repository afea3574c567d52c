// The launcher window's geometry: DPI scaling, window size and placement,
// where every button and text of the panel goes, the panel's colours, and
// path shortening. Pure arithmetic, shared by the painter and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/app/launcher_look.h"

namespace tn {

// a * b / c rounded half away from zero, in 64 bits; -1 when c is 0 or the
// answer does not fit (the system's MulDiv).
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

// A layout number at the window's pixel density (96 is 100 %).
inline int32_t scaled(int32_t v, int32_t dpi) { return mulDiv(v, dpi, 96); }

struct Box {
    int32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

struct WindowSize {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t panelTop = 0;  // height of the art area
};

// availableWidth/Height: the work area minus the window frame. artWidth and
// artHeight are 0 without artwork.
WindowSize computeWindowSize(int32_t dpi, int32_t availableWidth, int32_t availableHeight, int32_t artWidth,
                             int32_t artHeight);

// Top-left corner of a window of the given outer size, centred in the work
// area; a window larger than the work area sits at its left or top edge.
void centreInWorkArea(const Box& work, int32_t outerWidth, int32_t outerHeight, int32_t& x, int32_t& y);

struct PanelLayout {
    int32_t margin = 0;
    int32_t characterBudget = 0;  // for the data-folder line
    int32_t separatorHeight = 0;
    int32_t gradientRows = 0;
    Box buttons[5];  // in kButtonOrder
    Box gameFileLabel, pathLine, displayLabel, status, footer, updateLine;
};

PanelLayout computePanelLayout(int32_t dpi, int32_t clientWidth, int32_t panelTop);

// Colour of gradient row i (0 .. rows-1) below the art: from base to the panel colour.
Rgb gradientRow(int32_t i, int32_t rows, Rgb base);

// The panel's top colour, taken from the art's bottom row (width * height
// pixels 0x00RRGGBB); the plain panel colour without art.
Rgb panelBaseColor(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);

// Shows the head and tail of a path longer than budget UTF-16 units, with
// "..." between them.
std::u16string shortenPath(const std::u16string& path, int32_t budget);

}  // namespace tn
