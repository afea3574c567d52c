// Writes three small resource packs RP1..RP3 into a folder (created when
// missing), enough for the program to start on.
#include <cstdio>
#include <string>

#include "runtime/file_io.h"
#include "tools/pack_writer/pack_writer.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_test_packs FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    tn::makeFolder(folder);
    for (int n = 1; n <= 3; ++n) {
        tn::tools::PackWriter pack;
        pack.add({1, 2, 3}, 0);
        pack.add({4}, 1);
        if (!pack.write(folder + "/RP" + std::to_string(n))) {
            std::fprintf(stderr, "cannot write %s/RP%d\n", folder.c_str(), n);
            return 1;
        }
    }
    return 0;
}
