/*
 * Unpacks a zip archive held in memory into a ZipSink. Extraction reads the central directory into
 * ZipEntry records, starts the sink, checks that the entries' byte ranges don't overlap, then
 * takes the entries one by one in directory order, stopping at the first failure. For each entry
 * the name is checked first, then the local header leads to the data, and the bytes go to the sink
 * as stored or after inflateRaw. FolderSink is the sink that writes below a folder on disk.
 * Offsets and sizes from the archive are 32-bit fields widened to 64 bits, so the sums in the
 * bounds checks cannot wrap.
 */
#include "launcher/install/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>

#include "launcher/install/utf8_path.h"
#include "runtime/file_io.h"

namespace fs = std::filesystem;

namespace tn {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
// The end record without its trailing comment. The comment's length is a 16-bit field, which gives
// the 65535 below and limits how far back the record can start.
constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kMaxCommentSize = 65535;
constexpr uint64_t kCentralFixedSize = 46;
constexpr uint64_t kLocalFixedSize = 30;

// DEFLATE's densest form codes a 258-byte match in two bits, so no stream can
// produce more than 1032 bytes per input byte.
constexpr uint64_t kMaxInflateRatio = 1032;

// Neither this nor le32 checks bounds: the caller must already know that the bytes read lie inside
// the buffer.
uint16_t le16(const std::vector<uint8_t>& b, uint64_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// The bytes 50 4B 03 04 give 0x04034b50, the local header signature. Each byte is widened to
// uint32_t before its shift, because a byte of 0x80 or more shifted by 24 would not fit a signed
// int.
uint32_t le32(const std::vector<uint8_t>& b, uint64_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

std::string slashed(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::string entryMessage(const ZipEntry& e, const char* what) { return "entry '" + e.name + "' " + what; }

// Success is judged by the error code and not by the return value: create_directories also returns
// false when the folder already exists, which is fine here.
bool createFolders(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "could not create " + utf8Text(folder) + ": " + ec.message();
        return false;
    }
    return true;
}

bool writeEntryFile(const std::string& target, const uint8_t* data, uint64_t size, std::string& error) {
    std::FILE* f = openFile(target, "wb");
    if (!f) {
        error = "could not write " + target;
        return false;
    }
    // An empty entry may come with a null data pointer, so fwrite is skipped for size 0 and the
    // file is just created.
    bool ok = size == 0 || std::fwrite(data, 1, static_cast<size_t>(size), f) == size;
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may reach the disk only at that point and fail there.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "could not finish writing " + target;
    return ok;
}

// The entries below a folder of the file system.
class FolderSink : public ZipSink {
public:
    // Keeps just the text. The conversion to a path can throw, so it waits for start(), which can
    // report the failure; start() must therefore run before folder() or file().
    explicit FolderSink(const std::string& destination) : destination_(destination) {}
    bool start(std::string& error) override {
        try {
            root_ = fsPath(destination_);
        } catch (const std::exception&) {
            error = "could not create " + destination_;
            return false;
        }
        return createFolders(root_, error);
    }
    bool folder(const std::string& name, std::string& error) override {
        fs::path path;
        return target(name, path, error) && createFolders(path, error);
    }
    bool file(const std::string& name, const uint8_t* data, uint64_t size, std::string& error) override {
        fs::path path;
        // An archive need not list its folders, so a file's parent folders are created here:
        // "a/b/c.txt" makes a and a/b first.
        return target(name, path, error) && createFolders(path.parent_path(), error) &&
               writeEntryFile(utf8Text(path), data, size, error);
    }

private:
    bool target(const std::string& name, fs::path& path, std::string& error) const {
        try {
            // Appending an absolute path with / would replace root_ altogether. The name must
            // therefore be relative, which extractEntry ensures by refusing names with a leading
            // slash or a colon before it calls the sink.
            path = (root_ / fsPath(name)).make_preferred();
            return true;
        } catch (const std::exception&) {
            // A name that is not UTF-8 cannot become a path on Windows.
            error = "could not write " + utf8Text(root_) + "/" + name;
            return false;
        }
    }
    std::string destination_;
    fs::path root_;
};

std::string unsafeName(const ZipEntry& e, const std::string& why) {
    return "the archive contains an unsafe path: '" + e.name + "' (" + why + ")";
}

// The bounds test comes first and guards the le32 read. Widening the offset keeps a value near 4
// GiB from wrapping round to a small one.
bool hasLocalHeader(const std::vector<uint8_t>& buffer, const ZipEntry& e) {
    return uint64_t{e.localHeaderOffset} + kLocalFixedSize <= buffer.size() &&
           le32(buffer, e.localHeaderOffset) == kLocalSignature;
}

// Fix: overlapping entries (many records on one header, a zip bomb) are refused before anything is written.
bool entriesAreDisjoint(const std::vector<uint8_t>& buffer, const std::vector<ZipEntry>& entries, std::string& error) {
    // The bytes an entry occupies, from its local header up to but not including to. entry points
    // into the caller's vector, which must not change while the ranges are in use.
    struct Range {
        uint64_t from, to;
        const ZipEntry* entry;
    };
    std::vector<Range> ranges;
    ranges.reserve(entries.size());
    for (const ZipEntry& e : entries) {
        if (!hasLocalHeader(buffer, e)) continue;
        const uint64_t header = e.localHeaderOffset;
        // With a header at 0, a 5-byte name, no extra field and 10 compressed bytes, the range is
        // 0 to 45. A next entry at 45 is accepted, one at 44 is refused.
        const uint64_t data = header + kLocalFixedSize + le16(buffer, header + 26) + le16(buffer, header + 28);
        if (data + e.compressedSize > buffer.size()) continue;  // reported when the entry is reached
        ranges.push_back({header, data + e.compressedSize, &e});
    }
    // Once sorted by start, comparing neighbours is enough: if each range begins at or after the
    // end of the one before, no two can overlap. Two records sharing one header always collide, as
    // a range is at least 30 bytes long. The stable sort keeps such records in directory order for
    // the message.
    std::stable_sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.from < b.from; });
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].from < ranges[i - 1].to) {
            error = entryMessage(*ranges[i].entry, "overlaps entry '") + ranges[i - 1].entry->name + "'";
            return false;
        }
    }
    return true;
}

