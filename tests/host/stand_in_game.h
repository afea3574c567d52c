// A stand-in for the game: an Engine with the host's hooks that records what
// the host does to it and lets a test script its state per tick.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/game_hooks.h"
#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "runtime/key_codes.h"
#include "support/temp_dir.h"

namespace tn::test {

// The engine's three key masks as they stood in one tick, one bit per entry of Engine::keyCodes.
struct TickKeys {
    int32_t pressed, released, down;
};

// Engine and hooks are one object, so a test can pass it as either and read the records from it
// directly. The records only grow; a test that wants a fresh start makes a new object.
class StandInGame : public Engine, public GameHooks {
public:
    StandInGame() : Engine(nullptr) {}

    // Engine
    void update() override {
        // The order matters: tickKeys first brings the masks up to date, then they are recorded,
        // and the script runs last. What onUpdate changes therefore does not alter this tick's
        // record.
        tickKeys();
        ticks.push_back({pressedKeys, releasedKeys, downKeys});
        if (onUpdate) onUpdate(*this);
    }
    void paint(Graphics& g) override {
        ++paints;
        alphas.push_back(renderAlpha);
        if (onPaint) onPaint(*this, g);
    }
    void onEvent(int32_t code) override {
        events.push_back(code);
        // Recorded first and then passed on, so the base engine still handles the event.
        Engine::onEvent(code);
    }

    // GameHooks
    Engine& engine() override { return *this; }
    // The game's own state numbers, so that scripts read like the game.
    bool inLevel() override { return state == 0 || state == 16 || state == 17 || state == 24; }
    bool atFrontEnd() override { return state == 105; }
    bool messageOpen() override { return message; }
    void setScreenWidth(int32_t width) override { screenWidth = width; }
    void jumpToLevel(int32_t level, int32_t room) override {
        // Noted before the throw, so a failed jump is still seen, while levelNow keeps its old
        // value. atTick is the number of ticks recorded so far: 0 means before the first update.
        jumps.push_back({level, room, static_cast<int32_t>(ticks.size())});
        if (throwInJump) throwJava("ArrayIndexOutOfBounds");
        levelNow = level;
    }
    void setDisplayOptions(DisplayOptions* options) override { displayOptions = options; }
    void programClosing() override {
        // Counted even when the call then throws.
        ++closings;
        if (throwInClosing) throwJava("ArrayIndexOutOfBounds");
    }
    bool enemiesExist() override { return haveEnemies; }
    bool enemyAt(int32_t slot, EnemyView& out) override {
        // The slot is not checked, so it must be 0 to 9. For an unused slot the output is left as
        // it was.
        if (!slotUsed[slot]) return false;
        out = enemies[slot];
        return true;
    }
    int32_t currentLevel() override { return levelNow; }
    int32_t enemyPlacements() override { return placements; }
    bool snapshotValid() override { return snapshotOk; }
    // Answers true for each slot whatever snapshotOk says; a test controls validity through
    // snapshotValid alone.
    bool snapshotEnemy(int32_t slot, SnapshotEnemy& previous, SnapshotEnemy& current, SnapshotEnemy& drawn) override {
        previous = snapPrevious[slot];
        current = snapCurrent[slot];
        drawn = snapDrawn[slot];
        return true;
    }

    struct Jump {
        int32_t level, room, atTick;
    };

    // Starts at the front end; a test sets 0, 16, 17 or 24 to be in a level.
    int32_t state = 105;
    bool message = false;
    int32_t screenWidth = -1;
    int32_t levelNow = 0;
    int32_t placements = 0;
    std::vector<Jump> jumps;
    std::vector<TickKeys> ticks;
    std::vector<int32_t> alphas;
    std::vector<int32_t> events;
    int32_t paints = 0;
    // Borrowed from the host, and null again once the host takes it back.
    DisplayOptions* displayOptions = nullptr;
    int32_t closings = 0;
    bool throwInJump = false, throwInClosing = false;
    std::function<void(StandInGame&)> onUpdate;
    std::function<void(StandInGame&, Graphics&)> onPaint;

    bool haveEnemies = false;
    std::array<bool, 10> slotUsed{};
    std::array<EnemyView, 10> enemies{};
    bool snapshotOk = false;
    std::array<SnapshotEnemy, 10> snapPrevious{}, snapCurrent{}, snapDrawn{};
};

// Saves into a scratch folder, and the key-bit table the tests use: bit 8
// for select, bit 1 for up, bits 16.. for the digits.
struct GameFixture {
    TempDir dir;
    // Read before the constructor body runs, so this is still the folder from before the change.
    // dir is declared first and so destroyed last, after the destructor has put the old folder
    // back.
    std::string previousSaves = savesFolder();
    // Must have as many entries as Engine::keyCodes, because it is copied whole in both
    // directions.
    int8_t previousCodes[32];

    GameFixture() {
        setSavesFolder(dir.file("saves"));
        // The table is static and shared by all engines, so it is saved here and restored at the
        // end; otherwise later tests would see these keys.
        std::copy(std::begin(Engine::keyCodes), std::end(Engine::keyCodes), previousCodes);
        std::fill(std::begin(Engine::keyCodes), std::end(Engine::keyCodes), 0);
        Engine::keyCodes[1] = keycode::Up;
        Engine::keyCodes[2] = keycode::Left;
        Engine::keyCodes[5] = keycode::Right;
        Engine::keyCodes[6] = keycode::Down;
        Engine::keyCodes[8] = keycode::Select;
        // Digit 5, for example, sits at entry 21 and so shows up as bit 21 of the key masks.
        for (int d = 0; d <= 9; ++d) Engine::keyCodes[16 + d] = static_cast<int8_t>(keycode::digit(d));
    }
    ~GameFixture() {
        setSavesFolder(previousSaves);
        std::copy(std::begin(previousCodes), std::end(previousCodes), Engine::keyCodes);
    }
};

// Matches entry 8 of the table above; the two must change together.
inline constexpr int32_t kSelectBit = 1 << 8;

}  // namespace tn::test
