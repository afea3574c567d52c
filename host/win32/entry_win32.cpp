// Windows entry of tinhollow_port: split the command line the standard way,
// hand the arguments on as UTF-8, and return the portable run's exit code.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "game/game_factory.h"
#include "host/program.h"
#include "host/win32/loop_platform_win32.h"
#include "runtime/file_io.h"
#include "runtime/win32/text_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
#if defined(TN_TEST_SWITCHES)
    // Test builds only; the shipped program reads no such variable.
    std::string keyLog;
    tn::getEnvironment("TN_KEY_LOG", keyLog);
    tn::setTestKeyLog(keyLog);
#endif
    std::vector<std::string> args;
    int count = 0;
    if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) args.push_back(tn::narrow(argv[i]));
        LocalFree(argv);
    }
    return tn::runProgram(args, tn::executablePath(), tn::createGame, tn::systemEnvironment(), tn::createGameHooks);
}
