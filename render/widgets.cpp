// Menu widgets.
#include "game/game.h"

namespace tn {

// Built with the menu widgets.
void Game::paintFramedBackground(Graphics&, int32_t) {}
int32_t Game::paintPanel(Graphics&, int32_t) { return 0; }
int32_t Game::paintTitle(Graphics&, int32_t) { return 0; }
int32_t Game::drawWrapped(Graphics&, const String&, int32_t, int32_t y, int32_t, int32_t) { return y; }
int32_t Game::drawWrappedFull(Graphics&, const String&, int32_t y, int32_t) { return y; }
int32_t Game::drawWrappedMargins(Graphics&, const String&, int32_t y, int32_t) { return y; }
int32_t Game::paintMenuItem(Graphics&, const String&, int32_t y, bool, int32_t) { return y; }
int32_t Game::paintSaveSlot(Graphics&, int32_t, int32_t y, bool) { return y; }
void Game::paintHighlightBar(Graphics&, int32_t) {}
void Game::paintSoftKey(Graphics&, int32_t, bool) {}
void Game::paintVendorCounter(Graphics&, int32_t, int32_t) {}

}  // namespace tn
