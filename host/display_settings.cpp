/*
 * Keeps the rules of the display settings: the one-line config file and its path, the stepping of
 * each value, the picture's size and place in the window, and the texts shown for them. Loading
 * runs from path to bytes to parser, and a failure on the way leaves the caller's settings as they
 * were. Saving formats the same five fields and replaces the file. The only state kept here is the
 * path override; the other functions work from their arguments and constant tables.
 */
#include "host/display_settings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "runtime/file_io.h"

namespace tn {

namespace {

// Reads up to five decimal ints the way "%d %d %d %d %d" does: each number
// may be preceded by white space; scanning stops at the first field that is
// not a number. Returns how many were read.
int scanInts(const std::string& text, int32_t* out, int max) {
    size_t i = 0;
    int count = 0;
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (count < max) {
        while (i < text.size() && space(text[i])) ++i;
        bool negative = false;
        // A sign must be followed directly by a digit; "- 5" ends the scan.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i >= text.size() || text[i] < '0' || text[i] > '9') break;
        // Overflow saturates like the C library's conversion, in 64 bits.
        int64_t v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // The cap lies above the 32-bit range yet leaves room for the next multiplication by
            // ten. 9999999999 stops at 4294967296 and is then clamped to 2147483647.
            v = std::min<int64_t>(v * 10 + (text[i] - '0'), int64_t{1} << 32);
            ++i;
        }
        if (negative) v = -v;
        out[count++] = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    return count;
}

constexpr const char* kAspectNames[kAspectModeCount] = {"Original", "Auto", "4:3", "16:10", "16:9", "21:9"};
// Same order as the names above. The 0 for Auto is not used as a width: framebufferWidthFor
// computes that one from the window.
constexpr int32_t kAspectWidths[kAspectModeCount] = {240, 0, 427, 512, 569, 747};

// 0 is shown as "Original" and -1 as "Unlimited". Stepping wraps, so these two are neighbours. The
// size below is the modulus and must match the number of entries.
constexpr int32_t kFpsLadder[] = {0, 60, 90, 120, 144, 165, 240, -1};
constexpr int32_t kFpsLadderSize = 8;
constexpr int32_t kHzLadder[] = {15, 20, 25, 30, 40, 50, 60, 75, 100, 120};

}  // namespace

void parseDisplayConfig(const std::string& text, DisplaySettings& s) {
    // These defaults stand in for fields a shorter line lacks. "1 0 60" gives full screen, Fit and
    // 60 Hz, with aspect 1 and frame rate 0. Fewer than three numbers change nothing.
    int32_t v[5] = {0, 0, 25, 1, 0};
    if (scanInts(text, v, 5) < 3) return;
    s.fpsSetting = v[4];
    // An aspect out of range keeps the caller's value, whereas a logic rate out of range becomes
    // 25.
    if (v[3] >= 0 && v[3] <= 5) s.aspectMode = v[3];
    s.startFullscreen = v[0] != 0;
    s.integerScaling = v[1] == 1 ? 1 : 0;
    s.logicHz = (v[2] >= 5 && v[2] <= 120) ? v[2] : 25;
}

std::string formatDisplayConfig(const DisplaySettings& s) {
    char line[80];
    // The order of the fields must stay that of parseDisplayConfig, which knows them by position
    // alone.
    std::snprintf(line, sizeof line, "%d %d %d %d %d\n", s.startFullscreen ? 1 : 0, s.integerScaling == 1 ? 1 : 0,
                  s.logicHz, s.aspectMode, s.fpsSetting);
    return line;
}

namespace {
bool pathOverridden = false;
std::string overridePath;
}  // namespace

void overrideDisplayConfigPath(const std::string* path) {
    // The flag is separate from the string so that an empty override differs from none. Null
    // restores the normal path; an empty path makes displayConfigPath fail, which turns loading
    // and saving off.
    pathOverridden = path != nullptr;
    overridePath = path ? *path : std::string();
}

bool pathBesideDisplayConfig(const std::string& name, std::string& path) {
    std::string cfg;
    if (!displayConfigPath(cfg)) return false;
    const size_t cut = cfg.find_last_of("/\\");
    // The separator stays with the folder part, so "cfg/display.cfg" and "a.log" give "cfg/a.log".
    // A path without a folder gives the bare name.
    path = (cut == std::string::npos ? std::string() : cfg.substr(0, cut + 1)) + name;
    return true;
}

bool displayConfigPath(std::string& path) {
    if (pathOverridden) {
        path = overridePath;
        return !path.empty();
    }
    std::string base;
    // Fix: an empty LOCALAPPDATA counts as unset, as for the saves, not display.cfg at the drive root.
    if (!getEnvironment("LOCALAPPDATA", base) || base.empty()) return false;
    path = base + "/tbx-tn-port/display.cfg";
    return true;
}

void loadDisplaySettingsFrom(const std::string& path, DisplaySettings& settings) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) return;
    parseDisplayConfig(std::string(bytes.begin(), bytes.end()), settings);
}

