// The game's sound manager: seven slots of Players, at most one sound at a
// time, requests started by the per-tick pump with a short gap after a stop.
// Runs on the game thread only; the devices are reached through the worker.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/audio_clock.h"
#include "audio/player.h"
#include "runtime/java_types.h"

namespace tn {

class AudioWorker;

// What the sound manager needs from the engine.
class SoundServices {
public:
    virtual ~SoundServices() = default;
    // Loads the settings record (once) and returns its sound flag.
    virtual bool soundSetting() = 0;
    // Stores the sound flag and saves the settings record.
    virtual void saveSoundSetting(bool on) = 0;
    // A copy of the entry's bytes; selects the identifier's pack as current.
    virtual Arr<int8_t> resourceBytes(int32_t id) = 0;
    // Type byte of an entry of the current pack; throws for an index beyond its entries.
    virtual int32_t currentPackType(int32_t index) = 0;
};

class SoundManager {
public:
    static constexpr int32_t kSlotCount = 7;
    static constexpr int64_t kGapAfterStopMillis = 100;

    // Deliberate: end ticks and the gap after a stop are both measured on one steady clock; on the wall
    // clock a clock change backwards would hold every sound back until the time came round again.
    SoundManager(SoundServices& services, AudioWorker* worker = nullptr, MillisClock clock = steadyMillis);

    void loadSound(int32_t slot, int32_t resourceId, int32_t loopCount, int32_t priority);
    void playSound(int32_t slot);
    void pumpSound();
    void stopSound();
    void closeSound(int32_t slot);
    void shutdownSound();
    bool isSoundEnabled();
    void setSoundEnabled(bool on);

    bool shutDown = false;
    int32_t pendingSlot = -1;
    int32_t currentSlot = -1;
    int64_t lastStopMillis = 0;
    Arr<int32_t> slotLoops = Arr<int32_t>(kSlotCount);
    Arr<int32_t> slotPriority = Arr<int32_t>(kSlotCount);
    Arr<std::shared_ptr<Player>> slotPlayers = Arr<std::shared_ptr<Player>>(kSlotCount);
    std::shared_ptr<Player> currentPlayer;

private:
    void stopCurrent();

    SoundServices& services_;
    AudioWorker* worker_;  // null: the process's
    MillisClock clock_;
};

}  // namespace tn
