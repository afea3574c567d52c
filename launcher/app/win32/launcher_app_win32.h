// LauncherApp: the launcher's one state object, owned by the window's thread.
// Other pieces change it and ask for a repaint; everything the user reads is
// drawn from it.
#pragma once

#include <windows.h>

#include <string>

#include "launcher/app/artwork.h"
#include "launcher/app/launcher_look.h"
#include "launcher/app/update_state.h"
#include "launcher/install/launcher_settings.h"

namespace tn {

// Posted by worker threads; lParam is a heap record the window frees after
// handling it (the worker frees it when posting fails).
inline constexpr UINT WM_APP_CHECK_DONE = WM_APP + 1;   // release check finished
inline constexpr UINT WM_APP_PROGRESS = WM_APP + 2;     // update progress
inline constexpr UINT WM_APP_UPDATE_DONE = WM_APP + 3;  // update finished

struct ButtonRecord {
    HWND window = nullptr;
    bool hover = false;     // the mouse is over it
    bool primary = false;   // accent style (Play)
    bool selected = false;  // the chosen display toggle
};

struct LauncherApp {
    HWND window = nullptr;
    int dpi = 96;  // fixed at start-up
    Artwork artwork;
    std::string exeFolder;  // UTF-8
    std::string settingsPath;
    LauncherSettings settings;
    std::string dataFolder;  // resolved from settings.gameData
    bool dataReady = false;
    bool installing = false;
    std::wstring statusText;
    Rgb statusColor = colors::kStatusNormal;
    ButtonRecord buttons[5];  // in kButtonOrder
    UpdateState updateState = UpdateState::Checking;
    ReleaseInfo release;
    std::wstring updateLine;
    bool updating = false;
    HFONT bodyFont = nullptr;
    HFONT labelFont = nullptr;
    HFONT pathFont = nullptr;
    HFONT largeFont = nullptr;
    int clientWidth = 0;
    int panelTop = 0;  // height of the art area
    Rgb panelBaseColor = colors::kPanel;
};

ButtonRecord& buttonOf(LauncherApp& app, ButtonId id);

// Replaces the status message and repaints the window.
void setStatus(LauncherApp& app, const std::wstring& text, Rgb color);
void setStatus(LauncherApp& app, const std::string& utf8, Rgb color);

// Re-reads the data folder state and enables, shows and marks the buttons.
void refreshControls(LauncherApp& app);

// The whole program: start-up, message loop, clean-up; the exit code.
int runLauncher(HINSTANCE instance, int showCommand);

// Painting (launcher_paint_win32.cpp).
void paintWindow(const LauncherApp& app, HDC target);
bool drawButton(const LauncherApp& app, const DRAWITEMSTRUCT& item);

// The Play button (game_start_win32.cpp) and the Choose button (install_win32.cpp).
void playGame(LauncherApp& app);
void chooseAndInstall(LauncherApp& app);

// The jar picker; false when cancelled or unavailable. The shipped program
// shows the system's file-open dialog.
bool chooseJarFile(HWND owner, std::string& path);

}  // namespace tn
