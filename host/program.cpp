#include "host/program.h"

#include "audio/sound_test.h"
#include "host/crash_handler.h"
#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/dump_run.h"
#include "host/input_routing.h"
#include "host/message_box.h"
#include "host/windowed_run.h"
#include "runtime/exception_log.h"
#include "runtime/folders.h"
#include "runtime/game_clock.h"
#include "runtime/graphics.h"

namespace tn {

int runProgram(const std::vector<std::string>& args, const std::string& programPath, const GameFactory& createGame,
               const StartupEnvironment& env, const GameHooksFactory& createHooks) {
    LaunchOptions options = parseLaunchOptions(args);
    const std::string exeFolder = exeFolderOf(programPath);
    settleFolders(options, exeFolder, env);
    setDataFolder(options.dataFolder);
    setSavesFolder(options.savesFolder);
    installCrashHandler();
    if (options.soundTest) {
        showMessageBox("Tinhollow sound test", runSoundTest(options.dataFolder), MessageIcon::Information);
        return 0;
    }

    // A reproducible dump run: the game's clock starts at --clock before the
    // game exists (it seeds its random generator from it) and then follows
    // the simulated frame time.
    if (!options.dumpPath.empty() && options.clockMillis >= 0) useSimulatedClock(options.clockMillis);

    // Fix: a game that throws while it is made is reported and counts as one without data.
    std::unique_ptr<MIDlet> app;
    reportAndSurvive("start-up", [&] { app = createGame(); });
    Engine* game = app ? app->current : nullptr;
    if (game == nullptr || !game->dataLoaded) {
        showMessageBox("Tinhollow",
                       "Could not find the game data (files RP1, RP2, RP3 from the original jar).\n"
                       "Put them next to this exe, or run with --data <folder>.",
                       MessageIcon::Error);
        return 1;
    }

    std::unique_ptr<GameHooks> hooks = createHooks ? createHooks(*game) : nullptr;
    if (!hooks) hooks = std::make_unique<EngineOnlyHooks>(*game);
    // The dump run keeps the default settings and has no window: the options
    // menu changes nothing there. The windowed run reads display.cfg.
    DisplaySettings settings;
    DisplayControl display(settings);
    GameKeySink keys(*hooks);
    // Neither the game nor the process-wide router may keep pointers to
    // this run's objects once it is over.
    struct Detach {
        GameHooks& hooks;
        ~Detach() {
            inputRouter().setSink(nullptr);
            hooks.setDisplayOptions(nullptr);
        }
    } detach{*hooks};
    hooks->setDisplayOptions(&display);
    reportAndSurvive("startApp", [&app] { app->startApp(); });
    inputRouter().setSink(&keys);
    if (!options.dumpPath.empty()) {
        Graphics framebuffer;
        return runDump(*hooks, framebuffer, options);
    }
    return runWindowed(*hooks, display, options);
}

}  // namespace tn
