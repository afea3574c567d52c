// The start-up question to the release service, and what the window makes
// of its answer and of the update's progress.
#pragma once

#include <cstdint>
#include <string>

#include "launcher/update/https_client.h"
#include "launcher/update/release_scan.h"
#include "launcher/update/staged_install.h"
#include "launcher/update/update_types.h"

namespace tn {

struct CheckResult {
    bool ok = false;
    ReleaseInfo release;
    std::string error;
};

struct UpdateResult {
    bool ok = false;
    std::string error;
    std::string tag;
};

// Asks the service at origin ("https://host[:port]") for its release list and
// picks the release to offer. Runs on the worker thread.
CheckResult runReleaseCheck(const FetchFunction& fetch, const std::string& origin);
// The real service (or a test build's origin, see releaseServiceOrigin).
CheckResult runReleaseCheck(const std::string& testOrigin = "");

// What the window does with a check result: the new state, and when an
// update is offered, the notice ("Version 1.2.0 is available"); otherwise
// the notice is cleared.
struct CheckOutcome {
    UpdateState state = UpdateState::Failed;
    bool offerRelease = false;
    std::string updateLine;
};
CheckOutcome checkOutcome(const CheckResult& result, const std::string& currentVersion);

// The update notice for a progress record: true with the new text, false
// when the notice stays as it is.
bool progressLine(const ProgressRecord& record, std::string& line);

// The worker's whole update: stagedInstall with the result record filled in.
UpdateResult runUpdate(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                       const UpdateEnvironment& environment);

// Status texts after an update.
std::string updateFailedStatus(const UpdateResult& result);
std::string relaunchFailedStatus(const UpdateResult& result);

}  // namespace tn
