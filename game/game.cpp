#include "game/game.h"

#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/keys.h"

namespace tn {

Game::Game(MIDlet* midlet) : Engine(midlet) {
    fillKeyCodes();
    minFrameMillis = 50;
    maxFrameMillis = 100;
    screenCentreX = 120;
    // Two fixed factors make the completion codes checkable by whoever knows them.
    codeFactors.at(0) = 0x2F6B1D3;
    codeFactors.at(1) = 0x1C8E5A7;
}

Game::~Game() {
    // A run that ends without the quit event (the dump run) still closes its
    // players, so that no temporary tune file is left behind.
    try {
        releaseSounds();
    } catch (const JavaException&) {
        // Nothing is left to report it to.
    }
}

namespace {

// The column of a point `offset` pixels from the player, with the player
// moved by whole room widths until that column lies inside the room.
int32_t wrappedPlayerColumn(int32_t& playerX, int32_t offset) {
    while (((playerX >> 8) + offset) / cellWidth < 0) playerX += columnWidth88;
    while (((playerX >> 8) + offset) / cellWidth >= roomColumns) playerX -= columnWidth88;
    return ((playerX >> 8) + offset) / cellWidth;
}

}  // namespace

int32_t Game::playerColumnAhead() { return wrappedPlayerColumn(playerX, 8); }

int32_t Game::playerColumnBehind() { return wrappedPlayerColumn(playerX, -8); }

}  // namespace tn