// Fix: the local header must name the entry as the directory does, so other readers see the names we checked.
bool localNameMatches(const std::vector<uint8_t>& buffer, const ZipEntry& e) {
    if (!hasLocalHeader(buffer, e)) return true;  // reported by locateEntryData
    const uint64_t at = uint64_t{e.localHeaderOffset} + kLocalFixedSize;
    const uint64_t length = le16(buffer, e.localHeaderOffset + 26);
    // Fix: compared as bytes; signed char against uint8_t failed for every name byte from 0x80 up (UTF-8).
    return length == e.name.size() && at + length <= buffer.size() &&
           (length == 0 || std::memcmp(e.name.data(), buffer.data() + at, static_cast<size_t>(length)) == 0);
}

// What one extraction carries from entry to entry. buffer and sink are borrowed and must outlive
// it; written is the running total checked against kMaxExtractedBytes.
struct Extraction {
    const std::vector<uint8_t>& buffer;
    ZipSink& sink;
    uint64_t written = 0;
};

bool extractEntry(Extraction& x, const ZipEntry& e, std::string& error) {
    const std::vector<uint8_t>& buffer = x.buffer;
    std::string name = slashed(e.name);
    // The check gets the stored name but turns backslashes into slashes itself, so its verdict
    // also holds for the slashed name handed to the sink. The local header is compared with the
    // stored spelling, byte for byte.
    const std::string why = unsafeNameReason(e.name);
    if (!why.empty() || !localNameMatches(buffer, e)) {
        error = unsafeName(e, why.empty() ? "its local header names it differently" : why);
        return false;
    }
    if (e.flags & 1) {
        error = entryMessage(e, "is encrypted");
        return false;
    }
    // back() is valid because an empty name was refused above. A folder entry ends here: it has no
    // data to locate and adds nothing to the total.
    if (name.back() == '/') return x.sink.folder(name, error);
    // A later entry of the same name, or one differing only in letter case on
    // a case-insensitive file system, overwrites the earlier file: obfuscated
    // jars hold a.class beside A.class.

    uint64_t offset = 0;
    if (!locateEntryData(buffer, e, offset, error)) return false;

    // Compares with what is left instead of adding first. written grows only by sizes that fit, so
    // it stays at or below the limit and the subtraction cannot wrap. With 900 MiB written, 124
    // MiB remain and a 200 MiB entry is refused.
    auto withinTotal = [&](uint64_t size) {
        // Fix: one archive never writes more than kMaxExtractedBytes in all.
        if (size > kMaxExtractedBytes - x.written) {
            error = "the archive is too large to install";
            return false;
        }
        x.written += size;
        return true;
    };
    if (e.method == 0) {
        // locateEntryData checked that compressedSize bytes lie in the buffer, but the sink is
        // given uncompressedSize. The two must be equal or the sink could read past the end.
        if (e.compressedSize != e.uncompressedSize) {
            error = entryMessage(e, "is stored but its sizes disagree");
            return false;
        }
        if (!withinTotal(e.uncompressedSize)) return false;
        return x.sink.file(name, buffer.data() + offset, e.uncompressedSize, error);
    }
    if (e.method != 8) {
        error = entryMessage(e, "uses compression method ") + std::to_string(e.method) +
                ", which this reader does not implement";
        return false;
    }
    // This is the directory's claim, not yet a fact: it sizes the output buffer, and the stream
    // must then produce exactly this many bytes. Ten compressed bytes can justify at most 10320.
    uint64_t wanted = e.uncompressedSize;
    // Fix: a size no stream of this length could produce, or past the limit, fails before anything is allocated.
    if (wanted > kMaxEntryBytes || wanted > uint64_t{e.compressedSize} * kMaxInflateRatio) {
        error = entryMessage(e, "did not decompress cleanly");
        return false;
    }
    if (!withinTotal(wanted)) return false;
    std::vector<uint8_t> out;
    // A declared size of 0 skips the decompression and gives the sink an empty file.
    if (wanted > 0) {
        try {
            out.assign(static_cast<size_t>(wanted), 0);
        } catch (const std::bad_alloc&) {
            error = entryMessage(e, "did not decompress cleanly");
            return false;
        }
        // Goes in as the room in out and comes back as the bytes produced. A stream that ends
        // early succeeds in inflateRaw, so the count has to be compared as well.
        uint64_t produced = wanted;
        if (!inflateRaw(out.data(), produced, buffer.data() + offset, e.compressedSize) || produced != wanted) {
            error = entryMessage(e, "did not decompress cleanly");
            return false;
        }
    }
    return x.sink.file(name, out.data(), out.size(), error);
}

}  // namespace

