// Writes the test packs RP1..RP3 into a folder (created when missing): a
// small data set the game loads completely.
#include <cstdio>
#include <string>

#include "runtime/file_io.h"
#include "support/game_packs.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_test_packs FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    tn::makeFolder(folder);
    if (!tn::test::standardPacks().write(folder)) {
        std::fprintf(stderr, "cannot write the packs into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
