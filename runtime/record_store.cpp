#include "runtime/record_store.h"

#include <cstring>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/folders.h"

namespace tn {

std::string recordFileName(const std::string& folder, int32_t id) { return folder + "/rec" + decimal(id) + ".bin"; }

Arr<int8_t> readRecord(int32_t id) {
    const std::string path = recordFileName(savesFolder(), id);
    // Fix: a temporary left by a killed save is removed; the record itself is whole either way.
    removeFile(temporaryFileFor(path));
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes, 0x7FFFFFFF)) return Arr<int8_t>();
    Arr<int8_t> out(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(out.raw(), bytes.data(), bytes.size());
    return out;
}

bool writeRecord(int32_t id, const Arr<int8_t>& bytes) {
    const std::string path = recordFileName(savesFolder(), id);
    if (bytes.isNull()) {
        removeFile(path);
        return true;
    }
    // Fix: a temporary file replaces the record in one step; deleting first lost the record when the write failed.
    return writeFileAtomically(path, bytes.raw(), static_cast<size_t>(bytes.length));
}

}  // namespace tn
