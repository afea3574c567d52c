// The Win32 audio back end: MCI command strings for the MIDI sequencer,
// PlaySound for in-memory WAVs, and the winmm device enumeration. Every
// string crosses as UTF-16, so paths with any characters work.
#include <windows.h>

#include <mmsystem.h>

#include "audio/audio_device.h"
#include "runtime/win32/text_win32.h"

namespace tn {

namespace {

class Win32AudioDevice : public AudioDevice {
public:
    uint32_t sendMci(const std::string& command) override {
        return mciSendStringW(widen(command).c_str(), nullptr, 0, nullptr);
    }

    uint32_t sendMciWithReply(const std::string& command, std::string& reply) override {
        wchar_t buffer[33] = {};
        MCIERROR code = mciSendStringW(widen(command).c_str(), buffer, 33, nullptr);
        reply = code == 0 ? narrow(buffer) : std::string();
        return code;
    }

    std::string mciErrorText(uint32_t code) override {
        wchar_t buffer[256] = {};
        if (!mciGetErrorStringW(code, buffer, 256)) return std::string();
        return narrow(buffer);
    }

    bool playWav(const void* data, size_t size, bool async, bool loop, uint32_t& error) override {
        // Fix: PlaySound reads a null sound as "stop"; null or too short for a RIFF header is refused, not read past.
        if (!data || size < 12) {
            error = ERROR_INVALID_DATA;
            return false;
        }
        DWORD flags = SND_MEMORY | SND_NODEFAULT | (async ? SND_ASYNC : SND_SYNC);
        if (async && loop) flags |= SND_LOOP;
        if (PlaySoundW(static_cast<LPCWSTR>(data), nullptr, flags)) return true;
        error = GetLastError();
        return false;
    }

    void stopWav() override { PlaySoundW(nullptr, nullptr, 0); }

    int32_t waveOutCount() override { return static_cast<int32_t>(waveOutGetNumDevs()); }

    // Fix: device names are read with the wide calls, so audio.log gets them right in UTF-8.
    bool waveOutName(int32_t index, std::string& name) override {
        WAVEOUTCAPSW caps = {};
        if (waveOutGetDevCapsW(static_cast<UINT_PTR>(index), &caps, sizeof caps) != MMSYSERR_NOERROR) return false;
        name = narrow(caps.szPname);
        return true;
    }

    int32_t midiOutCount() override { return static_cast<int32_t>(midiOutGetNumDevs()); }

    bool midiOutName(int32_t index, std::string& name) override {
        MIDIOUTCAPSW caps = {};
        if (midiOutGetDevCapsW(static_cast<UINT_PTR>(index), &caps, sizeof caps) != MMSYSERR_NOERROR) return false;
        name = narrow(caps.szPname);
        return true;
    }

    std::string tempFolder() override {
        wchar_t buffer[MAX_PATH + 2] = {};
        DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
        if (n == 0 || n > MAX_PATH + 1) return std::string();
        return narrow(std::wstring(buffer, n));
    }

    uint32_t processId() override { return GetCurrentProcessId(); }

    void sleepMillis(int32_t ms) override { Sleep(static_cast<DWORD>(ms)); }
};

}  // namespace

AudioDevice& platformAudioDevice() {
    static AudioDevice* device = new Win32AudioDevice;
    return *device;
}

}  // namespace tn
