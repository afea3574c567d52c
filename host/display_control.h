// Changes to the display settings while the game runs: the host's function
// keys, the game's options menu, and the window title that shows the current
// settings. The window itself is behind GameWindow so that these rules run
// without one (dump run, tests).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/java_types.h"

namespace tn {

class Engine;

class GameWindow {
public:
    virtual ~GameWindow() = default;
    // Enters or leaves borderless full screen. False when the monitor's
    // bounds cannot be read: then nothing has changed.
    virtual bool setFullscreen(bool on) = 0;
    virtual bool fullscreenActive() const = 0;
    // Invalidates the whole client area (with background erase).
    virtual void repaint() = 0;
    virtual void setTitle(const std::u16string& title) = 0;
};

// The window of the windowed run (none in the dump run) and the game object
// whose logic rate the title and the menu show (none before it exists).
void setGameWindow(GameWindow* window);
GameWindow* gameWindow();
void setDisplayEngine(Engine* engine);

void toggleFullscreen(GameWindow& window);
void cycleAspectMode(GameWindow& window, int32_t direction);
void toggleIntegerScaling(GameWindow& window);
void cycleFpsSetting(GameWindow& window, int32_t direction);
void stepLogicHz(int32_t direction);
void updateWindowTitle(GameWindow& window);

// The options menu's entries: 0 aspect, 1 fullscreen, 2 logic rate, other
// values the frame rate. Nothing happens without a window.
void changeDisplayOption(int32_t option, int32_t direction);
String displayOptionLabel(int32_t option);

// F5..F9 and F11 on key down. True when the key is a host control (an
// ignored auto-repeat included): such keys never reach the game.
bool handleHostKey(GameWindow& window, int32_t keyCode, bool repeat, bool shiftDown);

}  // namespace tn
