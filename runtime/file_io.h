// File access by UTF-8 path. On Windows paths are converted to UTF-16 and
// opened with the wide calls, so folders with non-ASCII names work.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tn {

// fopen with a UTF-8 path; mode as for fopen ("rb", "wb", ...).
std::FILE* openFile(const std::string& path, const char* mode);

// Any file-system object at the path (only its attributes are queried).
bool pathExists(const std::string& path);

// One level of folder creation; false when it fails (an existing folder
// also gives false, callers that do not care ignore the result).
bool makeFolder(const std::string& path);

bool removeFile(const std::string& path);

// Moves from over to, replacing an existing to, in one step that a crash or
// a full disk cannot leave half done.
bool replaceFile(const std::string& from, const std::string& to);

// Why readWholeFile failed, for callers that word each case.
enum class ReadFailure { None, Open, TooLarge, Read };

// Reads a whole file; false (and out empty) when it cannot be opened, when it
// is larger than maxSize (a folder opened as a file reports a huge size on
// Linux; no caller wants gigabytes in memory), or when it cannot be read
// completely or held in memory.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize = size_t(1) << 30,
                   ReadFailure* failure = nullptr);

// Writes bytes to a temporary file beside path, flushes it to the disk, then
// replaces path with it (and, where the system allows, flushes the folder).
// On any failure the old file stays untouched and the temporary is removed.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);
// The temporary file writeFileAtomically uses for path: left behind only
// when the process was killed between writing it and replacing path.
std::string temporaryFileFor(const std::string& path);

// Asks the system to put the file's written bytes on the disk itself, not
// only in its cache (fsync; FlushFileBuffers on Windows).
bool flushToDisk(std::FILE* file);

// The same for the folder holding path, so that a rename in it lasts
// (Linux; Windows has no such call and does nothing).
void flushFolderOf(const std::string& path);

// Value of an environment variable as UTF-8; false when unset.
bool getEnvironment(const char* name, std::string& value);

// Full path of the running program as UTF-8.
std::string executablePath();

}  // namespace tn
