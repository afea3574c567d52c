// Calls from the host into the game outside the frame step, under its rule:
// a JavaException is logged to exceptions.log and the program goes on, or,
// where going on makes no sense, ends with a message that says what failed.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

class GameHooks;

// --level's jump. False when the game threw; failure then names the level,
// the room and the exception, for the message the run ends with (exit code 1).
bool jumpToLevelReported(GameHooks& game, int32_t level, int32_t room, std::string& failure);

// The window was closed. A throw is logged; the program ends as it would have.
void programClosingReported(GameHooks& game);

}  // namespace tn
