// Until the updater is built in, a release build stays in the Checking state
// (no notice, no Update button) and no worker ever posts a record.
#include "launcher/app/win32/update_hooks_win32.h"

namespace tn {

void cleanupOldFiles(LauncherApp&) {}

void startReleaseCheck(LauncherApp&) {}

void startUpdate(LauncherApp&) {}

void onCheckDone(LauncherApp&, LPARAM) {}

void onProgress(LauncherApp&, LPARAM) {}

void onUpdateDone(LauncherApp&, LPARAM) {}

}  // namespace tn
