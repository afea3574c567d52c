#include "runtime/file_io.h"

namespace tn {

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize) {
    out.clear();
    std::FILE* f = openFile(path, "rb");
    if (!f) return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && static_cast<unsigned long>(size) <= maxSize && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = size == 0 || std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string tmp = path + ".tmp";
    std::FILE* f = openFile(tmp, "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = (std::fflush(f) == 0) && ok;
    // Deliberate: flushed to the disk before the replace, so that a power cut
    // cannot leave the new name on a file whose bytes never reached it.
    ok = ok && flushToDisk(f);
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = replaceFile(tmp, path);
    if (!ok) removeFile(tmp);
    if (ok) flushFolderOf(path);
    return ok;
}

}  // namespace tn
