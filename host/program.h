// The game program from its command line to its exit code, the same on every
// platform; the Windows entry point only converts the arguments to UTF-8.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/startup_folders.h"
#include "runtime/engine.h"

namespace tn {

using GameFactory = std::function<std::unique_ptr<Engine>(MIDlet* midlet)>;

// args as split by the platform, the program path first. Exit codes: 0 after
// a normal run, 1 without game data or when the dump file cannot be written.
int runProgram(const std::vector<std::string>& args, const std::string& programPath, const GameFactory& createGame,
               const StartupEnvironment& env);

}  // namespace tn
