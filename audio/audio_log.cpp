/*
 * Appends lines to a text file that is opened and closed again for every entry, so nothing stays
 * buffered between entries. The free functions at the end forward to one process-wide log, whose
 * folder is worked out on first use.
 */
#include "audio/audio_log.h"

#include <cstdio>
#include <ctime>

#include "runtime/file_io.h"

namespace tn {

AudioLog::AudioLog(std::string folder) : folder_(std::move(folder)), path_(folder_ + "/audio.log") {}

void AudioLog::append(const std::string& text) {
    // Held over the header check as well as the write, so two threads logging first cannot both
    // print the header.
    std::lock_guard<std::mutex> lock(mutex_);
    makeFolder(folder_);
    std::FILE* f = openFile(path_, "a");
    if (!f) return;
    if (!headerWritten_) {
        std::time_t now = std::time(nullptr);
        // localtime's buffer is shared; this lock is the only caller in the audio code.
        const std::tm* t = std::localtime(&now);
        if (t) {
            std::fprintf(f, "---- %04d-%02d-%02d %02d:%02d:%02d\n", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                         t->tm_hour, t->tm_min, t->tm_sec);
        }
        // Set only once the file has opened, so a lost first entry leaves the header to the next
        // one.
        headerWritten_ = true;
    }
    std::fprintf(f, "%s\n", text.c_str());
    std::fclose(f);
}

void AudioLog::error(const std::string& text, int32_t code) { append(text + ": " + std::to_string(code)); }

std::string audioLogFolder() {
    std::string base;
    if (!getEnvironment("LOCALAPPDATA", base)) return ".";
    return base + "/tbx-tn-port";
}

AudioLog& processAudioLog() {
    static AudioLog* log = new AudioLog(audioLogFolder());
    return *log;
}

void appendAudioLog(const std::string& text) { processAudioLog().append(text); }

void logAudioError(const std::string& text, int32_t code) { processAudioLog().error(text, code); }

}  // namespace tn
