// tn_gen_data FOLDER: writes the demo data set (RP1, RP2, RP3 and demo.jar)
// into FOLDER, creating it when needed. The same program version always
// writes the same bytes.
#include <cstdio>
#include <exception>
#include <string>

#include "runtime/file_io.h"
#include "tools/gen_data/data_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tn_gen_data FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    try {
        tn::gen::DataSet ds = tn::gen::buildDataSet();
        tn::makeFolder(folder);
        for (int n = 1; n <= 3; ++n) {
            std::vector<uint8_t> pack = ds.buildPack(n);
            std::string path = folder + "/RP" + std::to_string(n);
            if (!tn::writeFileAtomically(path, pack.data(), pack.size())) {
                std::fprintf(stderr, "tn_gen_data: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        std::vector<uint8_t> jar = ds.buildJar();
        std::string path = folder + "/demo.jar";
        if (!tn::writeFileAtomically(path, jar.data(), jar.size())) {
            std::fprintf(stderr, "tn_gen_data: cannot write %s\n", path.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tn_gen_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
