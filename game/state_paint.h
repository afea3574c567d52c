// The paint side's own fields: the layout of the previous frame, the status
// bar's and the challenge bar's cached texts, and what the loading sequence measured for it.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct PaintState {
    bool lastLayoutWide = false;
    int32_t lastLayoutWidth = 0;
    int32_t lastAmmoShown = 0;
    int32_t lastBoltsShown = 0;
    // Fix: a number text is built when first shown even if it equals the cached 0; else the bar reads "null".
    String ammoText;
    String boltsText;
    int32_t lastArenaShown = 0;
    String arenaText;        // the challenge bar's counter and its label
    int32_t lineHeight = 0;  // font height of the game's font
    // What the status bar showed when last drawn and into which framebuffer
    // (none: not known): an open message asks for the bar every frame, and it
    // is drawn again only when what it would show differs, or something else
    // may have covered it.
    struct StatusBarShown {
        const void* framebuffer = nullptr;
        int32_t width = 0, health = 0, weapon = 0, ammo = 0, bolts = 0;
        const void* bar = nullptr;
        const void* icons = nullptr;
        const void* font = nullptr;
        bool operator==(const StatusBarShown&) const = default;
    };
    StatusBarShown statusShown;
    int32_t paintedFrames = 0;      // every paint, whatever the state
    int32_t lastInLevelFrame = -1;  // the last one the in-level painter drew
    bool statusBarAsked = false;    // an open message asked for the bar again
    // The menu widgets: the highlighted item's text (drawn by the highlight
    // bar), where each item of the screen was drawn, and the pause ticker.
    String selectedText;
    Arr<int32_t> itemY;  // 14, created by loading step 16
    int32_t tickerX = 240;
    static constexpr int32_t panelWidth = 186;
    static constexpr int32_t panelHeight = 126;
    // Animated tiles: painted in-level frames 0..11, and the phase of each four-phase tile.
    int32_t tileFrameCounter = 0;
    // Started out of step so that the four lights do not all show the same frame.
    Arr<int32_t> tilePhases{0, 1, 2, 3};
};

}  // namespace tn
