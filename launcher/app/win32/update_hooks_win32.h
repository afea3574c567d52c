// Where the window meets the updater: the start-up clean-up and release
// check of release builds, the Update button, and the three worker messages.
// All run on the window's thread; each WM_APP handler owns and frees the
// record in lParam.
#pragma once

#include <windows.h>

#include "launcher/app/win32/launcher_app_win32.h"

namespace tn {

void cleanupOldFiles(LauncherApp& app);    // release builds, before the check starts
void startReleaseCheck(LauncherApp& app);  // starts the detached check worker
void startUpdate(LauncherApp& app);        // click on Update (only enabled while Available)

void onCheckDone(LauncherApp& app, LPARAM record);   // WM_APP_CHECK_DONE
void onProgress(LauncherApp& app, LPARAM record);    // WM_APP_PROGRESS
void onUpdateDone(LauncherApp& app, LPARAM record);  // WM_APP_UPDATE_DONE

}  // namespace tn