bool saveDisplaySettingsTo(const std::string& path, const DisplaySettings& settings) {
    size_t cut = path.find_last_of("/\\");
    // The folder is made first because the file cannot be created in one that does not exist.
    if (cut != std::string::npos) makeFolder(path.substr(0, cut));
    std::string line = formatDisplayConfig(settings);
    // Fix: written to a temporary file and swapped in, so display.cfg is never left empty or half-written.
    return writeFileAtomically(path, line.data(), line.size());
}

void loadDisplaySettings(DisplaySettings& settings) {
    std::string path;
    if (displayConfigPath(path)) loadDisplaySettingsFrom(path, settings);
}

void saveDisplaySettings(const DisplaySettings& settings) {
    std::string path;
    if (displayConfigPath(path)) saveDisplaySettingsTo(path, settings);
}

const char* aspectModeName(int32_t mode) { return (mode >= 0 && mode < kAspectModeCount) ? kAspectNames[mode] : ""; }

int32_t framebufferWidthFor(int32_t aspectMode, int32_t clientWidth, int32_t clientHeight) {
    if (aspectMode < 0 || aspectMode >= kAspectModeCount) return 240;
    if (aspectMode != 1) return kAspectWidths[aspectMode];
    if (clientWidth <= 0 || clientHeight <= 0) return 240;
    // The frame takes the window's proportions at the fixed framebuffer height. The product is
    // formed in 64 bits to avoid overflow, and very narrow or wide windows are held to 240 and
    // 853.
    int64_t w = int64_t{clientWidth} * kFramebufferHeight / clientHeight;
    return static_cast<int32_t>(std::clamp<int64_t>(w, 240, 853));
}

const char* scalingName(int32_t integerScaling) { return integerScaling != 0 ? "Integer" : "Fit"; }

std::string fpsSettingName(int32_t fpsSetting) {
    if (fpsSetting == 0) return "Original";
    if (fpsSetting < 0) return "Unlimited";
    return std::to_string(fpsSetting);
}

int32_t nextAspectMode(int32_t mode, int32_t direction) {
    // Widened so that a hand-edited value cannot overflow; C++ % keeps the
    // sign of the dividend, as the game's own arithmetic does.
    return static_cast<int32_t>((int64_t{mode} + direction + kAspectModeCount) % kAspectModeCount);
}

int32_t nextFpsSetting(int32_t fpsSetting, int32_t direction) {
    // A value not on the ladder counts as position 0, so 75 steps up to 60. Stepping down from 0
    // wraps round to -1.
    int32_t pos = 0;
    for (int32_t i = 0; i < kFpsLadderSize; ++i) {
        if (kFpsLadder[i] == fpsSetting) pos = i;
    }
    return kFpsLadder[(pos + direction + kFpsLadderSize) % kFpsLadderSize];
}

