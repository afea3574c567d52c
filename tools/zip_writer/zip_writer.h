// A small zip writer: the demo jar, release packages and test archives.
// Entries are stored or deflated (zlib, raw DEFLATE); tests may override any
// header field to build damaged archives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tn::tools {

struct ZipItem {
    std::string name;           // stored as given (UTF-8; may contain backslashes)
    std::vector<uint8_t> data;  // uncompressed bytes
    uint16_t method = 8;        // 0 stored, 8 deflate; any other value stores data as is
    uint16_t flags = 0;
    // Overrides for damaged archives: the values written into both headers.
    std::optional<uint32_t> compressedSize;
    std::optional<uint32_t> uncompressedSize;
    std::optional<uint32_t> localHeaderOffset;       // central directory only
    std::optional<std::vector<uint8_t>> rawPayload;  // replaces the (compressed) data
    std::optional<std::string> localName;            // the local header's name, when it differs
};

class ZipWriter {
public:
    void add(ZipItem item) { items_.push_back(std::move(item)); }
    void add(const std::string& name, const std::vector<uint8_t>& data, uint16_t method = 8);
    void add(const std::string& name, const std::string& text, uint16_t method = 8);
    void setComment(std::vector<uint8_t> comment) { comment_ = std::move(comment); }

    std::vector<uint8_t> build() const;
    bool write(const std::string& path) const;

private:
    std::vector<ZipItem> items_;
    std::vector<uint8_t> comment_;
};

// Raw DEFLATE (no zlib header) of bytes, best compression.
std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& data);

}  // namespace tn::tools
