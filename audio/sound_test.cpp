/*
 * Exercises the path from the resource packs to the device without the audio worker or a Player.
 * Once the packs are loaded and the devices listed, each cue goes by its entry type either to a
 * blocking WAV call or through a temporary file to the MCI sequencer. A cue that fails does not
 * end the loop; the counters gathered on the way become the report.
 */
#include "audio/sound_test.h"

#include <cstdio>

#include "audio/audio_device.h"
#include "audio/audio_log.h"
#include "runtime/file_io.h"
#include "runtime/resource_packs.h"

namespace tn {

namespace {

// Both ends are included, so seven resources are tried. The log numbers them from 0: resource 2094
// is cue 3.
constexpr int32_t kFirstCue = 2091;
constexpr int32_t kLastCue = 2097;
constexpr int32_t kMusicMillis = 3000;

bool writeBytes(const std::string& path, const uint8_t* data, int32_t size) {
    std::FILE* f = openFile(path, "wb");
    if (!f) return false;
    bool ok = size <= 0 || std::fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    // fclose comes first so that the file is closed even after a short write, and a failed final
    // flush counts as failure too.
    return std::fclose(f) == 0 && ok;
}

void listDevices(AudioDevice& device, AudioLog& log, bool midi, int32_t count) {
    log.append(std::string(midi ? "midiOut" : "waveOut") + " devices: " + std::to_string(count));
    for (int32_t k = 0; k < count; ++k) {
        std::string name;
        // A device whose name cannot be read gets no line, so the list can be shorter than the
        // count above it.
        if (midi ? device.midiOutName(k, name) : device.waveOutName(k, name)) log.append("  " + name);
    }
}

}  // namespace

std::string soundTestLogPathText() {
    std::string base;
    if (!getEnvironment("LOCALAPPDATA", base)) return "audio.log";
    return base + "\\tbx-tn-port\\audio.log";
}

std::string runSoundTest(const std::string& dataFolder) {
    return runSoundTest(dataFolder, platformAudioDevice(), processAudioLog(), soundTestLogPathText());
}

std::string runSoundTest(const std::string& dataFolder, AudioDevice& device, AudioLog& log,
                         const std::string& logPathText) {
    log.append("sound test: data folder '" + dataFolder + "'");
    ResourceManager resources;
    if (!resources.loadPacks(dataFolder)) {
        log.append("could not read RP1..RP3");
        return "Could not read the game files (RP1..RP3).";
    }

    int32_t waveDevices = device.waveOutCount();
    listDevices(device, log, false, waveDevices);
    int32_t midiDevices = device.midiOutCount();
    listDevices(device, log, true, midiDevices);

    int32_t wavCues = 0;
    int32_t played = 0;
    bool musicStarted = false;
    for (int32_t id = kFirstCue; id <= kLastCue; ++id) {
        ResourceEntry entry = resources.getEntry(id);
        std::string cue = "cue " + std::to_string(id - kFirstCue) + " (resource " + std::to_string(id) + ", " +
                          std::to_string(entry.size) + " bytes)";
        if (resources.getEntryType(id) == 1) {
            ++wavCues;
            uint32_t error = 0;
            // Synchronous, so the cues do not overlap and the entry's bytes are needed only during
            // the call.
            bool ok = device.playWav(entry.data, static_cast<size_t>(entry.size), false, false, error);
            log.append(cue + " wav: PlaySound " + (ok ? std::string("OK") : "FAILED, error " + std::to_string(error)));
            if (ok) ++played;
            continue;
        }
        std::string temp = device.tempFolder() + "tn_soundtest.mid";
        if (!writeBytes(temp, entry.data, entry.size)) continue;
        // Fix: sent as wide characters like the game's, so a temp path with non-ASCII characters opens too.
        uint32_t code = device.sendMci("open \"" + temp + "\" type sequencer alias tntest");
        if (code != 0) {
            log.append(cue + " midi: MCI open FAILED " + std::to_string(code) + " " + device.mciErrorText(code));
            removeFile(temp);
            continue;
        }
        log.append(cue + " midi: MCI open OK");
        code = device.sendMci("play tntest");
        log.append(cue + " midi: MCI play " + (code == 0 ? std::string("OK") : "FAILED " + std::to_string(code)));
        // A play command accepted while there is no MIDI output device does not count as started.
        if (code == 0 && midiDevices > 0) musicStarted = true;
        // The play command carries no wait flag and returns while the music sounds; closing
        // without this pause would cut it off.
        device.sleepMillis(kMusicMillis);
        // Frees the alias for the next MIDI cue and lets go of the file before it is deleted.
        device.sendMci("close tntest");
        removeFile(temp);
    }

    if (midiDevices == 0) {
        log.append(
            "note: no MIDI output device -- the music needs one (on Linux/Wine: install FluidSynth or TiMidity)");
    }
    // One started cue is enough for "started", even if another failed. "failed" means that devices
    // exist but no play command succeeded.
    std::string status = musicStarted ? "started" : midiDevices == 0 ? "no MIDI device" : "failed";
    return "Sound effects: " + std::to_string(played) + " of " + std::to_string(wavCues) +
           " played.\nMusic (MIDI): " + status + ", MIDI devices: " + std::to_string(midiDevices) +
           "\n\nDetails: " + logPathText;
}

}  // namespace tn
