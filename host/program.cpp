#include "host/program.h"

#include "host/dump_run.h"
#include "host/message_box.h"
#include "runtime/folders.h"

namespace tn {

int runProgram(const std::vector<std::string>& args, const std::string& programPath, const GameFactory& createGame,
               const StartupEnvironment& env) {
    LaunchOptions options = parseLaunchOptions(args);
    const std::string exeFolder = exeFolderOf(programPath);
    settleFolders(options, exeFolder, env);
    setDataFolder(options.dataFolder);
    setSavesFolder(options.savesFolder);
    // The crash handler is installed here, and --sound-test runs here instead of the game.

    std::unique_ptr<Engine> game = createGame(nullptr);  // the owning MIDlet comes with the lifecycle
    if (!game || !game->dataLoaded) {
        showMessageBox("Tinhollow",
                       "Could not find the game data (files RP1, RP2, RP3 from the original jar).\n"
                       "Put them next to this exe, or run with --data <folder>.",
                       MessageIcon::Error);
        return 1;
    }

    // startApp and the input callbacks come here, before either run.
    if (!options.dumpPath.empty()) return runDump(*game, options);
    // The windowed run (display.cfg, the window, the main loop) follows here.
    return 0;
}

}  // namespace tn
