// The Play button: start the game, hide, wait with the messages flowing,
// come back.
#include <windows.h>

#include <string>

#include "launcher/app/game_command.h"
#include "launcher/app/win32/launcher_app_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

void playGame(LauncherApp& app) {
    const std::string program = findGameProgram(app.exeFolder);
    if (program.empty()) {
        setStatus(app, texts::kGameMissing, colors::kStatusError);
        return;
    }
    std::wstring commandLine = widen(gameCommandLine(program, app.dataFolder, app.settings.windowed));
    const std::wstring folder = widen(app.exeFolder);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        setStatus(app, texts::kCouldNotStart, colors::kStatusError);
        return;
    }
    CloseHandle(process.hThread);
    ShowWindow(app.window, SW_HIDE);

    // Late worker messages (the release check) are handled while we wait.
    bool quit = false;
    WPARAM quitCode = 0;
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjectsEx(1, &process.hProcess, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke != WAIT_OBJECT_0 + 1) break;  // the game ended (or the wait failed)
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Fix: kept for the main loop, which would otherwise wait for ever with the window gone.
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CloseHandle(process.hProcess);
    if (quit) {
        PostQuitMessage(static_cast<int>(quitCode));
        return;
    }
    if (!app.window) return;
    ShowWindow(app.window, SW_SHOW);
    SetForegroundWindow(app.window);
    refreshControls(app);
    setStatus(app, texts::kWelcomeBack, colors::kStatusNormal);
}

}  // namespace tn
