/*
 * Runs the game for a set number of frames without a window and writes the framebuffer as a BMP at
 * the end. Each pass of the loop in runDump sets the time, lets the observer act, sends scripted
 * presses, makes the level jump, adds a random press and then steps the engine; logs, traces,
 * shots and the observer's second turn follow. Input goes before the step so that it is there for
 * the frame it was meant for. DumpLogs remembers enemy positions between frames and appends
 * suspicious jumps to a text file.
 */
#include "host/dump_run.h"

#include <cstdio>
#include <cstdlib>

#include "host/game_calls.h"
#include "host/game_hooks.h"
#include "host/press_script.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/game_clock.h"
#include "runtime/graphics.h"
#include "runtime/key_codes.h"

namespace tn {

namespace {

// Left, Right and Select stand here twice, so each is drawn at 2 in 20, the other keys at 1 in 20.
// fuzzEvent uses a literal 20 as its modulus, which has to match this length.
constexpr int32_t kFuzzKeys[20] = {
    keycode::Up,       keycode::Down,     keycode::Left,     keycode::Right,    keycode::Right,
    keycode::Left,     keycode::Select,   keycode::Select,   keycode::digit(1), keycode::digit(2),
    keycode::digit(3), keycode::digit(4), keycode::digit(5), keycode::digit(6), keycode::digit(7),
    keycode::digit(8), keycode::digit(9), keycode::digit(0), keycode::Star,     keycode::Pound,
};
constexpr int32_t kEnemySlots = 10;

// The unit depends on the user: watched_ holds 8.8 fixed-point positions, drawn_ whole pixels.
struct Remembered {
    int32_t x = 0, y = 0, type = 0;
};

class DumpLogs {
public:
    explicit DumpLogs(const std::string& path) : path_(path) {}

    // --watch-enemies: an enemy that moved more than 40 pixels in one frame.
    void watchEnemies(GameHooks& game, int32_t frame) {
        if (!game.enemiesExist()) return;
        // Fix: enemies placed anew since the last frame start over: they did not move to their new positions.
        const int32_t placements = game.enemyPlacements();
        // The counter is stored only on frames where enemies exist, so a change made in between is
        // still noticed on the next such frame.
        const bool placedAnew = placements != placements_;
        placements_ = placements;
        for (int32_t k = 0; k < kEnemySlots; ++k) {
            EnemyView e;
            if (!game.enemyAt(k, e)) continue;
            Remembered& r = watched_[k];
            if (!placedAnew && e.type != -1 && e.type == r.type) {
                // The difference is taken in 8.8 and then cut to pixels: from x 2560 to 13056 is
                // 10496, and 10496 >> 8 is 41, just enough to be logged.
                int32_t dx = (e.x - r.x) >> 8;
                int32_t dy = (e.y - r.y) >> 8;
                if (std::abs(dx) > 40 || std::abs(dy) > 40) {
                    append("frame %d enemy %d type %d state %d moved %d,%d px (now %d,%d) worldId %d\n", frame, k,
                           e.type, e.action, dx, dy, e.pixelX, e.pixelY, game.currentLevel());
                }
            }
            // Stored even when nothing was compared, so an enemy that was placed anew or changed
            // type is measured from here on the next frame.
            r = {e.x, e.y, e.type};
        }
    }

    // --sim-fps: a drawn position that jumped more than 12 pixels between frames.
    void drawnPositions(GameHooks& game, int32_t frame) {
        if (!game.engine().smoothFrames || !game.snapshotValid() || !game.enemiesExist()) return;
        for (int32_t i = 0; i < kEnemySlots; ++i) {
            SnapshotEnemy previous, current, drawn;
            if (!game.snapshotEnemy(i, previous, current, drawn)) continue;
            int32_t x = drawn.x >> 8;
            int32_t y = drawn.y >> 8;
            int32_t type = current.type;
            Remembered& r = drawn_[i];
            // drawnRemembered_ holds back the first pass, when drawn_ still has its initial zeros
            // and an enemy of type 0 would seem to have come from 0,0.
            if (type != -1 && type == r.type && drawnRemembered_) {
                int32_t dx = x - r.x;
                int32_t dy = y - r.y;
                if (std::abs(dx) > 12 || std::abs(dy) > 12) {
                    append(
                        "sim frame %d enemy %d type %d drawn-step %d,%d px (cur %d,%d prev %d,%d) alpha %d tick %d\n",
                        frame, i, type, dx, dy, current.x >> 8, current.y >> 8, previous.x >> 8, previous.y >> 8,
                        renderAlpha, tickedThisFrame ? 1 : 0);
                }
            }
            r = {x, y, type};
        }
        drawnRemembered_ = true;
    }

private:
    template <class... Args>
    void append(const char* pattern, Args... args) {
        // Opening and closing for each line keeps what was logged if the run crashes later. Append
        // mode also keeps the lines of earlier runs. When the file can't be opened the line is
        // dropped and the run goes on.
        std::FILE* f = openFile(path_, "ab");
        if (!f) return;
        std::fprintf(f, pattern, args...);
        std::fclose(f);
    }

