#include "game/game.h"

#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/keys.h"

namespace tn {

Game* Game::instance = nullptr;

Game::Game(MIDlet* midlet) : Engine(midlet) {
    fillKeyCodes();
    minFrameMillis = 50;
    maxFrameMillis = 100;
    screenCentreX = 120;
    // Two fixed factors make the completion codes checkable by whoever knows them.
    codeFactors.at(0) = 0x2F6B1D3;
    codeFactors.at(1) = 0x1C8E5A7;
    instance = this;
}

Game::~Game() {
    if (instance == this) instance = nullptr;
}

Arr<int8_t> Game::blanks(int32_t n) {
    Arr<int8_t> text(n);
    for (int32_t i = 0; i < n; ++i) text.at(i) = ' ';
    return text;
}

int32_t Game::playerColumnAhead() {
    while (((playerX >> 8) + 8) / cellWidth < 0) playerX += columnWidth88;
    while (((playerX >> 8) + 8) / cellWidth >= roomColumns) playerX -= columnWidth88;
    return ((playerX >> 8) + 8) / cellWidth;
}

int32_t Game::playerColumnBehind() {
    while (((playerX >> 8) - 8) / cellWidth < 0) playerX += columnWidth88;
    while (((playerX >> 8) - 8) / cellWidth >= roomColumns) playerX -= columnWidth88;
    return ((playerX >> 8) - 8) / cellWidth;
}

}  // namespace tn
