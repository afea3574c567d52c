#include "audio/audio_worker.h"

#include <chrono>

#include "audio/audio_device.h"
#include "audio/audio_log.h"

namespace tn {

namespace {
constexpr auto kIdlePoll = std::chrono::milliseconds(200);
}

AudioWorker::AudioWorker(AudioDevice& device, AudioLog& log) : device_(device), log_(log) {
    thread_ = std::thread([this] { run(); });
}

AudioWorker::~AudioWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (!playingWav_.isNull()) device_.stopWav();
}

void AudioWorker::enqueue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        ++unfinished_;
    }
    wake_.notify_one();
}

void AudioWorker::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    drained_.wait(lock, [this] { return unfinished_ == 0; });
}

void AudioWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (queue_.empty() && !stopping_) wake_.wait_for(lock, kIdlePoll);
        std::function<void()> job;
        if (!queue_.empty()) {
            job = std::move(queue_.front());
            queue_.pop_front();
        } else if (stopping_) {
            return;
        }
        bool ranJob = job != nullptr;
        lock.unlock();
        try {
            if (ranJob) {
                job();
            } else {
                pollLoopingMusic();
            }
        } catch (...) {
            // A failing job (out of memory) must not take the worker down.
        }
        job = nullptr;  // a Player held by the job may go with it, outside the lock
        lock.lock();
        if (ranJob && --unfinished_ == 0) drained_.notify_all();
    }
}

AudioWorker& processAudioWorker() {
    // Fix: joined at exit once the queued jobs have run (their closes delete temp files); device and log never die.
    static AudioWorker worker(platformAudioDevice(), processAudioLog());
    return worker;
}

void enqueueAudioJob(std::function<void()> job) { processAudioWorker().enqueue(std::move(job)); }

}  // namespace tn
