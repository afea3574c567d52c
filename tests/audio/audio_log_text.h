// The text of an audio log as the tests compare it.
#pragma once

#include <algorithm>
#include <string>

#include "audio/audio_log.h"
#include "support/temp_dir.h"

namespace tn::test {

// audio.log is a text file: CR LF on Windows; the text comes back with LF only.
inline std::string audioLogText(const AudioLog& log) {
    std::string s = readBytes(log.path());
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

}  // namespace tn::test
