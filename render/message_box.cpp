// The message box: its frame with the portrait, and the text of a page.
#include "game/game.h"

namespace tn {

void Game::paintMessageFrame(Graphics& g) {
    (void)g;  // The message frame comes with the menu widgets.
}

int32_t Game::paintMessageText(Graphics& g, int32_t start) {
    (void)g;
    (void)start;
    return -1;  // The message text painter comes with the menu widgets; until then no page goes on.
}

}  // namespace tn
