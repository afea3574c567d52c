// Fuzzes the central-directory walk and the unpacking of whole archives into
// a scratch folder. Besides crashes it fails when anything appears outside
// the destination folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/install/zip_reader.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root, dest;
    Scratch() {
        root = fs::temp_directory_path() / ("tn-zip-fuzz-" + std::to_string(::getpid()));
        dest = root / "a" / "b" / "dest";
        fs::remove_all(root);
        fs::create_directories(dest);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

bool inside(const fs::path& p, const fs::path& folder) {
    auto rel = p.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    std::vector<uint8_t> buffer(data, data + size);

    std::vector<tn::ZipEntry> entries;
    std::string error;
    if (tn::readCentralDirectory(buffer, entries, error)) {
        for (const tn::ZipEntry& e : entries) {
            uint64_t offset = 0;
            if (tn::locateEntryData(buffer, e, offset, error) && offset > buffer.size()) std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }

    std::error_code ec;
    fs::remove_all(scratch.dest, ec);
    bool ok = tn::extractArchiveBytes(buffer, scratch.dest.string(), error);
    if (!ok && error.empty()) std::abort();
    if (ok && !error.empty()) std::abort();

    for (auto it = fs::recursive_directory_iterator(scratch.root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (p == scratch.root / "a" || p == scratch.root / "a" / "b" || p == scratch.dest) continue;
        if (!inside(p, scratch.dest)) {
            std::fprintf(stderr, "written outside the destination: %s\n", p.c_str());
            std::abort();
        }
        if (it->is_symlink()) std::abort();  // the reader never makes links
    }
    return 0;
}
