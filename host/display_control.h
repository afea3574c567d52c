// Changes to the display settings while the game runs: the host's function
// keys, the game's options menu, and the window title that shows the current
// settings. The window itself is behind GameWindow so that these rules run
// without one (dump run, tests).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/display_options.h"
#include "runtime/java_types.h"

namespace tn {

class Engine;
class Graphics;
struct DisplaySettings;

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
    // A short notice (UTF-8) laid over the presented picture for about two
    // seconds, never drawn into the game's framebuffer.
    virtual void showNotice(const std::string& text) {}
    // The whole factor by which the framebuffer is shown enlarged (at least 1).
    virtual int32_t presentedScale() const { return 1; }
    // A normal window (not full screen, not maximised) takes the client width
    // of the aspect mode at its height; others stay as they are.
    virtual void followAspect(int32_t aspectMode) {}
};

// The run's display: its settings (saved to display.cfg on every change), the
// window of the windowed run (none in the dump run) and the game object whose
// logic rate the title and the menu show (none before it exists).
class DisplayControl : public DisplayOptions {
public:
    explicit DisplayControl(DisplaySettings& settings) : settings_(settings) {}

    DisplaySettings& settings() { return settings_; }
    void setWindow(GameWindow* window) { window_ = window; }
    GameWindow* window() const { return window_; }
    void setEngine(Engine* engine) { engine_ = engine; }
    // The frame F12 writes out (the windowed run's framebuffer), and where.
    void setFramebuffer(const Graphics* framebuffer) { framebuffer_ = framebuffer; }
    void setScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }
    // F12: the frame on show as PNG files; the notice says where, or that it failed.
    void takeScreenshot();

    // These act on the window, and do nothing without one.
    void toggleFullscreen();
    void cycleAspectMode(int32_t direction);
    void toggleIntegerScaling();
    void cycleFpsSetting(int32_t direction);
    void updateWindowTitle();
    void stepLogicHz(int32_t direction);

    // DisplayOptions, for the options menu.
    void changeDisplayOption(int32_t option, int32_t direction) override;
    String displayOptionLabel(int32_t option) override;

    // F5..F9, F11 and F12 on key down. True when the key is a host control (an
    // ignored auto-repeat included): such keys never reach the game.
    bool handleHostKey(int32_t keyCode, bool repeat, bool shiftDown);

private:
    void save();
    void notify(const std::string& text);

    DisplaySettings& settings_;
    GameWindow* window_ = nullptr;
    Engine* engine_ = nullptr;
    const Graphics* framebuffer_ = nullptr;
    std::string screenshotFolder_ = "screenshots";
};

}  // namespace tn
