// The window's side of updates: start-up clean-up and release check, the
// Update button, and the three worker messages. Everything here runs on the
// window's thread and frees the record it is handed.
#include "launcher/app/win32/update_hooks_win32.h"

#include <memory>

#include "launcher/app/test_switches.h"
#include "launcher/app/version.h"
#include "launcher/update/release_check.h"
#include "launcher/update/staged_install.h"
#include "launcher/update/update_settings.h"
#include "launcher/update/win32/update_worker_win32.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

const char* stateName(UpdateState s) {
    switch (s) {
        case UpdateState::Disabled:
            return "Disabled";
        case UpdateState::Checking:
            return "Checking";
        case UpdateState::UpToDate:
            return "UpToDate";
        case UpdateState::Available:
            return "Available";
        case UpdateState::Updating:
            return "Updating";
        case UpdateState::Failed:
            return "Failed";
    }
    return "?";
}

// For our test scripts only (see test_switches.h); does nothing otherwise.
void testReport(const LauncherApp& app, const std::string& event) {
    const std::string path = testReportPath();
    if (path.empty()) return;
    update::appendTestReport(path, event + " version=" + kLauncherVersion + " state=" + stateName(app.updateState));
}

}  // namespace

void cleanupOldFiles(LauncherApp& app) { cleanupOldFiles(app.exeFolder); }

void startReleaseCheck(LauncherApp& app) { startReleaseCheck(app.window, testReleaseOrigin()); }

void startUpdate(LauncherApp& app) {
    if (app.updating || app.updateState != UpdateState::Available) return;
    app.updating = true;
    app.updateState = UpdateState::Updating;
    app.updateLine = widen("Starting\xE2\x80\xA6");
    refreshControls(app);
    setStatus(app, "Updating to " + app.release.tag + ". Please don't close this window.", colors::kStatusBusy);
    testReport(app, "update started");
    if (!startUpdateWorker(app.window, app.exeFolder, app.release, kLauncherVersion)) {
        // No worker thread: the update ends at once, as any failed update does.
        auto* result = new UpdateResult{false, "could not start the update", app.release.tag};
        onUpdateDone(app, reinterpret_cast<LPARAM>(result));
    }
}

void onCheckDone(LauncherApp& app, LPARAM record) {
    std::unique_ptr<CheckResult> result(reinterpret_cast<CheckResult*>(record));
    if (!result) return;
    const CheckOutcome outcome = checkOutcome(*result, kLauncherVersion);
    app.updateState = outcome.state;
    if (outcome.offerRelease) app.release = result->release;
    app.updateLine = widen(outcome.updateLine);  // the error text of a failed check is not shown
    refreshControls(app);
    testReport(app, result->ok ? "check release=" + result->release.version : "check error=" + result->error);
}

void onProgress(LauncherApp& app, LPARAM record) {
    std::unique_ptr<ProgressRecord> progress(reinterpret_cast<ProgressRecord*>(record));
    if (!progress) return;
    std::string line;
    if (progressLine(*progress, line)) app.updateLine = widen(line);
    if (app.window) InvalidateRect(app.window, nullptr, FALSE);
}

void onUpdateDone(LauncherApp& app, LPARAM record) {
    std::unique_ptr<UpdateResult> result(reinterpret_cast<UpdateResult*>(record));
    if (!result) return;
    app.updating = false;
    if (!result->ok) {
        app.updateState = UpdateState::Failed;
        app.updateLine.clear();
        refreshControls(app);
        setStatus(app, updateFailedStatus(*result), colors::kStatusError);
        testReport(app, "update error=" + result->error);
        return;
    }
    if (relaunchLauncher(app.exeFolder)) {
        testReport(app, "update relaunched");
        if (app.window) DestroyWindow(app.window);  // the new launcher is already running
        return;
    }
    app.updateState = UpdateState::UpToDate;
    app.updateLine.clear();
    refreshControls(app);
    setStatus(app, relaunchFailedStatus(*result), colors::kStatusGood);
    testReport(app, "update installed");
}

}  // namespace tn
