// The host's view of the Game: where it is (in a level, at the front end),
// its message box and screen width, the --level jump, the display options
// and the window's closing, and what the dump run's logs read.
#pragma once

#include "game/game.h"
#include "host/game_hooks.h"

namespace tn {

class GameHostHooks : public GameHooks {
public:
    explicit GameHostHooks(Game& game) : game_(game) {}

    Engine& engine() override { return game_; }
    bool inLevel() override;
    bool atFrontEnd() override;
    bool messageOpen() override { return game_.messageOpen; }
    void setScreenWidth(int32_t width) override { game_.screenWidth = width; }
    void jumpToLevel(int32_t level, int32_t room) override;
    void setDisplayOptions(DisplayOptions* options) override;
    void programClosing() override;
    bool enemiesExist() override { return !game_.enemies.isNull(); }
    bool enemyAt(int32_t slot, EnemyView& out) override;
    int32_t currentLevel() override { return game_.currentLevel; }
    int32_t enemyPlacements() override { return game_.enemyPlacements; }
    bool snapshotValid() override { return game_.snapshotValid; }
    bool snapshotEnemy(int32_t slot, SnapshotEnemy& previous, SnapshotEnemy& current, SnapshotEnemy& drawn) override;
    std::string traceLine() override;

private:
    Game& game_;
};

}  // namespace tn
