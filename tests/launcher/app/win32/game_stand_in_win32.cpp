// Stands in for tinhollow_port.exe in the launcher's window test: writes what
// it was started with to stand_in_args.txt in its working folder and ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "runtime/win32/text_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t cwd[MAX_PATH * 4] = {};
    GetCurrentDirectoryW(MAX_PATH * 4, cwd);
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    // The launcher hides itself while the game runs.
    HWND launcher = FindWindowW(L"TinhollowLauncherWindow", nullptr);
    std::string text = "cwd=" + tn::narrow(cwd) + "\n";
    text += "launcher_visible=" + std::string(launcher && IsWindowVisible(launcher) ? "1" : "0") + "\n";
    text += "argc=" + std::to_string(count) + "\n";
    for (int i = 0; args && i < count; ++i) text += "arg" + std::to_string(i) + "=" + tn::narrow(args[i]) + "\n";
    LocalFree(args);
    std::FILE* f = _wfopen(L"stand_in_args.tmp", L"wb");
    if (!f) return 3;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    MoveFileExW(L"stand_in_args.tmp", L"stand_in_args.txt", MOVEFILE_REPLACE_EXISTING);
    // Stays a while when asked, so that the test sees the launcher hidden.
    wchar_t wait[16] = {};
    if (GetEnvironmentVariableW(L"TN_STAND_IN_SLEEP_MS", wait, 16) > 0) Sleep(static_cast<DWORD>(_wtoi(wait)));
    return 7;  // the launcher ignores the exit code
}
