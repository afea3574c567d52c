/*
 * Builds a zip archive in memory and can write it to disk. Added items queue up in order, and
 * nothing is compressed or checksummed until build() runs. For each item, build() appends a local
 * header and payload to the output and a matching directory record to a second buffer, which goes
 * in behind the last payload, followed by the end record. Since build() leaves the queue
 * unchanged, it can be called again, and write() calls it afresh each time.
 */
#include "tools/zip_writer/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

#include "runtime/file_io.h"

namespace tn::tools {

namespace {

// Low byte first, whatever the host's byte order; bits above the low 16 are dropped.
void le16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
}

void le32(std::vector<uint8_t>& o, uint32_t v) {
    for (int s = 0; s < 32; s += 8) o.push_back(static_cast<uint8_t>(v >> s));
}

}  // namespace

// The negative window size (-15) makes zlib leave out its own header and checksum, since a zip
// entry holds bare DEFLATE data.
std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& data) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives the worst-case size, so one Z_FINISH call can take all the input without
    // a loop to grow the buffer.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())) + 16);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

void ZipWriter::add(const std::string& name, const std::vector<uint8_t>& data, uint16_t method) {
    ZipItem item;
    item.name = name;
    item.data = data;
    item.method = method;
    items_.push_back(std::move(item));
}

void ZipWriter::add(const std::string& name, const std::string& text, uint16_t method) {
    add(name, std::vector<uint8_t>(text.begin(), text.end()), method);
}

std::vector<uint8_t> ZipWriter::build() const {
    std::vector<uint8_t> out, central;
    for (const ZipItem& it : items_) {
        // A raw payload replaces only the bytes written: the checksum and default uncompressed
        // size below still come from data, while the default compressed size follows the payload.
        std::vector<uint8_t> payload =
            it.rawPayload ? *it.rawPayload : (it.method == 8 ? deflateRaw(it.data) : it.data);
        uint32_t crc = static_cast<uint32_t>(crc32(0L, it.data.data(), static_cast<uInt>(it.data.size())));
        uint32_t csize = it.compressedSize.value_or(static_cast<uint32_t>(payload.size()));
        uint32_t usize = it.uncompressedSize.value_or(static_cast<uint32_t>(it.data.size()));
        // Taken before the local header is appended, because the directory must point at its first
        // byte. A first item named "a" with 3 stored bytes takes 30 + 1 + 3 bytes, so the second
        // gets offset 34.
        uint32_t offset = static_cast<uint32_t>(out.size());

        le32(out, 0x04034b50);
        le16(out, 20);
        le16(out, it.flags);
        le16(out, it.method);
        le16(out, 0);
        le16(out, 0x21);  // 1980-01-01: fixed, so archives are reproducible
        le32(out, crc);
        le32(out, csize);
        le32(out, usize);
        const std::string& localName = it.localName ? *it.localName : it.name;
        le16(out, static_cast<uint32_t>(localName.size()));
        le16(out, 0);
        out.insert(out.end(), localName.begin(), localName.end());
        out.insert(out.end(), payload.begin(), payload.end());

        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        le16(central, it.flags);
        le16(central, it.method);
        le16(central, 0);
        le16(central, 0x21);
        le32(central, crc);
        le32(central, csize);
        le32(central, usize);
        le16(central, static_cast<uint32_t>(it.name.size()));
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le32(central, 0);
        le32(central, it.localHeaderOffset.value_or(offset));
        central.insert(central.end(), it.name.begin(), it.name.end());
    }
    // Must be read before the directory is appended, while the output size is still the
    // directory's start.
    uint32_t cdOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    le32(out, 0x06054b50);
    le16(out, 0);
    le16(out, 0);
    le16(out, static_cast<uint32_t>(items_.size()));
    le16(out, static_cast<uint32_t>(items_.size()));
    le32(out, static_cast<uint32_t>(central.size()));
    le32(out, cdOffset);
    le16(out, static_cast<uint32_t>(comment_.size()));
    out.insert(out.end(), comment_.begin(), comment_.end());
    return out;
}

bool ZipWriter::write(const std::string& path) const {
    std::vector<uint8_t> b = build();
    return writeFileAtomically(path, b.data(), b.size());
}

}  // namespace tn::tools
