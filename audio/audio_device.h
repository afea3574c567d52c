// The system services the audio code reaches: the MCI sequencer, the simple
// WAV player, output-device enumeration and the temporary folder. The Win32
// back end makes the real calls; Linux builds get a null device; tests use
// a recording fake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tn {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Sends an MCI command string (UTF-8 here, wide characters to the system)
    // without a notification window. Returns the MCI error code, 0 = success.
    virtual uint32_t sendMci(const std::string& command) = 0;
    // The same with a reply of at most 32 characters (UTF-8).
    virtual uint32_t sendMciWithReply(const std::string& command, std::string& reply) = 0;
    // The system's text for an MCI error code (UTF-8).
    virtual std::string mciErrorText(uint32_t code) = 0;

    // Plays an in-memory WAV without the default sound. Asynchronous calls
    // return at once (looping when asked) and need the bytes alive until the
    // sound is stopped or replaced; synchronous ones return when it has
    // finished. False on failure, with the system's last error code.
    virtual bool playWav(const void* data, size_t size, bool async, bool loop, uint32_t& error) = 0;
    // Stops whatever the simple sound player is playing (process-wide).
    virtual void stopWav() = 0;

    virtual int32_t waveOutCount() = 0;
    // Product name of a wave output device; false when its capabilities cannot be read.
    virtual bool waveOutName(int32_t index, std::string& name) = 0;
    virtual int32_t midiOutCount() = 0;
    virtual bool midiOutName(int32_t index, std::string& name) = 0;

    // The user's temporary folder as the system reports it, with its trailing separator (UTF-8).
    virtual std::string tempFolder() = 0;
    virtual uint32_t processId() = 0;
    virtual void sleepMillis(int32_t ms) = 0;
};

// This platform's device: winmm on Windows, a null device elsewhere. Lives
// until the process ends.
AudioDevice& platformAudioDevice();

}  // namespace tn
