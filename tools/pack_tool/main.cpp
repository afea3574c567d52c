// tn_pack: lists, extracts and rebuilds the game's resource packs.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pack_tool/pack_tool.h"

// Skips the program name, sends result lines to stdout and the error to stderr, and passes the
// tool's return code on as the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> out;
    std::string error;
    int rc = tn::tools::runPackTool(args, out, error);
    for (const std::string& line : out) std::printf("%s\n", line.c_str());
    if (rc != 0) std::fprintf(stderr, "tn_pack: %s\n", error.c_str());
    return rc;
}
