// Null audio device for builds without a sound system: no output devices,
// every MCI command and every WAV fails with a code of its own, so the log
// says plainly that nothing was played.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

#include "audio/audio_device.h"

namespace tn {

namespace {

constexpr uint32_t kNoDevice = 1;

class NullAudioDevice : public AudioDevice {
public:
    uint32_t sendMci(const std::string&) override { return kNoDevice; }
    uint32_t sendMciWithReply(const std::string&, std::string& reply) override {
        reply.clear();
        return kNoDevice;
    }
    std::string mciErrorText(uint32_t) override { return "no sound device in this build"; }
    bool playWav(const void*, size_t, bool, bool, uint32_t& error) override {
        error = kNoDevice;
        return false;
    }
    void stopWav() override {}
    int32_t waveOutCount() override { return 0; }
    bool waveOutName(int32_t, std::string&) override { return false; }
    int32_t midiOutCount() override { return 0; }
    bool midiOutName(int32_t, std::string&) override { return false; }
    std::string tempFolder() override {
        const char* dir = std::getenv("TMPDIR");
        std::string folder = dir && *dir ? dir : "/tmp";
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    uint32_t processId() override { return static_cast<uint32_t>(getpid()); }
    void sleepMillis(int32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

AudioDevice& platformAudioDevice() {
    static AudioDevice* device = new NullAudioDevice;
    return *device;
}

}  // namespace tn
