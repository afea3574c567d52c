/*
 * Answers the host's questions by reading the Game's fields at the moment of the call, and turns
 * its commands into field changes and Game calls. The display options take another path: one
 * pointer shared by the whole process, which displayOptions() swaps for a do-nothing object while
 * it is null, so callers need no null check.
 */
#include "game/host_hooks.h"

#include "game/constants.h"
#include "game/host_display.h"
#include "game/state_line.h"

namespace tn {

namespace {

// Until the host hands over its display: no window, so nothing changes.
class NoDisplay : public DisplayOptions {
public:
    void changeDisplayOption(int32_t, int32_t) override {}
    String displayOptionLabel(int32_t) override { return String(u""); }
};

NoDisplay noDisplay;
DisplayOptions* hostDisplay = nullptr;

}  // namespace

DisplayOptions& displayOptions() { return hostDisplay ? *hostDisplay : noDisplay; }
void setDisplayOptions(DisplayOptions* options) { hostDisplay = options; }

bool GameHostHooks::inLevel() { return isInLevelSet(game_.gameState); }

bool GameHostHooks::atFrontEnd() { return game_.gameState == screen::FrontEnd; }

void GameHostHooks::setDisplayOptions(DisplayOptions* options) { tn::setDisplayOptions(options); }

// The window was closed: the game leaves as from the pause menu, saving a game in progress.
void GameHostHooks::programClosing() { game_.programClosing(); }

// The level and challenge flag are set before startLevel runs; level 14 clears the flag and 15
// sets it.
void GameHostHooks::jumpToLevel(int32_t level, int32_t room) {
    game_.currentLevel = level;
    game_.challengeActive = level >= 15;
    game_.startLevel(level, room);
}

// False for a slot out of range or empty, with out left untouched. Positions are in 1/256 pixel,
// so x = 640 gives pixelX 2.
bool GameHostHooks::enemyAt(int32_t slot, EnemyView& out) {
    if (slot < 0 || slot >= game_.enemies.length) return false;
    const Enemy* e = game_.enemies.at(slot);
    if (e == nullptr) return false;
    out.type = e->type;
    out.action = e->action;
    out.x = e->x;
    out.y = e->y;
    out.pixelX = e->x >> 8;
    out.pixelY = e->y >> 8;
    return true;
}

std::string GameHostHooks::traceLine() { return stateLine(game_, StateLineEnd::Bolts); }

// Each entry is three values: type, x, y. The reads stop at the first snapshot too short for the
// entry, so on false the earlier outputs may already be filled.
bool GameHostHooks::snapshotEnemy(int32_t slot, SnapshotEnemy& previous, SnapshotEnemy& current, SnapshotEnemy& drawn) {
    const int32_t e = snapshot::entryOf(snapshot::enemies + slot);
    auto read = [e](const Arr<int32_t>& s, SnapshotEnemy& out) {
        if (e < 0 || e + 2 >= s.length) return false;
        out.type = s.at(e);
        out.x = s.at(e + 1);
        out.y = s.at(e + 2);
        return true;
    };
    return read(game_.previousSnapshot, previous) && read(game_.currentSnapshot, current) &&
           read(game_.drawnSnapshot, drawn);
}

}  // namespace tn