int32_t nextLogicHz(int32_t hz, int32_t direction) {
    // Finds the rung at or below the current rate, since the function keys can set rates between
    // rungs: 35 counts as 30 and steps to 40 or 25. The ends hold instead of wrapping.
    int32_t pos = hz < 20    ? 0
                  : hz < 25  ? 1
                  : hz < 30  ? 2
                  : hz < 40  ? 3
                  : hz < 50  ? 4
                  : hz < 60  ? 5
                  : hz < 75  ? 6
                  : hz < 100 ? 7
                  : hz < 120 ? 8
                             : 9;
    return kHzLadder[std::clamp(pos + direction, 0, 9)];
}

// 60 pixels of height are set aside and each further 320 allows one more step: 700 gives 2, and
// 300 still gives 1.
int32_t windowScaleFor(int32_t workAreaHeight) { return std::clamp((workAreaHeight - 60) / 320, 1, 3); }

PresentLayout presentLayoutFor(int32_t W, int32_t H, int32_t FW, int32_t FH, int32_t integerScaling) {
    PresentLayout out;
    if (W <= 0 || H <= 0 || FW <= 0 || FH <= 0) {
        out.target = {0, 0, std::max(W, 0), std::max(H, 0)};
        return out;
    }
    int64_t tw, th;
    // A window smaller than the frame cannot hold even one whole copy, so it falls through to the
    // fitted sizes below.
    if (integerScaling == 1 && W >= FW && H >= FH) {
        int64_t k = std::min(W / FW, H / FH);
        tw = FW * k;
        th = FH * k;
    } else if (int64_t{W} * FH < int64_t{H} * FW) {
        tw = W;
        th = int64_t{W} * FH / FW;
    } else {
        // The cross products compare the proportions without division. For a 1000 by 700 window
        // and a 240 by 320 frame, height is the limit: the picture is 525 by 700.
        tw = int64_t{H} * FW / FH;
        th = H;
    }
    int32_t left = static_cast<int32_t>((W - tw) / 2);
    int32_t top = static_cast<int32_t>((H - th) / 2);
    // The far edges are built from the near ones, so an odd remainder goes to the right or bottom:
    // a width of 525 in 1000 leaves 237 on the left and 238 on the right.
    int32_t right = left + static_cast<int32_t>(tw);
    int32_t bottom = top + static_cast<int32_t>(th);
    out.target = {left, top, right, bottom};
    out.bars[0] = {0, 0, W, top};
    out.bars[1] = {0, bottom, W, H};
    // The side bars run only between the top and bottom bars, so the four never overlap and
    // together with the target fill the window.
    out.bars[2] = {0, top, left, bottom};
    out.bars[3] = {right, top, W, bottom};
    return out;
}

namespace {
// Each char becomes one UTF-16 unit, which is right for ASCII only; other text would need real
// conversion.
std::u16string widenAscii(const std::string& s) { return std::u16string(s.begin(), s.end()); }
}  // namespace

std::u16string windowTitleFor(int32_t logicHz, const DisplaySettings& s) {
    char text[256];
    std::snprintf(text, sizeof text, "Plover: Tinhollow Port  [%d Hz logic | %s fps | %s | %s scaling]", logicHz,
                  fpsSettingName(s.fpsSetting).c_str(), aspectModeName(s.aspectMode), scalingName(s.integerScaling));
    std::u16string title = widenAscii(text);
    if (title.size() > 127) title.resize(127);
    return title;
}

// The option numbers must match those of DisplayControl::changeDisplayOption, or a menu row would
// show one setting and change another.
std::u16string displayOptionText(int32_t option, bool fullscreenActive, int32_t logicHz, const DisplaySettings& s) {
    switch (option) {
        case 0:
            return u"Resolution: " + widenAscii(aspectModeName(s.aspectMode));
        case 1:
            return fullscreenActive ? u"Fullscreen: ON" : u"Fullscreen: OFF";
        case 2:
            return u"Speed: " + widenAscii(std::to_string(logicHz)) + u" Hz";
        default:
            return u"FPS: " + widenAscii(fpsSettingName(s.fpsSetting));
    }
}

}  // namespace tn
