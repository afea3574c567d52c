// The game program from its command line to its exit code, the same on every
// platform; the Windows entry point only converts the arguments to UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/game_hooks.h"
#include "host/startup_folders.h"
#include "runtime/engine.h"
#include "runtime/midlet.h"

namespace tn {

// Makes the game's MIDlet, which creates the game (its current Engine) and owns it.
using GameFactory = std::function<std::unique_ptr<MIDlet>()>;
// The host's view of the game the factory made; without one the game is
// driven as a bare Engine.
using GameHooksFactory = std::function<std::unique_ptr<GameHooks>(Engine& game)>;

// args as split by the platform, the program path first. Exit codes: 0 after
// a normal run, 1 without game data, when the dump file cannot be written or
// when --level's jump failed, 42 when the game quit during a dump run.
int runProgram(const std::vector<std::string>& args, const std::string& programPath, const GameFactory& createGame,
               const StartupEnvironment& env, const GameHooksFactory& createHooks = {});

}  // namespace tn
