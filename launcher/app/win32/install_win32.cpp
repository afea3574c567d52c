// The Choose button: pick the jar, unpack it into the data folder beside the
// launcher, remember the folder.
#include <windows.h>

#include <string>

#include "launcher/app/win32/launcher_app_win32.h"
#include "launcher/install/game_files.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

// Puts the busy state on screen before the window stops answering.
void showNow(LauncherApp& app) {
    RedrawWindow(app.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Fix: left for the main loop instead of being swallowed here.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

void chooseAndInstall(LauncherApp& app) {
    std::string jar;
    if (!chooseJarFile(app.window, jar) || jar.empty()) return;
    const std::string dataFolder = app.exeFolder.empty() ? std::string("data") : app.exeFolder + "\\data";

    app.installing = true;
    refreshControls(app);
    setStatus(app, texts::kUnpacking, colors::kStatusBusy);
    showNow(app);

    std::string error;
    const bool ok = installGameFiles(jar, dataFolder, error);
    app.installing = false;
    // Fix: the folder is remembered first, even when a close queued during the install destroyed the window.
    if (ok) {
        app.settings.gameData = storedDataValue(app.exeFolder, dataFolder);
        writeSettings(app.settingsPath, app.settings);
    }
    if (!app.window) return;
    if (ok) {
        refreshControls(app);
        setStatus(app, texts::kInstalled, colors::kStatusGood);
    } else {
        refreshControls(app);
        setStatus(app, error, colors::kStatusError);
    }
}

}  // namespace tn
