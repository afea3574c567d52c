// Test build of the launcher: the jar picker answers with the path given as
// "--choose <path>" on the command line instead of showing the system dialog,
// so that a click on "Choose file…" runs the real install under automation.
// With "--close-during-install" it also queues a close of the window, as a
// user clicking the close box while the files are unpacked would.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "launcher/app/win32/launcher_app_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

bool chooseJarFile(HWND window, std::string& path) {
    path.clear();
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; args && i < count; ++i) {
        if (i + 1 < count && std::wstring(args[i]) == L"--choose") path = narrow(args[i + 1]);
        if (std::wstring(args[i]) == L"--close-during-install") PostMessageW(window, WM_CLOSE, 0, 0);
    }
    LocalFree(args);
    return !path.empty();
}

}  // namespace tn
