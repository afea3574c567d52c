// The display settings and their file display.cfg, and the pure rules of the
// display: framebuffer width per aspect mode, the scaled target rectangle with
// its black bars, the window scale, the frame-rate and logic-rate ladders and
// the names shown in the title and the options menu.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

struct DisplaySettings {
    bool startFullscreen = false;
    int32_t integerScaling = 0;  // 1 = integer scaling, 0 = fit
    int32_t logicHz = 25;        // 5..120
    int32_t aspectMode = 1;      // index into the aspect-mode table
    int32_t fpsSetting = 0;      // 0 = one frame per tick, < 0 = unlimited, > 0 = cap
};

// The framebuffer is always this high.
inline constexpr int32_t kFramebufferHeight = 320;

// Applies one line of display.cfg. Fewer than three numbers leave the
// settings as they are; out-of-range fields fall back field by field.
void parseDisplayConfig(const std::string& text, DisplaySettings& settings);
std::string formatDisplayConfig(const DisplaySettings& settings);

// LOCALAPPDATA + "/tbx-tn-port/display.cfg"; false when LOCALAPPDATA is unset
// or empty (the saves then fall back to the exe folder the same way).
bool displayConfigPath(std::string& path);
// Tests: use this path instead (null: back to LOCALAPPDATA; empty: no file).
void overrideDisplayConfigPath(const std::string* path);
// Another file of the same folder (window.cfg, keys.cfg); false without one.
bool pathBesideDisplayConfig(const std::string& name, std::string& path);

// Read and write display.cfg at its usual path. Without a path, or with a
// missing or unreadable file, nothing changes and nothing is said.
void loadDisplaySettings(DisplaySettings& settings);
void saveDisplaySettings(const DisplaySettings& settings);
// The same with an explicit path (tests).
void loadDisplaySettingsFrom(const std::string& path, DisplaySettings& settings);
bool saveDisplaySettingsTo(const std::string& path, const DisplaySettings& settings);

// Aspect modes: "Original", "Auto", "4:3", "16:10", "16:9", "21:9".
inline constexpr int32_t kAspectModeCount = 6;
const char* aspectModeName(int32_t mode);  // "" for a value outside the table
int32_t framebufferWidthFor(int32_t aspectMode, int32_t clientWidth, int32_t clientHeight);

const char* scalingName(int32_t integerScaling);  // "Integer" or "Fit"
std::string fpsSettingName(int32_t fpsSetting);   // "Original", "Unlimited" or the number

int32_t nextAspectMode(int32_t mode, int32_t direction);
int32_t nextFpsSetting(int32_t fpsSetting, int32_t direction);
int32_t nextLogicHz(int32_t currentHz, int32_t direction);

// Client scale of a new window: (work-area height - 60) / 320, clamped to 1..3.
int32_t windowScaleFor(int32_t workAreaHeight);

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Where a framebuffer of fbWidth x fbHeight lands in a client area of
// clientWidth x clientHeight, and the four black bars around it (a bar that
// is empty is not filled).
struct PresentLayout {
    Rect target;
    Rect bars[4];  // top, bottom, left, right
};
PresentLayout presentLayoutFor(int32_t clientWidth, int32_t clientHeight, int32_t fbWidth, int32_t fbHeight,
                               int32_t integerScaling);

// "Plover: Tinhollow Port  [%d Hz logic | %s fps | %s | %s scaling]", at most
// 127 units (the title buffer holds 128 with its terminator).
std::u16string windowTitleFor(int32_t logicHz, const DisplaySettings& settings);

// Row texts of the options menu.
std::u16string displayOptionText(int32_t option, bool fullscreenActive, int32_t logicHz,
                                 const DisplaySettings& settings);

}  // namespace tn
