// The game window's place between runs, in window.cfg beside display.cfg
// (display.cfg itself is left as it is): the normal (not maximised) outer
// rectangle, whether it was maximised, and the screen's DPI it was measured
// at. And the client width that suits an aspect mode.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

struct WindowPlacement {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool maximised = false;
    int32_t dpi = 96;
    bool operator==(const WindowPlacement&) const = default;
};

// "left top width height maximised dpi"; parse is false for anything else
// (sizes below 100 pixels or above 100000, a DPI outside 48..960).
std::string formatWindowPlacement(const WindowPlacement& p);
bool parseWindowPlacement(const std::string& text, WindowPlacement& p);

// The same rectangle measured at another DPI (position and size scale).
WindowPlacement placementAtDpi(const WindowPlacement& p, int32_t dpi);

// window.cfg in display.cfg's folder; false without one.
bool windowPlacementPath(std::string& path);
bool loadWindowPlacement(WindowPlacement& p);
bool saveWindowPlacement(const WindowPlacement& p);

// The client width for an aspect mode at a client height: the mode's
// framebuffer scaled to that height, at most maxWidth. 0 for the automatic
// mode, which takes the window as it is.
int32_t clientWidthForAspect(int32_t aspectMode, int32_t clientHeight, int32_t maxWidth);

}  // namespace tn
