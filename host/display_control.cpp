#include "host/display_control.h"

#include <algorithm>

#include "host/display_settings.h"
#include "host/input_routing.h"
#include "runtime/engine.h"

namespace tn {

namespace {
GameWindow* activeWindow = nullptr;
Engine* displayEngine = nullptr;
}  // namespace

void setGameWindow(GameWindow* window) { activeWindow = window; }
GameWindow* gameWindow() { return activeWindow; }
void setDisplayEngine(Engine* engine) { displayEngine = engine; }

void toggleFullscreen(GameWindow& window) {
    bool on = !window.fullscreenActive();
    if (!window.setFullscreen(on)) return;
    displaySettings.startFullscreen = on;
    saveDisplaySettings();
    window.repaint();
}

void cycleAspectMode(GameWindow& window, int32_t direction) {
    displaySettings.aspectMode = nextAspectMode(displaySettings.aspectMode, direction);
    saveDisplaySettings();
    window.repaint();
}

void toggleIntegerScaling(GameWindow& window) {
    displaySettings.integerScaling = displaySettings.integerScaling == 0 ? 1 : 0;
    saveDisplaySettings();
    window.repaint();
}

void cycleFpsSetting(GameWindow& window, int32_t direction) {
    displaySettings.fpsSetting = nextFpsSetting(displaySettings.fpsSetting, direction);
    saveDisplaySettings();
    window.repaint();
}

void stepLogicHz(int32_t direction) {
    if (!displayEngine) {
        if (activeWindow) updateWindowTitle(*activeWindow);
        return;
    }
    int32_t hz = nextLogicHz(displayEngine->logicHz, direction);
    displayEngine->logicHz = hz;
    displaySettings.logicHz = hz;
    saveDisplaySettings();
}

void updateWindowTitle(GameWindow& window) {
    window.setTitle(windowTitleFor(displayEngine ? displayEngine->logicHz : 0, displaySettings));
}

void changeDisplayOption(int32_t option, int32_t direction) {
    if (!activeWindow) return;
    switch (option) {
        case 0:
            cycleAspectMode(*activeWindow, direction);
            break;
        case 1:
            toggleFullscreen(*activeWindow);
            break;
        case 2:
            stepLogicHz(direction);
            break;
        default:
            cycleFpsSetting(*activeWindow, direction);
            break;
    }
    updateWindowTitle(*activeWindow);
}

String displayOptionLabel(int32_t option) {
    bool fullscreen = activeWindow && activeWindow->fullscreenActive();
    int32_t hz = displayEngine ? displayEngine->logicHz : 25;
    return String(displayOptionText(option, fullscreen, hz, displaySettings));
}

bool handleHostKey(GameWindow& window, int32_t keyCode, bool repeat, bool shiftDown) {
    int32_t direction = shiftDown ? -1 : 1;
    switch (keyCode) {
        case vk::F11:
            if (!repeat) toggleFullscreen(window);
            return true;
        case vk::F8:
            if (!repeat) {
                cycleAspectMode(window, direction);
                updateWindowTitle(window);
            }
            return true;
        case vk::F9:
            if (!repeat) {
                cycleFpsSetting(window, direction);
                updateWindowTitle(window);
            }
            return true;
        case vk::F7:
            if (!repeat) {
                toggleIntegerScaling(window);
                updateWindowTitle(window);
            }
            return true;
        case vk::F5:
        case vk::F6:
            if (displayEngine) {
                int32_t hz = std::clamp(displayEngine->logicHz + (keyCode == vk::F5 ? -5 : 5), 5, 120);
                displayEngine->logicHz = hz;
                displaySettings.logicHz = hz;
                saveDisplaySettings();
            }
            updateWindowTitle(window);
            return true;
        default:
            return false;
    }
}

}  // namespace tn
