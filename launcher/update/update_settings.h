// Fixed settings of the updater: where releases are published and how we ask
// for them. The one place to change when the release repository moves.
#pragma once

#include <cstdint>
#include <string>

namespace tn::update {

inline constexpr const char* kApiHost = "api.github.com";
inline constexpr const char* kRepositoryOwner = "tinhollow-port";
inline constexpr const char* kRepositoryName = "tbx-j2me-remastered";
inline constexpr const char* kTagPrefix = "tinhollow-v";
inline constexpr const char* kUserAgent = "TinhollowRemastered-Launcher/1.0";
inline constexpr int kPageSize = 20;
inline constexpr uint64_t kReleaseListLimit = 4194304;  // 4 MiB

// Names inside the installation.
inline constexpr const char* kUpdateFolderName = "update";
inline constexpr const char* kStagingFolderName = "staged";
inline constexpr const char* kDownloadName = "download.zip";
inline constexpr const char* kSignatureSuffix = ".sig";
inline constexpr const char* kMovedListName = "update-moved.txt";
inline constexpr const char* kLauncherProgram = "Tinhollow.exe";

// "https://" + host, or testOrigin when it is an https origin (test builds
// point the query at a local server; shipped launchers pass "").
// Anything not starting with "https://" is ignored, so the query never leaves
// TLS; downloads take their addresses from the answer and stay https-only.
std::string releaseServiceOrigin(const std::string& testOrigin = "");

// The list-releases address below the origin.
std::string releaseListUrl(const std::string& origin);

// Appends one line to the test report file (test builds); nothing for "".
void appendTestReport(const std::string& path, const std::string& line);

}  // namespace tn::update
