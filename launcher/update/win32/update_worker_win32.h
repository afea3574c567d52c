// The updater's worker threads. They report only by posting to the launcher
// window: WM_APP+1 with a CheckResult*, WM_APP+2 with a ProgressRecord*,
// WM_APP+3 with an UpdateResult*; the window frees each record after
// handling it (the worker frees it when the post fails).
#pragma once

#include <windows.h>

#include <string>

#include "launcher/update/release_check.h"

namespace tn {

// Starts the release check on a detached worker thread; testOrigin as for
// releaseServiceOrigin.
void startReleaseCheck(HWND window, const std::string& testOrigin);

// Copies the job and starts the update on a detached worker thread; false
// when the thread could not be started. currentVersion is the running
// launcher's: the update must be newer.
bool startUpdateWorker(HWND window, const std::string& exeFolder, const ReleaseInfo& release,
                       const std::string& currentVersion);

// Starts exeFolder's Tinhollow.exe (a regular file, not a link), with the
// launcher's folder as its current folder.
bool relaunchLauncher(const std::string& exeFolder);

}  // namespace tn
