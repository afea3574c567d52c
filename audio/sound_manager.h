// The game's sound manager: seven slots of Players, at most one sound at a
// time, requests started by the per-tick pump with a short gap after a stop.
// Runs on the game thread only; the devices are reached through the worker.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/audio_clock.h"
#include "audio/player.h"
#include "runtime/after_tick.h"
#include "runtime/java_types.h"

namespace tn {

class AudioWorker;
class Engine;

class SoundManager : public AfterTick {
public:
    static constexpr int32_t kSlotCount = 7;
    static constexpr int64_t kGapAfterStopMillis = 100;

    // Registers itself as the engine's tickSoundManager, so the frame step
    // calls pumpSound after every tick. A null worker stands for the
    // process's audio worker.
    // Fix: sound timing is on one steady clock; a wall clock set back would hold every sound back.
    explicit SoundManager(Engine* game, AudioWorker* worker = nullptr, MillisClock clock = steadyMillis);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void loadSound(int32_t slot, int32_t resourceId, int32_t loopCount, int32_t priority);
    void playSound(int32_t slot);
    // Per tick, after the game's update: starts the requested slot.
    void pumpSound();
    void afterTick() override { pumpSound(); }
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

    Engine* game_;         // not owned
    AudioWorker* worker_;  // null: the process's
    MillisClock clock_;
};

}  // namespace tn
