#include "runtime/record_store.h"

#include <cstring>
#include <vector>

#include "runtime/file_io.h"
#include "runtime/folders.h"

namespace tn {

std::string recordFileName(const std::string& folder, int32_t id) { return folder + "/rec" + decimal(id) + ".bin"; }

Arr<int8_t> readRecord(int32_t id) {
    const std::string path = recordFileName(savesFolder(), id);
    // Deliberate: a temporary left by a save that was killed before it could
    // replace the record is removed; the record itself is whole either way.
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
    // Deliberate: the new bytes go to a temporary file that then replaces the
    // record in one step. Deleting first and writing after would lose the
    // record whenever the write fails (full disk, folder gone, no access).
    return writeFileAtomically(path, bytes.raw(), static_cast<size_t>(bytes.length));
}

}  // namespace tn
