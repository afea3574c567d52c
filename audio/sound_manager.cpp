/*
 * Keeps at most one sound playing out of the loaded slots. A request only marks its slot in
 * pendingSlot; the pump, run after a tick, stops the current Player, waits out the gap and then
 * starts the marked one. pendingSlot, currentSlot, currentPlayer and lastStopMillis carry that
 * state between ticks without a lock, so the calls must stay on one thread.
 */
#include "audio/sound_manager.h"

#include "runtime/engine.h"

namespace tn {

SoundManager::SoundManager(Engine* game, AudioWorker* worker, MillisClock clock)
    : game_(game), worker_(worker), clock_(std::move(clock)) {
    game_->tickSoundManager = this;
}

SoundManager::~SoundManager() {
    // A manager built later may have registered itself meanwhile; its pointer is left alone.
    if (game_->tickSoundManager == this) game_->tickSoundManager = nullptr;
}

bool SoundManager::isSoundEnabled() {
    game_->loadSettings();  // reads the record the first time only
    return game_->soundEnabled && !shutDown;
}

void SoundManager::loadSound(int32_t slot, int32_t resourceId, int32_t loopCount, int32_t priority) {
    try {
        if (shutDown || slot < 0 || slot >= kSlotCount) return;
        if (slotPlayers.at(slot)) closeSound(slot);
        slotLoops.at(slot) = loopCount;
        slotPriority.at(slot) = priority;
        Arr<int8_t> data = game_->getResourceBytes(resourceId);  // also refreshes packTypes for its pack
        // The low ten bits select the entry within its pack: 2091 & 0x3FF is 43.
        int32_t type = game_->packTypes.at(resourceId & 0x3FF);
        slotPlayers.at(slot) = Player::create(data, contentTypeFor(type), worker_, clock_);
    } catch (...) {
        // A sound that cannot be loaded leaves its slot empty.
    }
}

void SoundManager::playSound(int32_t slot) {
    if (!isSoundEnabled()) return;
    if (!slotPlayers.at(slot)) return;
    int32_t priority = slotPriority.at(slot);
    // Only a strictly higher priority blocks: with 5 pending, a request of 3 is dropped and
    // another 5 replaces it.
    if (pendingSlot >= 0 && slotPriority.at(pendingSlot) > priority) return;
    if (currentPlayer && currentSlot >= 0 && currentPlayer->getState() == Player::STARTED &&
        slotPriority.at(currentSlot) > priority) {
        return;
    }
    pendingSlot = slot;
}

void SoundManager::pumpSound() {
    try {
        if (!isSoundEnabled() || pendingSlot == -1) return;
        int32_t s = pendingSlot;
        // stopSound clears pendingSlot as well, which is why s was saved and is put back while the
        // gap lasts.
        if (currentSlot >= 0) stopSound();
        // After a stop at 5000, a tick at 5050 waits and one at 5100 starts the sound.
        if (clock_() - lastStopMillis < kGapAfterStopMillis) {
            pendingSlot = s;  // retried on a later tick
            return;
        }
        pendingSlot = -1;
        std::shared_ptr<Player> player = slotPlayers.at(s);
        if (!player) return;
        player->loopCount = slotLoops.at(s);
        player->start();
        currentSlot = s;
        currentPlayer = player;
    } catch (...) {
    }
}

void SoundManager::stopCurrent() {
    if (!currentPlayer) return;
    // A Player that is no longer STARTED leaves lastStopMillis alone, so its successor owes no new
    // gap.
    if (currentPlayer->getState() == Player::STARTED) {
        currentPlayer->stop();
        lastStopMillis = clock_();
    }
    currentPlayer = nullptr;
}

void SoundManager::stopSound() {
    try {
        stopCurrent();
    } catch (...) {
    }
    pendingSlot = -1;
    currentSlot = -1;
}

void SoundManager::closeSound(int32_t slot) {
    if (slot == -1) {
        for (int32_t k = 0; k < kSlotCount; ++k) closeSound(k);
        return;
    }
    std::shared_ptr<Player>& player = slotPlayers.at(slot);
    if (slot == currentSlot || slot == pendingSlot) stopSound();
    if (player) {
        player->close();
        player = nullptr;
    }
}

void SoundManager::shutdownSound() {
    if (shutDown) return;
    // Set before the slots are closed, so loading, playing and pumping are refused from here on.
    shutDown = true;
    closeSound(-1);
}

void SoundManager::setSoundEnabled(bool on) {
    // Fix: after shutdown sound reads as off; switching it on then would rewrite the settings record.
    if (shutDown) return;
    if (on == isSoundEnabled()) return;
    stopSound();
    game_->soundEnabled = on;
    game_->saveSettings();
}

}  // namespace tn
