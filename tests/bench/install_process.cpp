// The launcher's jar install as a program of its own, so that it can be timed
// as a whole process beside unzip on the same jar (scripts/bench.sh).
//   install_process JAR FOLDER
#include <cstdio>
#include <string>

#include "launcher/install/game_files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: install_process JAR FOLDER\n");
        return 2;
    }
    std::string error;
    if (!tn::installGameFiles(argv[1], argv[2], error)) {
        std::fprintf(stderr, "install_process: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
