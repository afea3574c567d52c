// What the host reads from and does to the game beyond the engine's frame
// step: where the game is (in a level, at the front end), the message box,
// the logical screen width, the level jump of --level, the display options
// and the window's closing, and the views the dump run's logs need. The game
// (or a stand-in) implements it; the host never sees the game's class.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

class DisplayOptions;
class Engine;

// One enemy slot as the dump run's jump log sees it (positions 8.8).
struct EnemyView {
    int32_t type = -1;
    int32_t action = 0;
    int32_t x = 0, y = 0;            // 8.8 fixed point
    int32_t pixelX = 0, pixelY = 0;  // the game's pixel accessors
};

// One enemy's entries of the paint side's three per-frame snapshots.
struct SnapshotEnemy {
    int32_t type = -1;
    int32_t x = 0, y = 0;  // 8.8 fixed point
};

class GameHooks {
public:
    virtual ~GameHooks() = default;

    virtual Engine& engine() = 0;
    // A room is being played: only then are frames interpolated, and only
    // then does the play mapping of the keys apply.
    virtual bool inLevel() = 0;
    // The front end, where --level jumps in.
    virtual bool atFrontEnd() = 0;
    virtual bool messageOpen() = 0;
    virtual void setScreenWidth(int32_t width) = 0;
    // currentLevel = level, challengeActive = (level >= 15), startLevel(level, room).
    virtual void jumpToLevel(int32_t level, int32_t room) = 0;
    // Handed over at start-up, before the first frame, and taken back (null)
    // when the run is over.
    virtual void setDisplayOptions(DisplayOptions* options) = 0;
    // The window was closed: the run ends without the game having asked to
    // quit. Called once, after the last frame.
    virtual void programClosing() = 0;

    // Dump-run views. enemiesExist: the enemy array has been created.
    virtual bool enemiesExist() = 0;
    // False when the slot holds no enemy object.
    virtual bool enemyAt(int32_t slot, EnemyView& out) = 0;
    virtual int32_t currentLevel() = 0;
    // Changes whenever the game puts its enemies in place anew (a room is
    // built, the title scene places or turns its walkers): positions from
    // before are not movement.
    virtual int32_t enemyPlacements() { return 0; }
    virtual bool snapshotValid() = 0;
    // Entries 3i+4..3i+6 of the previous-step, current and drawn snapshots;
    // false when the arrays do not exist or are too short.
    virtual bool snapshotEnemy(int32_t slot, SnapshotEnemy& previous, SnapshotEnemy& current, SnapshotEnemy& drawn) = 0;
    // One line of the game's state for a script's trace (screen, level,
    // room, player); empty when the game has none to tell.
    virtual std::string traceLine() { return std::string(); }
};

// The hooks of a game that is only an Engine (the placeholder game): no
// screen state, no level jump, no enemies.
class EngineOnlyHooks : public GameHooks {
public:
    explicit EngineOnlyHooks(Engine& engine) : engine_(engine) {}
    Engine& engine() override { return engine_; }
    bool inLevel() override { return false; }
    bool atFrontEnd() override { return false; }
    bool messageOpen() override { return false; }
    void setScreenWidth(int32_t) override {}
    void jumpToLevel(int32_t, int32_t) override {}
    void setDisplayOptions(DisplayOptions*) override {}
    void programClosing() override {}
    bool enemiesExist() override { return false; }
    bool enemyAt(int32_t, EnemyView&) override { return false; }
    int32_t currentLevel() override { return 0; }
    bool snapshotValid() override { return false; }
    bool snapshotEnemy(int32_t, SnapshotEnemy&, SnapshotEnemy&, SnapshotEnemy&) override { return false; }

private:
    Engine& engine_;
};

// The menu mapping applies everywhere but in a level with no message open.
inline bool useMenuMapping(GameHooks& game) { return game.inLevel() ? game.messageOpen() : true; }

// Frame of the dump run at which --level jumps in.
inline constexpr int32_t kDumpLevelJumpFrame = 350;

}  // namespace tn
