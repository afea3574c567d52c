// Fuzzes the central-directory walk and the unpacking of whole archives into
// a sink in memory (no disk, so campaigns run fast). Besides crashes it fails
// when the reader hands the sink a name that could leave the destination,
// writes more than its limit, or answers without the matching error text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/install/zip_reader.h"
#include "support/zip_memory_sink.h"

namespace {

bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find('/', start);
        if (stop == std::string::npos) stop = name.size();
        if (name.compare(start, stop - start, "..") == 0) return false;
        start = stop + 1;
    }
    return tn::isSafeEntryName(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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

    tn::test::MemorySink sink;
    bool ok = tn::extractArchiveBytes(buffer, sink, error);
    if (ok != error.empty()) std::abort();
    if (sink.total > tn::kMaxExtractedBytes) std::abort();
    for (const auto& w : sink.written)
        if (!staysInside(w.name)) std::abort();
    return 0;
}
