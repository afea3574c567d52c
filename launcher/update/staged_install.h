// Download, check, unpack and install a release build in place, keeping every
// replaced file under a ".old" name until the next start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "launcher/update/https_client.h"
#include "launcher/update/release_scan.h"

namespace tn {

struct ProgressRecord {
    int32_t phase = 0;  // 0 download, 1 checking and unpacking, 2 installing, 3 done
    uint64_t received = 0;
    uint64_t total = 0;  // 0 when the server sent no length
    std::string text;
};

using ProgressTarget = std::function<void(const ProgressRecord&)>;
using DownloadProgress = std::function<void(uint64_t received, uint64_t total)>;

// Everything the update reaches outside itself, so that tests can replace
// the network, the key, the archive reader or a single file move.
struct UpdateEnvironment {
    FetchFunction fetch;
    std::vector<uint8_t> publicKey;
    std::function<bool(const std::string& archive, std::vector<std::string>& names, std::string& error)> listEntries;
    std::function<bool(const std::string& archive, const std::string& destination, std::string& error)> extract;
    std::function<bool(const std::string& from, const std::string& to)> moveAside;
    std::function<bool(const std::string& from, const std::string& to)> install;
    // The running launcher's version: an update must be newer.
    std::string currentVersion;
    // Largest download accepted; tests lower it.
    uint64_t downloadLimit = 536870912;  // 512 MiB, the zip reader's own limit
};

// The file inside a release package that names its version; it is covered
// by the package's signature, unlike the release's tag.
inline constexpr const char* kPackageVersionFile = "version.txt";

// The real thing: WinHTTP, the built-in release key, our zip reader, the
// system's moves, and currentVersion as the running version.
UpdateEnvironment systemUpdateEnvironment(const std::string& currentVersion = "");

// https only; "malformed URL" for anything else, before any file exists.
bool downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                    std::string& error, const FetchFunction& fetch);
bool downloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress,
                    std::string& error);

// Both required names present, after lower-casing ASCII and turning
// backslashes into slashes.
bool looksLikeBuild(const std::vector<std::string>& entryNames);

bool stagedInstall(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                   std::string& error, const UpdateEnvironment& environment);
bool stagedInstall(const std::string& exeFolder, const ReleaseInfo& release, const ProgressTarget& progress,
                   std::string& error);

// Start-up clean-up of a release build: deletes the ".old" files a previous
// update recorded, then the update folder. Never fails.
void cleanupOldFiles(const std::string& exeFolder);

// "123 KB" below 1 MiB, otherwise "1.5 MB".
std::string formatSize(uint64_t bytes);

}  // namespace tn
