#include "host/game_calls.h"

#include "host/game_hooks.h"
#include "runtime/exception_log.h"

namespace tn {

bool jumpToLevelReported(GameHooks& game, int32_t level, int32_t room, std::string& failure) {
    // Fix: a throw here went past every handler and ended the process with nothing logged.
    try {
        game.jumpToLevel(level, room);
        return true;
    } catch (const JavaException& e) {
        reportJavaException("level jump", e);
        failure = "Could not start level " + std::to_string(level) + ", room " + std::to_string(room) + ": " +
                  (e.name ? e.name : "exception") + " (see exceptions.log).";
        return false;
    }
}

void programClosingReported(GameHooks& game) {
    reportAndSurvive("close", [&game] { game.programClosing(); });
}

}  // namespace tn
