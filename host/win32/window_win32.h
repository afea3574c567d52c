// The game's one top-level window: creation, borderless full screen, the
// scaled presentation of the framebuffer, and the window procedure (display
// messages here, key, mouse and focus messages routed to the input code).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "host/display_control.h"
#include "host/presenter.h"

namespace tn {

class Graphics;
class Engine;
struct DisplaySettings;

class Win32GameWindow : public GameWindow {
public:
    HWND hwnd = nullptr;
    const Graphics* framebuffer = nullptr;      // presented on WM_PAINT
    Engine* engine = nullptr;                   // paused and resumed with the focus
    DisplayControl* display = nullptr;          // the host keys' and Alt+Enter's target
    const DisplaySettings* settings = nullptr;  // the scaling of the presentation

    bool destroying = false;  // our own destruction: no quit message

    bool setFullscreen(bool on) override;
    bool fullscreenActive() const override { return fullscreen_; }
    void repaint() override;
    void setTitle(const std::u16string& title) override;
    void showNotice(const std::string& text) override;

    // Shows the framebuffer scaled into the client area with black bars,
    // and the notice while it lasts, through the presenter in use.
    void present(const Graphics& framebuffer);
    std::unique_ptr<PresenterSwitch> presenter;  // made with the window

    int32_t presentedScale() const override;
    void followAspect(int32_t aspectMode) override;
    // Saves the window's normal place to window.cfg (before it is destroyed).
    void rememberPlacement();

private:
    Overlay notice_;  // at the target's top left corner while it lasts
    uint64_t noticeUntil_ = 0;
    bool fullscreen_ = false;
    LONG_PTR savedStyle_ = 0;
    WINDOWPLACEMENT savedPlacement_{};
};

// Registers the class, sizes the client area 240k x 320k for the primary
// work area, makes itself the display's window, shows itself and enters full
// screen when asked. Null on failure.
Win32GameWindow* createGameWindow(DisplayControl& display, const DisplaySettings& settings, bool startFullscreen,
                                  const Graphics& framebuffer, Engine& engine,
                                  PresentChoice presentChoice = PresentChoice::automatic);

// The window's place between runs and its shape for an aspect mode
// (host/win32/window_placement_win32.cpp). restoreWindowPlacement puts the
// remembered place back when it still lies on a connected monitor and says
// whether it did; maximised is then how to show the window.
bool restoreWindowPlacement(HWND hwnd, bool& maximised);
void rememberWindowPlacement(HWND hwnd, const WINDOWPLACEMENT& placement);
void fitClientToAspect(HWND hwnd, int32_t aspectMode);

// Forgets the game, framebuffer and display it points to, then destroys the
// window, so that no later message can reach them once they are gone.
void destroyGameWindow(Win32GameWindow& window);

}  // namespace tn
