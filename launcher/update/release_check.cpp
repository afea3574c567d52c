/*
 * Turns the release service's answer and the update's progress into results and texts for the
 * window. A check fetches the list into memory, lets findRelease choose from it, and checkOutcome
 * then compares that choice with the running version. An update goes through runUpdate, which
 * wraps stagedInstall, while progressLine words its progress records. Failures travel as text in
 * the result records.
 */
#include "launcher/update/release_check.h"

#include <exception>

#include "launcher/update/update_settings.h"
#include "launcher/update/version.h"

namespace tn {

namespace {

struct ListSink {
    std::string body;
};

// The chunk is appended before the size is tested, so the body can pass the limit by part of one
// chunk. Returning false tells the fetch to stop.
bool appendLimited(const uint8_t* bytes, size_t count, void* context) {
    auto* sink = static_cast<ListSink*>(context);
    sink->body.append(reinterpret_cast<const char*>(bytes), count);
    return sink->body.size() < update::kReleaseListLimit;  // a list of 4 MiB or more is refused
}

}  // namespace

CheckResult runReleaseCheck(const FetchFunction& fetch, const std::string& origin) {
    CheckResult result;
    ListSink sink;
    std::string error;
    if (!fetch(update::releaseListUrl(origin), "Accept: application/vnd.github+json\r\n", appendLimited, &sink, nullptr,
               error)) {
        result.error = error;
        return result;
    }
    if (findRelease(sink.body, update::kTagPrefix, result.release)) {
        result.ok = true;
    } else {
        result.release = ReleaseInfo();
        result.error = std::string("no \"") + update::kTagPrefix + "\" release with a downloadable build was found";
    }
    return result;
}

CheckResult runReleaseCheck(const std::string& testOrigin) {
    return runReleaseCheck(fetchUrl, update::releaseServiceOrigin(testOrigin));
}

CheckOutcome checkOutcome(const CheckResult& result, const std::string& currentVersion) {
    CheckOutcome out;
    // ok must be tested first, since a failed check has an empty release version. An equal or
    // older release counts as up to date, so a newer local build is not offered a downgrade.
    if (!result.ok) {
        out.state = UpdateState::Failed;
    } else if (compareVersions(currentVersion, result.release.version) < 0) {
        out.state = UpdateState::Available;
        out.offerRelease = true;
        out.updateLine = "Version " + result.release.version + " is available";
    } else {
        out.state = UpdateState::UpToDate;
    }
    return out;
}

bool progressLine(const ProgressRecord& record, std::string& line) {
    if (record.phase == 0 && record.total != 0) {
        line = "Downloading " + formatSize(record.received) + " of " + formatSize(record.total);
        return true;
    }
    if (!record.text.empty()) {
        line = record.text;
        return true;
    }
    return false;
}

UpdateResult runUpdate(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                       const UpdateEnvironment& environment) {
    UpdateResult result;
    // Set before the install so that the tag is there however it ends; relaunchFailedStatus builds
    // its text from it.
    result.tag = release.tag;
    try {
        result.ok = stagedInstall(exeFolder, release, progress, result.error, environment);
    } catch (const std::exception& e) {  // out of memory, or a path the system cannot spell
        result.ok = false;
        result.error = std::string("the update stopped unexpectedly: ") + e.what();
    }
    return result;
}

std::string updateFailedStatus(const UpdateResult& result) { return "The update failed: " + result.error; }

std::string relaunchFailedStatus(const UpdateResult& result) {
    return "Updated to " + result.tag + ". Close and reopen the launcher to use it.";
}

}  // namespace tn
