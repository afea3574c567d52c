// The media player the game's sounds are played with: the states and
// operations of a Java ME Player that the game uses. It never touches a
// device: start, stop and close queue jobs for the audio worker.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/audio_clock.h"
#include "runtime/java_types.h"

namespace tn {

class AudioWorker;

// Content type of a pack entry from its type byte.
String contentTypeFor(int32_t typeByte);

class Player : public std::enable_shared_from_this<Player> {
public:
    static constexpr int32_t CLOSED = 0;
    static constexpr int32_t PREFETCHED = 300;
    static constexpr int32_t STARTED = 400;

    // Jobs hold the Player, so it is always owned by a shared_ptr. A null
    // worker stands for the process's, started by the first job.
    static std::shared_ptr<Player> create(Arr<int8_t> data, String contentType, AudioWorker* worker, MillisClock clock);

    Arr<int8_t> data;
    String contentType;
    int32_t loopCount = 1;  // negative: loop forever
    int32_t state = PREFETCHED;
    int64_t wavEndTick = 0;  // clock value at which a non-looping WAV has finished; 0 = none

    // Owned by the audio worker: only its jobs read or write these.
    int32_t midiId = 0;
    bool midiOpened = false;

    int32_t getState();
    void start();
    void stop();
    void close();

    bool isMidi() const;

private:
    Player(Arr<int8_t> data, String contentType, AudioWorker* worker, MillisClock clock);
    AudioWorker& worker();

    AudioWorker* worker_;
    MillisClock clock_;
};

}  // namespace tn
