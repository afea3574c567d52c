// The game's side of the sound manager: creating it with the seven sounds
// and the few requests the game makes of it.
#include "audio/sound_manager.h"
#include "game/game.h"

namespace tn {

void Game::createSoundManager() {
    // Registers itself with the engine, which pumps it after every tick.
    soundManager = std::make_unique<SoundManager>(this);
    // Sounds 0..6 are entries 2091..2097; the front-end music (3) loops.
    for (int32_t n = 0; n < 7; ++n) soundManager->loadSound(n, 2091 + n, n == 3 ? -1 : 1, 0);
}

// Before loading step 15 there is no manager, and nothing to play or stop.
void Game::playSound(int32_t n) {
    if (soundManager) soundManager->playSound(n);
}

void Game::stopAllSounds() {
    if (soundManager) soundManager->stopSound();
}

void Game::releaseSounds() {
    if (soundManager) soundManager->shutdownSound();
}

}  // namespace tn