    std::string path_;
    Remembered watched_[kEnemySlots];
    int32_t placements_ = 0;
    Remembered drawn_[kEnemySlots];
    bool drawnRemembered_ = false;
};

// Not owned: whoever sets it must keep it alive during the run or set null again.
DumpObserver* observer = nullptr;

}  // namespace

void setDumpObserver(DumpObserver* o) { observer = o; }

// A linear congruential step. Unsigned arithmetic wraps modulo 2^32, so a seed gives the same
// sequence everywhere: 1 is followed by 1015568748.
uint32_t fuzzStep(uint32_t seed) { return seed * 1664525u + 1013904223u; }

bool fuzzEvent(uint32_t& seed, int32_t frame, int32_t& key, bool& down) {
    // Stepped on quiet frames too, so what happens at a frame depends on the starting seed and the
    // frames before it.
    seed = fuzzStep(seed);
    // No events up to frame 500. After that the top byte decides: 6 is divisible by 3 and gives an
    // event, 7 does not, so about one frame in three has one.
    if (frame <= 500 || (seed >> 24) % 3 != 0) return false;
    seed = fuzzStep(seed);
    key = kFuzzKeys[(seed >> 16) % 20];
    // Drawn independently of the key, so a release may come for a key that is not down, or a
    // second press for one that is.
    down = (seed & 0x100) != 0;
    return true;
}

// "run.bmp" and "boot" give "run-boot.bmp".
std::string shotPath(const std::string& dumpPath, const std::string& name) {
    std::string stem = dumpPath;
    // The match is case-sensitive, and a path that is just ".bmp" keeps it, since the stem would
    // otherwise be empty.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".bmp") == 0) stem.resize(stem.size() - 4);
    return stem + "-" + name + ".bmp";
}

int runDump(GameHooks& game, Graphics& framebuffer, const LaunchOptions& given, const std::string& enemyLogPath) {
    // A copy, because the script's presses are added to it and its frame count may be raised to
    // reach the script's end.
    LaunchOptions options = given;
    PressScript script;
    if (!options.scriptPath.empty()) {
        script = readPressScript(options.scriptPath);
        if (!script.error.empty()) {
            std::fprintf(stderr, "press script: %s\n", script.error.c_str());
            return 1;
        }
        options.presses.insert(options.presses.end(), script.presses.begin(), script.presses.end());
        if (options.frameCount < script.endFrame) options.frameCount = script.endFrame;
    }
    // Moves through the script's shots in their order and never back, so they need to be sorted by
    // frame.
    size_t nextShot = 0;
    Engine& engine = game.engine();
    if (options.clockMillis >= 0 && !simulatedClockActive()) useSimulatedClock(options.clockMillis);
    bool clock = options.clockMillis >= 0;

    // Fix: only sensible widths are taken; a mistyped --width must not ask for gigabytes of framebuffer.
    if (options.dumpWidth != 240 && options.dumpWidth >= 1 && options.dumpWidth <= 8192)
        framebuffer.resize(options.dumpWidth);
    game.setScreenWidth(framebuffer.width);

    DumpLogs logs(enemyLogPath);
    uint32_t seed = options.fuzzSeed;
    for (int32_t j = 0; j < options.frameCount; ++j) {
        // Milliseconds since the start: at 60 simulated frames per second frame 3 is at 50,
        // without simFps at 150.
        double now = options.simFps > 0 ? 1000.0 / options.simFps * j : 50.0 * j;
        if (clock) setSimulatedElapsed(static_cast<int64_t>(now));

        if (observer) observer->beforeFrame(j, engine);
        for (const ScriptedPress& p : options.presses) {
            // A press at frame 10 with duration 3 goes down before frame 10 and up before frame
            // 13. With duration 0 both events come before the same frame, down first.
            if (p.frame == j) engine.keyEvent(p.keyCode, true);
            if (p.frame + p.duration == j) engine.keyEvent(p.keyCode, false);
        }
        // A run of 350 frames or fewer ends before this frame and never jumps.
        if (options.startLevel >= 0 && j == kDumpLevelJumpFrame) {
            std::string failure;
            if (!jumpToLevelReported(game, options.startLevel, options.startRoom, failure)) {
                std::fprintf(stderr, "%s\n", failure.c_str());
                return 1;
            }
        }
        if (seed != 0) {
            int32_t key = 0;
            bool down = false;
            if (fuzzEvent(seed, j, key, down)) engine.keyEvent(key, down);
        }

        if (options.simFps > 0) {
            engine.fixedRate = true;
            engine.logicHz = 25;
            // Asked anew each frame, because interpolation applies only while a room is being
            // played and the game can enter or leave one during the run.
            engine.smoothFrames = game.inLevel();
            engine.runFrame(now, framebuffer);
            logs.drawnPositions(game, j);
        } else {
            engine.runFrame(now, framebuffer);
            if (engine.quitRequested) {
                // Fix: a quit still fails the run when its file could not be written.
                return framebuffer.writeBmp(options.dumpPath) ? kDumpExitQuit : 1;
            }
            if (options.watchEnemies) logs.watchEnemies(game, j);
        }
        // A trace is a first frame and a count: 100 and 3 print after frames 100, 101 and 102.
        for (const auto& t : script.traces)
            if (j >= t.first && j < t.first + t.second) std::printf("frame %d: %s\n", j, game.traceLine().c_str());
        // A shot at time t is the frame made last: frame t - 1.
        for (; nextShot < script.shots.size() && script.shots[nextShot].frame <= j + 1; ++nextShot)
            if (!framebuffer.writeBmp(shotPath(options.dumpPath, script.shots[nextShot].name))) return 1;
        if (observer && !observer->afterFrame(j, framebuffer)) break;
    }
    return framebuffer.writeBmp(options.dumpPath) ? 0 : 1;
}

}  // namespace tn
