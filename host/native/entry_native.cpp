// Linux entry of tinhollow_port, the headless build: the same program and
// options as on Windows. Message boxes are printed, there is no window and
// the audio device plays nothing, so only the dump run and the sound test
// do anything here.
#include <string>
#include <vector>

#include "game/game_factory.h"
#include "host/native/message_box_native.h"
#include "host/program.h"
#include "runtime/file_io.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    tn::printMessageBoxes(true);
    return tn::runProgram(args, tn::executablePath(), tn::createGame, tn::systemEnvironment(), tn::createGameHooks);
}
