// One HTTP GET with the system's client: the release list and the downloads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tn {

// Receives each chunk of the body (up to 64 KiB); false stops the transfer.
using ChunkSink = bool (*)(const uint8_t* bytes, size_t count, void* context);

// extraHeaders: header lines, each ending in CR LF, or null. totalSize, when
// given, receives the Content-Length (0 when the server sent none). On
// failure error holds one line naming what went wrong.
bool fetchUrl(const std::string& url, const char* extraHeaders, ChunkSink sink, void* context, uint64_t* totalSize,
              std::string& error);

// The texts fetchUrl reports for a few status codes and its own stop.
inline constexpr const char* kHttpNotFoundText = "no release found (HTTP 404)";
inline constexpr const char* kRateLimitText = "GitHub is rate-limiting this connection -- try again later";
inline constexpr const char* kTransferStoppedText = "the transfer was stopped";
inline constexpr const char* kMalformedUrlText = "malformed URL";

// The text for a status code outside 200..299 (404, 403, anything else).
std::string httpStatusText(unsigned long status);

// The text for a failed system call of the client, by its error code.
std::string networkErrorText(unsigned long code);

// fetchUrl's shape, so that callers can be given a stand-in in tests.
using FetchFunction = std::function<bool(const std::string& url, const char* extraHeaders, ChunkSink sink,
                                         void* context, uint64_t* totalSize, std::string& error)>;

}  // namespace tn
