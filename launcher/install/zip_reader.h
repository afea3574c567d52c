// The launcher's own small zip reader: the whole archive in memory, the
// central directory trusted, stored and deflated entries only. Every failure
// is false plus one line of English naming the file or entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn {

struct ZipEntry {
    std::string name;  // UTF-8 bytes as stored (may contain backslashes)
    uint16_t method = 0;
    uint16_t flags = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint32_t localHeaderOffset = 0;
};

struct ZipArchive {
    std::vector<uint8_t> bytes;
    std::vector<ZipEntry> entries;  // central-directory order
};

// Archives above this size are refused (exactly this size is accepted).
constexpr uint64_t kMaxArchiveBytes = 536870912;  // 512 MiB

// Largest uncompressed size a deflated entry may declare.
constexpr uint64_t kMaxEntryBytes = 536870912;  // 512 MiB

// The whole file into buffer.
bool readArchiveFile(const std::string& path, std::vector<uint8_t>& buffer, std::string& error);

// Finds the end record (the last one within the comment limit) and fills
// entries from the central directory.
bool readCentralDirectory(const std::vector<uint8_t>& buffer, std::vector<ZipEntry>& entries, std::string& error);

// readArchiveFile + readCentralDirectory; the updater looks at the names
// before it unpacks anything.
bool listArchiveEntries(const std::string& path, std::vector<ZipEntry>& entries, std::string& error);

// Offset of the entry's data, found through its local header.
bool locateEntryData(const std::vector<uint8_t>& buffer, const ZipEntry& entry, uint64_t& dataOffset,
                     std::string& error);

// False for names that could leave the destination folder or that Windows
// would not take as a plain file name (devices, trailing dots or spaces,
// colons, NUL bytes).
bool isSafeEntryName(const std::string& name);

// Why isSafeEntryName refuses the name, in a few words; empty when it is safe.
std::string unsafeNameReason(const std::string& name);

// The name as a case-insensitive file system compares it: slashes for
// backslashes, no empty or "." elements, ASCII letters lower-cased.
std::string foldedEntryName(const std::string& name);

// Where extraction puts the entries. Names are given with forward slashes
// and have passed isSafeEntryName; a false answer sets error and stops.
class ZipSink {
public:
    virtual ~ZipSink() = default;
    virtual bool start(std::string& error) = 0;
    virtual bool folder(const std::string& name, std::string& error) = 0;
    virtual bool file(const std::string& name, const uint8_t* data, uint64_t size, std::string& error) = 0;
};

// Total bytes one extraction may write.
constexpr uint64_t kMaxExtractedBytes = uint64_t{1} << 30;  // 1 GiB

// Unpacks every entry of the archive file below destination. error is
// cleared first; entries written before a failure stay on disk.
bool extractArchive(const std::string& path, const std::string& destination, std::string& error);

// The same for an archive already in memory.
bool extractArchiveBytes(const std::vector<uint8_t>& buffer, const std::string& destination, std::string& error);

// The same into any sink (the fuzz harness keeps everything in memory).
bool extractArchiveBytes(const std::vector<uint8_t>& buffer, ZipSink& sink, std::string& error);

// Raw DEFLATE (RFC 1951, no zlib header). capacity: in, the room at out; out,
// the bytes produced. True only for a complete stream whose final block ends
// within the input; never writes past the capacity.
bool inflateRaw(uint8_t* out, uint64_t& capacity, const uint8_t* in, uint64_t inLength);

}  // namespace tn
