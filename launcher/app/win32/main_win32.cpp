// Tinhollow.exe: the launcher's entry point.
#include <windows.h>

#include "launcher/app/win32/launcher_app_win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return tn::runLauncher(instance, showCommand);
}
