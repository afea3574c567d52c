// --sound-test: lists the audio output devices, plays the game's seven
// sound resources once through the same services the game uses, logs each
// step to audio.log and returns a short report for a message box.
#pragma once

#include <string>

namespace tn {

class AudioDevice;
class AudioLog;

// The platform device and the process's audio.log.
std::string runSoundTest(const std::string& dataFolder);

// logPathText: how the report names the log file.
std::string runSoundTest(const std::string& dataFolder, AudioDevice& device, AudioLog& log,
                         const std::string& logPathText);

// LOCALAPPDATA followed by \tbx-tn-port\audio.log, or audio.log when it is not set.
std::string soundTestLogPathText();

}  // namespace tn
