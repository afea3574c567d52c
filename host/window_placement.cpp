/*
 * Turns the window's placement into one line of text and back, and rescales it between pixel
 * densities. Loading goes from path to bytes to parser, and a failure at any step gives false. It
 * also works out the client width that matches an aspect mode.
 */
#include "host/window_placement.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "host/display_settings.h"
#include "runtime/file_io.h"

namespace tn {

std::string formatWindowPlacement(const WindowPlacement& p) {
    return std::to_string(p.left) + " " + std::to_string(p.top) + " " + std::to_string(p.width) + " " +
           std::to_string(p.height) + " " + (p.maximised ? "1" : "0") + " " + std::to_string(p.dpi) + "\n";
}

bool parseWindowPlacement(const std::string& text, WindowPlacement& p) {
    std::istringstream in(text);
    // Wider than the int32_t fields, so 3000000000 is read whole and then refused by the range
    // check. p is written after the last check and keeps its old value on failure.
    long long v[6];
    for (long long& x : v) {
        if (!(in >> x)) return false;
    }
    std::string rest;
    // A seventh word makes the text invalid; trailing white space, such as the newline the
    // formatter writes, does not.
    if (in >> rest) return false;
    auto inRange = [](long long x, long long lo, long long hi) { return x >= lo && x <= hi; };
    if (!inRange(v[0], -100000, 100000) || !inRange(v[1], -100000, 100000) || !inRange(v[2], 100, 100000) ||
        !inRange(v[3], 100, 100000) || !inRange(v[4], 0, 1) || !inRange(v[5], 48, 960)) {
        return false;
    }
    p = {static_cast<int32_t>(v[0]),
         static_cast<int32_t>(v[1]),
         static_cast<int32_t>(v[2]),
         static_cast<int32_t>(v[3]),
         v[4] == 1,
         static_cast<int32_t>(v[5])};
    return true;
}

WindowPlacement placementAtDpi(const WindowPlacement& p, int32_t dpi) {
    if (dpi <= 0 || dpi == p.dpi || p.dpi <= 0) return p;
    // Multiplies in 64 bits before dividing: 100 at 96 DPI becomes 100 * 144 / 96 = 150 at 144.
    // Fractions are cut towards zero.
    auto scaled = [&](int32_t x) { return static_cast<int32_t>(int64_t{x} * dpi / p.dpi); };
    return {scaled(p.left), scaled(p.top), scaled(p.width), scaled(p.height), p.maximised, dpi};
}

bool windowPlacementPath(std::string& path) { return pathBesideDisplayConfig("window.cfg", path); }

bool loadWindowPlacement(WindowPlacement& p) {
    std::string path;
    std::vector<uint8_t> bytes;
    if (!windowPlacementPath(path) || !readWholeFile(path, bytes, 4096)) return false;
    return parseWindowPlacement(std::string(bytes.begin(), bytes.end()), p);
}

bool saveWindowPlacement(const WindowPlacement& p) {
    std::string path;
    if (!windowPlacementPath(path)) return false;
    const size_t cut = path.find_last_of("/\\");
    if (cut != std::string::npos) makeFolder(path.substr(0, cut));  // an existing folder is fine
    const std::string text = formatWindowPlacement(p);
    return writeFileAtomically(path, text.data(), text.size());
}

int32_t clientWidthForAspect(int32_t aspectMode, int32_t clientHeight, int32_t maxWidth) {
    if (aspectMode == 1 || clientHeight <= 0) return 0;
    const int64_t fbWidth = framebufferWidthFor(aspectMode, 0, 0);
    // Adding half the divisor rounds to the nearest pixel. With a 240 x 320 framebuffer, a height
    // of 481 gives 115600 / 320 = 361, where the exact width is 360.75.
    const int64_t w = (fbWidth * clientHeight + kFramebufferHeight / 2) / kFramebufferHeight;
    // A maxWidth below 1 is raised to 1, because std::clamp needs its upper bound not to be under
    // its lower one.
    return static_cast<int32_t>(std::clamp<int64_t>(w, 1, std::max(1, maxWidth)));
}

}  // namespace tn
