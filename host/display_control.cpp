/*
 * Applies display changes from the function keys and the options menu to the window, the running
 * engine and the stored settings. handleHostKey and changeDisplayOption are the two ways in: both
 * pick an action, which computes the next value, stores it in the shared settings and saves at
 * once, and then they refresh the title. The title is built from those settings and the engine's
 * rate, so it has to be updated after the change. Window, engine and framebuffer may each be null
 * and are tested before use.
 */
#include "host/display_control.h"

#include <algorithm>
#include <vector>

#include "host/display_settings.h"
#include "host/input_routing.h"
#include "host/screenshots.h"
#include "runtime/engine.h"

namespace tn {

void DisplayControl::save() { saveDisplaySettings(settings_); }

void DisplayControl::notify(const std::string& text) {
    if (window_) window_->showNotice(text);
}

void DisplayControl::toggleFullscreen() {
    if (!window_) return;
    // The new state is the opposite of what the window reports, not of the saved setting. If the
    // switch fails, nothing is stored, so the saved value keeps matching the screen.
    bool on = !window_->fullscreenActive();
    if (!window_->setFullscreen(on)) return;
    settings_.startFullscreen = on;
    save();
    window_->repaint();
}

void DisplayControl::cycleAspectMode(int32_t direction) {
    if (!window_) return;
    settings_.aspectMode = nextAspectMode(settings_.aspectMode, direction);
    save();
    window_->followAspect(settings_.aspectMode);
    window_->repaint();
}

void DisplayControl::toggleIntegerScaling() {
    if (!window_) return;
    settings_.integerScaling = settings_.integerScaling == 0 ? 1 : 0;
    save();
    window_->repaint();
}

void DisplayControl::cycleFpsSetting(int32_t direction) {
    if (!window_) return;
    settings_.fpsSetting = nextFpsSetting(settings_.fpsSetting, direction);
    save();
    window_->repaint();
}

void DisplayControl::stepLogicHz(int32_t direction) {
    // The rate lives in the engine, so without one there is nothing to step from and only the
    // title is refreshed, showing 0 Hz.
    if (!engine_) {
        updateWindowTitle();
        return;
    }
    int32_t hz = nextLogicHz(engine_->logicHz, direction);
    engine_->logicHz = hz;
    settings_.logicHz = hz;
    save();
}

void DisplayControl::updateWindowTitle() {
    if (window_) window_->setTitle(windowTitleFor(engine_ ? engine_->logicHz : 0, settings_));
}

void DisplayControl::changeDisplayOption(int32_t option, int32_t direction) {
    // This guard also covers the logic rate, since stepLogicHz itself tests only for an engine.
    if (!window_) return;
    switch (option) {
        case 0:
            cycleAspectMode(direction);
            break;
        case 1:
            toggleFullscreen();
            break;
        case 2:
            stepLogicHz(direction);
            break;
        default:
            cycleFpsSetting(direction);
            break;
    }
    updateWindowTitle();
}

String DisplayControl::displayOptionLabel(int32_t option) {
    bool fullscreen = window_ && window_->fullscreenActive();
    int32_t hz = engine_ ? engine_->logicHz : 25;
    return String(displayOptionText(option, fullscreen, hz, settings_));
}

void DisplayControl::takeScreenshot() {
    if (!framebuffer_) return;
    // Without a window the files are still written, at scale 1, and no notice is given.
    const int32_t scale = window_ ? window_->presentedScale() : 1;
    const std::vector<std::string> files = writeScreenshots(*framebuffer_, scale, screenshotFolder_, screenshotStamp());
    if (!window_) return;
    window_->showNotice(files.empty() ? "Screenshot failed: " + screenshotFolder_ + " cannot be written"
                                      : "Screenshot: " + files.front());
}

bool DisplayControl::handleHostKey(int32_t keyCode, bool repeat, bool shiftDown) {
    int32_t direction = shiftDown ? -1 : 1;
    switch (keyCode) {
        case vk::F11:
            if (!repeat) {
                toggleFullscreen();
                // The state is read back from the window because the switch may have failed.
                notify(window_ && window_->fullscreenActive() ? "Fullscreen: ON" : "Fullscreen: OFF");
            }
            return true;
        case vk::F12:
            if (!repeat) takeScreenshot();
            return true;
        case vk::F8:
            if (!repeat) {
                cycleAspectMode(direction);
                updateWindowTitle();
                notify(std::string("Aspect: ") + aspectModeName(settings_.aspectMode));
            }
            return true;
        case vk::F9:
            if (!repeat) {
                cycleFpsSetting(direction);
                updateWindowTitle();
                std::string name = fpsSettingName(settings_.fpsSetting);
                // Only positive settings are numbers that take the unit; zero and negative ones
                // have names of their own.
                notify("Frame rate: " + (settings_.fpsSetting > 0 ? name + " fps" : name));
            }
            return true;
        case vk::F7:
            if (!repeat) {
                toggleIntegerScaling();
                updateWindowTitle();
                notify(std::string("Scaling: ") + scalingName(settings_.integerScaling));
            }
            return true;
        case vk::F5:
        case vk::F6:
            if (engine_) {
                // Auto-repeat is accepted here, so holding the key keeps stepping. The steps are a
                // plain 5 Hz, unlike the menu's ladder, and stop at the ends: 118 goes up to 120.
                int32_t hz = std::clamp(engine_->logicHz + (keyCode == vk::F5 ? -5 : 5), 5, 120);
                engine_->logicHz = hz;
                settings_.logicHz = hz;
                save();
                notify("Logic rate: " + std::to_string(hz) + " Hz");
            }
            updateWindowTitle();
            return true;
        default:
            return false;
    }
}

}  // namespace tn
