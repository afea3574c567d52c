#include "runtime/record_store.h"

#include <cstdio>

#include "runtime/file_io.h"
#include "runtime/folders.h"

namespace tn {

std::string recordFileName(const std::string& folder, int32_t id) { return folder + "/rec" + decimal(id) + ".bin"; }

Arr<int8_t> readRecord(int32_t id) {
    std::FILE* f = openFile(recordFileName(savesFolder(), id), "rb");
    if (!f) return Arr<int8_t>();
    Arr<int8_t> out;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size >= 0 && size <= 0x7FFFFFFF && std::fseek(f, 0, SEEK_SET) == 0) {
        Arr<int8_t> bytes(static_cast<int32_t>(size));
        if (size == 0 || std::fread(bytes.raw(), 1, static_cast<size_t>(size), f) == static_cast<size_t>(size))
            out = bytes;
    }
    std::fclose(f);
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
