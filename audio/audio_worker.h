// The audio worker: one thread that runs the players' jobs in queue order,
// makes every device call, and restarts looping MIDI music when it has
// ended. It never calls into the game.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/java_types.h"

namespace tn {

class AudioDevice;
class AudioLog;
class Player;

class AudioWorker {
public:
    AudioWorker(AudioDevice& device, AudioLog& log);
    // Runs the jobs still queued (closes delete their temp files), then joins.
    ~AudioWorker();
    AudioWorker(const AudioWorker&) = delete;
    AudioWorker& operator=(const AudioWorker&) = delete;

    // Appends a job and wakes the worker; never blocks on a device.
    void enqueue(std::function<void()> job);
    // Blocks until every job queued so far has run.
    void waitUntilIdle();

    // The jobs; they run on the worker thread only.
    void midiPlayJob(Player& player, const Arr<int8_t>& data, bool loop);
    void midiStopJob(Player& player);
    void midiCloseJob(Player& player);
    void wavPlayJob(const Arr<int8_t>& data, bool loop);
    void wavStopJob();
    // Idle job: replays the looping music once its device reports "stopped".
    void pollLoopingMusic();

    std::string musicAlias(int32_t n) const;
    std::string musicTempPath(int32_t n) const;

    // Worker-thread state (read by tests only after waitUntilIdle).
    int32_t nextMusicId = 1;
    int32_t loopingMusicId = 0;

private:
    void run();

    AudioDevice& device_;
    AudioLog& log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<std::function<void()>> queue_;
    int64_t unfinished_ = 0;  // queued or running
    bool stopping_ = false;
    // The bytes of the WAV being played asynchronously: the system reads
    // them while it plays, even after their Player is gone.
    Arr<int8_t> playingWav_;
    std::thread thread_;
};

// The process's worker, started by the first job on the process's device
// and log; it runs until the process ends.
AudioWorker& processAudioWorker();
void enqueueAudioJob(std::function<void()> job);

}  // namespace tn
