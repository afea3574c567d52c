// The headless dump run: a fixed number of frames without a window, with
// scripted or random key presses, ending with the framebuffer as a BMP file.
// Optional logs of suspicious enemy movement go to enemy_jumps.log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/launch_options.h"

namespace tn {

class Graphics;
class GameHooks;
class Engine;

// Exit codes: 0 written, 1 not written, 42 the game asked to quit first.
inline constexpr int kDumpExitQuit = 42;

// One step of the generator of the random presses.
uint32_t fuzzStep(uint32_t seed);
// The fuzz event of frame j, if any: advances seed and returns true with the
// key and whether it goes down.
bool fuzzEvent(uint32_t& seed, int32_t frame, int32_t& key, bool& down);

// Watches a dump run frame by frame, for tools that drive the game by its
// state (the route finder); none is set in the programs.
class DumpObserver {
public:
    virtual ~DumpObserver() = default;
    // Before frame j's presses: may send key events of its own.
    virtual void beforeFrame(int32_t frame, Engine& engine) = 0;
    // After frame j, with the frame made; false ends the run there (its frame is written).
    virtual bool afterFrame(int32_t frame, Graphics& framebuffer) = 0;
};
void setDumpObserver(DumpObserver* observer);

// Uses the dump-run fields of the options (--dump, --frames, --width,
// --press, --script, --fuzz, --sim-fps, --watch-enemies, --level, --clock).
int runDump(GameHooks& game, Graphics& framebuffer, const LaunchOptions& options,
            const std::string& enemyLogPath = "enemy_jumps.log");

}  // namespace tn