bool readArchiveFile(const std::string& path, std::vector<uint8_t>& buffer, std::string& error) {
    ReadFailure failure = ReadFailure::None;
    // A successful read of zero bytes also falls through to the switch, with failure still None;
    // that is how the empty file gets its own message.
    if (readWholeFile(path, buffer, kMaxArchiveBytes, &failure) && !buffer.empty()) return true;
    switch (failure) {
        case ReadFailure::Open:
            error = "could not open " + path;
            break;
        case ReadFailure::TooLarge:
            error = path + " is implausibly large for this reader";
            break;
        case ReadFailure::Read:
            error = "could not read " + path;
            break;
        case ReadFailure::None:
            error = path + " is empty";
            break;
    }
    return false;
}

// entries is cleared only once the end record has been found and its directory range fits. A
// failure before that leaves the old contents, a later one leaves the records read so far, so
// callers should use entries only after true.
bool readCentralDirectory(const std::vector<uint8_t>& buffer, std::vector<ZipEntry>& entries, std::string& error) {
    const uint64_t size = buffer.size();
    const char* noEnd = "not a zip archive (no end-of-central-directory record)";
    if (size < kEndRecordSize) {
        error = noEnd;
        return false;
    }
    const uint64_t last = size - kEndRecordSize;
    // The earliest place the end record can start. A 100000-byte file has last = 99978 and first =
    // 34443; for a small file the search goes back to 0.
    const uint64_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    uint64_t end = 0;
    bool found = false;
    // Runs backwards from last to first, both included. The comparison sees the value before the
    // decrement, so the unsigned counter can reach 0 in the body and the loop still ends.
    for (uint64_t at = last + 1; at-- > first;) {
        if (le32(buffer, at) == kEndSignature) {
            end = at;
            found = true;
            break;
        }
    }
    if (!found) {
        error = noEnd;
        return false;
    }
    const uint64_t count = le16(buffer, end + 10);
    const uint64_t directorySize = le32(buffer, end + 12);
    const uint64_t directoryOffset = le32(buffer, end + 16);
    if (directoryOffset > size || directoryOffset + directorySize > size) {
        error = "the zip's central directory is outside the file";
        return false;
    }
    entries.clear();
    // count comes from a 16-bit field, so a false count reserves at most 65535 records.
    entries.reserve(static_cast<size_t>(count));
    uint64_t at = directoryOffset;
    for (uint64_t i = 0; i < count; ++i) {
        // Checked anew for each record, because the step at the end of the loop adds extra and
        // comment lengths that were not compared with the file size.
        if (at + kCentralFixedSize > size || le32(buffer, at) != kCentralSignature) {
            error = "the zip's central directory is malformed";
            return false;
        }
        const uint64_t nameLength = le16(buffer, at + 28);
        const uint64_t extraLength = le16(buffer, at + 30);
        const uint64_t commentLength = le16(buffer, at + 32);
        if (at + kCentralFixedSize + nameLength > size) {
            error = "the zip's central directory is truncated";
            return false;
        }
        ZipEntry e;
        e.flags = le16(buffer, at + 8);
        e.method = le16(buffer, at + 10);
        e.compressedSize = le32(buffer, at + 20);
        e.uncompressedSize = le32(buffer, at + 24);
        e.localHeaderOffset = le32(buffer, at + 42);
        const auto* name = reinterpret_cast<const char*>(buffer.data() + at + kCentralFixedSize);
        e.name.assign(name, static_cast<size_t>(nameLength));
        entries.push_back(std::move(e));
        at += kCentralFixedSize + nameLength + extraLength + commentLength;
    }
    return true;
}

