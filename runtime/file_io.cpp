/*
 * Loads whole files into memory and saves them by way of a temporary file, with each step's
 * failure folded into one result that decides between keeping and discarding the work.
 */
#include "runtime/file_io.h"

#include <new>

namespace tn {

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize, ReadFailure* failure) {
    out.clear();
    ReadFailure why = ReadFailure::None;
    if (std::FILE* f = openFile(path, "rb")) {
        // A failed seek yields -1, the same value ftell gives on error, so one test below catches
        // both.
        long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
        if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
            why = ReadFailure::Read;
        } else if (static_cast<unsigned long>(size) > maxSize) {
            why = ReadFailure::TooLarge;
        } else {
            try {
                out.resize(static_cast<size_t>(size));
                // An empty file skips fread and succeeds with out empty; only the return value
                // tells it from a failure.
                if (size != 0 && std::fread(out.data(), 1, out.size(), f) != out.size()) why = ReadFailure::Read;
            } catch (const std::bad_alloc&) {
                why = ReadFailure::Read;
            }
        }
        std::fclose(f);
    } else {
        why = ReadFailure::Open;
    }
    // Drops the partial bytes a short read leaves behind.
    if (why != ReadFailure::None) out.clear();
    if (failure) *failure = why;
    return why == ReadFailure::None;
}

std::string temporaryFileFor(const std::string& path) { return path + ".tmp"; }

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string tmp = temporaryFileFor(path);
    std::FILE* f = openFile(tmp, "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = (std::fflush(f) == 0) && ok;
    // Fix: flushed to the disk before the replace, so a power cut cannot leave the new name on unwritten bytes.
    ok = ok && flushToDisk(f);
    // fclose stands left of && so the handle is closed even after a failed write. It must precede
    // the replace and the removal, which Windows normally refuses for an open file.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = replaceFile(tmp, path);
    if (!ok) removeFile(tmp);
    if (ok) flushFolderOf(path);
    return ok;
}

}  // namespace tn
