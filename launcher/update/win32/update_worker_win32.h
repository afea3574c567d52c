// The updater's worker threads and the messages they post to the launcher
// window. Each message carries a heap record in lParam that the window frees
// after handling it (the worker frees it when the post fails).
#pragma once

#include <windows.h>

#include <string>

#include "launcher/update/release_check.h"

namespace tn {

inline constexpr UINT WM_APP_CHECK_DONE = WM_APP + 1;   // lParam: CheckResult*
inline constexpr UINT WM_APP_PROGRESS = WM_APP + 2;     // lParam: ProgressRecord*
inline constexpr UINT WM_APP_UPDATE_DONE = WM_APP + 3;  // lParam: UpdateResult*

// Starts the release check on a detached worker thread.
void startReleaseCheck(HWND window);

// Copies the job and starts the update on a detached worker thread; false
// when the thread could not be started.
bool startUpdateWorker(HWND window, const std::string& exeFolder, const ReleaseInfo& release);

// Starts exeFolder's Tinhollow.exe (a regular file, not a link), with the
// launcher's folder as its current folder.
bool relaunchLauncher(const std::string& exeFolder);

}  // namespace tn
