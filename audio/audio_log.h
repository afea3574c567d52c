// audio.log: failures of the audio back ends and the sound test's steps, one
// line per entry, with a date header before the first entry of a process.
// Written by the audio worker and by the sound test, so it has its own lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace tn {

class AudioLog {
public:
    // folder: where audio.log lives; created (one level) before each write.
    explicit AudioLog(std::string folder);

    // Appends text and a newline. A file that cannot be opened loses the entry.
    void append(const std::string& text);
    // text, ": ", then code in signed decimal.
    void error(const std::string& text, int32_t code);

    const std::string& path() const { return path_; }

private:
    std::mutex mutex_;
    std::string folder_;
    std::string path_;
    bool headerWritten_ = false;
};

// LOCALAPPDATA followed by the per-user folder tbx-tn-port, or "." when
// LOCALAPPDATA is not set.
std::string audioLogFolder();

// The process's log in audioLogFolder(); never destroyed, so the worker may
// still log while the process ends.
AudioLog& processAudioLog();

void appendAudioLog(const std::string& text);
void logAudioError(const std::string& text, int32_t code);

}  // namespace tn
