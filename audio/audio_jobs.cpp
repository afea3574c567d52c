// The jobs the players queue: MIDI through the MCI sequencer (from a temp
// .mid file per Player), everything else as an in-memory WAV.
#include <cstdio>

#include "audio/audio_device.h"
#include "audio/audio_log.h"
#include "audio/audio_worker.h"
#include "audio/player.h"
#include "runtime/file_io.h"

namespace tn {

namespace {

bool writeWholeFile(const std::string& path, const Arr<int8_t>& data) {
    std::FILE* f = openFile(path, "wb");
    if (!f) return false;
    size_t n = static_cast<size_t>(data.length);
    bool ok = n == 0 || std::fwrite(data.raw(), 1, n, f) == n;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) removeFile(path);
    return ok;
}

}  // namespace

std::string AudioWorker::musicAlias(int32_t n) const { return "tnm" + decimal(n); }

std::string AudioWorker::musicTempPath(int32_t n) const {
    return device_.tempFolder() + "tn_music_" + std::to_string(device_.processId()) + "_" + decimal(n) + ".mid";
}

void AudioWorker::midiPlayJob(Player& player, const Arr<int8_t>& data, bool loop) {
    if (!player.midiOpened) {
        int32_t n = nextMusicId++;
        std::string path = musicTempPath(n);
        if (!writeWholeFile(path, data)) return;
        uint32_t code = device_.sendMci("open \"" + path + "\" type sequencer alias " + musicAlias(n));
        if (code != 0) {
            log_.error("mci open failed", static_cast<int32_t>(code));
            // Fix: a machine without a MIDI device would otherwise keep one temp file per music start.
            removeFile(path);
            return;
        }
        player.midiId = n;
        player.midiOpened = true;
    }
    uint32_t code = device_.sendMci("play " + musicAlias(player.midiId) + " from 0");
    if (code != 0) log_.error("mci play failed", static_cast<int32_t>(code));
    loopingMusicId = loop ? player.midiId : 0;
}

void AudioWorker::midiStopJob(Player& player) {
    if (!player.midiOpened) return;
    if (loopingMusicId == player.midiId) loopingMusicId = 0;
    device_.sendMci("stop " + musicAlias(player.midiId));
}

void AudioWorker::midiCloseJob(Player& player) {
    if (!player.midiOpened) return;
    if (loopingMusicId == player.midiId) loopingMusicId = 0;
    device_.sendMci("close " + musicAlias(player.midiId));
    removeFile(musicTempPath(player.midiId));
    player.midiOpened = false;
}

void AudioWorker::wavPlayJob(const Arr<int8_t>& data, bool loop) {
    // The sound playing until now is replaced inside the call; its bytes are released after it.
    Arr<int8_t> previous = std::move(playingWav_);
    playingWav_ = data;
    uint32_t error = 0;
    if (!device_.playWav(data.raw(), static_cast<size_t>(data.length), true, loop, error)) {
        log_.error("PlaySound failed", static_cast<int32_t>(error));
    }
}

void AudioWorker::wavStopJob() {
    device_.stopWav();
    playingWav_ = Arr<int8_t>();
}

void AudioWorker::pollLoopingMusic() {
    if (loopingMusicId == 0) return;
    std::string alias = musicAlias(loopingMusicId);
    std::string mode;
    if (device_.sendMciWithReply("status " + alias + " mode", mode) == 0 && mode == "stopped") {
        device_.sendMci("play " + alias + " from 0");
    }
}

}  // namespace tn