bool listArchiveEntries(const std::string& path, std::vector<ZipEntry>& entries, std::string& error) {
    // Cleared here because readCentralDirectory may fail before its own clear, and a caller's
    // earlier list would then survive.
    entries.clear();
    std::vector<uint8_t> buffer;
    return readArchiveFile(path, buffer, error) && readCentralDirectory(buffer, entries, error);
}

bool locateEntryData(const std::vector<uint8_t>& buffer, const ZipEntry& entry, uint64_t& dataOffset,
                     std::string& error) {
    const uint64_t size = buffer.size();
    const uint64_t header = entry.localHeaderOffset;
    if (header + kLocalFixedSize > size || le32(buffer, header) != kLocalSignature) {
        error = entryMessage(entry, "has no local header");
        return false;
    }
    // The name and extra lengths come from the local header, not the directory: the extra field
    // may differ in length between the two, and the data begins after the local one.
    dataOffset = header + kLocalFixedSize + le16(buffer, header + 26) + le16(buffer, header + 28);
    if (dataOffset + entry.compressedSize > size) {
        error = entryMessage(entry, "runs past the end of the file");
        return false;
    }
    return true;
}

bool extractArchiveBytes(const std::vector<uint8_t>& buffer, ZipSink& sink, std::string& error) {
    error.clear();
    std::vector<ZipEntry> entries;
    if (!readCentralDirectory(buffer, entries, error)) return false;
    // The directory was read before start(), so bytes that are no zip leave the destination
    // uncreated. An overlap is found after start(), when the folder may exist but no entry has
    // been handed over.
    if (!sink.start(error) || !entriesAreDisjoint(buffer, entries, error)) return false;
    Extraction x{buffer, sink, 0};
    for (const ZipEntry& e : entries)
        if (!extractEntry(x, e, error)) return false;
    return true;
}

bool extractArchiveBytes(const std::vector<uint8_t>& buffer, const std::string& destination, std::string& error) {
    FolderSink sink(destination);
    return extractArchiveBytes(buffer, sink, error);
}

bool extractArchive(const std::string& path, const std::string& destination, std::string& error) {
    error.clear();
    std::vector<uint8_t> buffer;
    if (!readArchiveFile(path, buffer, error)) return false;
    return extractArchiveBytes(buffer, destination, error);
}

bool inflateRaw(uint8_t* out, uint64_t& capacity, const uint8_t* in, uint64_t inLength) {
    const uint64_t room = capacity;
    // Zeroed before anything can fail, so that the count is right on every return, including a
    // failed inflateInit2.
    capacity = 0;
    constexpr uint64_t kMaxChunk = std::numeric_limits<uInt>::max();
    z_stream z{};
    // Negative window bits tell zlib to expect raw DEFLATE, without the zlib header and checksum;
    // zip entries are stored that way.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    uint64_t inLeft = inLength, outLeft = room;
    z.next_in = const_cast<Bytef*>(in);
    z.next_out = out;
    int rc = Z_OK;
    // zlib moves next_in and next_out itself, so a new slice only refills the avail counts.
    // Truncated input, or output that no longer fits, ends in Z_BUF_ERROR and leaves the loop.
    // When the output is exactly full, one more call can still read the end-of-block code and
    // reach Z_STREAM_END.
    while (rc == Z_OK) {
        // zlib counts in 32 bits: feed it in slices.
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = static_cast<uInt>(inLeft < kMaxChunk ? inLeft : kMaxChunk);
            inLeft -= z.avail_in;
        }
        if (z.avail_out == 0 && outLeft > 0) {
            z.avail_out = static_cast<uInt>(outLeft < kMaxChunk ? outLeft : kMaxChunk);
            outLeft -= z.avail_out;
        }
        uInt before = z.avail_out;
        rc = inflate(&z, Z_NO_FLUSH);  // Z_BUF_ERROR once no progress is possible
        // Added up per call in 64 bits, since zlib's own total_out is an unsigned long, which has
        // 32 bits on Windows.
        capacity += before - z.avail_out;
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace tn
