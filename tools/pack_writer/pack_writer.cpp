/*
 * Turns values, strings and whole packs into big-endian bytes. ByteWriter appends to one growing
 * buffer and returns itself so calls chain; textTable and PackWriter::build both assemble their
 * output through it and finish with take(), which moves the buffer out. Text passes through
 * modifiedUtf8 before its length is written, so the prefix counts encoded bytes, not characters.
 * PackWriter keeps entries in memory until build() lays them out, and write() hands that result to
 * writeFileAtomically.
 */
#include "tools/pack_writer/pack_writer.h"

#include <stdexcept>

#include "runtime/file_io.h"

namespace tn::tools {

ByteWriter& ByteWriter::u8(uint32_t v) {
    data_.push_back(static_cast<uint8_t>(v));
    return *this;
}

ByteWriter& ByteWriter::u16(uint32_t v) {
    data_.push_back(static_cast<uint8_t>(v >> 8));
    data_.push_back(static_cast<uint8_t>(v));
    return *this;
}

ByteWriter& ByteWriter::u32(uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) data_.push_back(static_cast<uint8_t>(v >> s));
    return *this;
}

ByteWriter& ByteWriter::bytes(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    data_.insert(data_.end(), p, p + n);
    return *this;
}

ByteWriter& ByteWriter::utf(const std::string& utf8) {
    std::vector<uint8_t> m = modifiedUtf8(utf8);
    u16(static_cast<uint32_t>(m.size()));
    return bytes(m);
}

namespace {

// Encodes one 16-bit unit in one to three bytes. Zero fails the first test on purpose and takes
// the two-byte branch, so the output never contains a zero byte.
void putUnit(std::vector<uint8_t>& out, uint32_t u) {
    if (u != 0 && u < 0x80) {
        out.push_back(static_cast<uint8_t>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<uint8_t>(0xC0 | (u >> 6)));
        out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<uint8_t>(0xE0 | (u >> 12)));
        out.push_back(static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (u & 0x3F)));
    }
}

}  // namespace

std::vector<uint8_t> modifiedUtf8(const std::string& s) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < s.size();) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c, n = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F, n = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F, n = 3;
        } else {
            cp = c & 0x07, n = 4;
        }
        if (i + n > s.size()) throw std::invalid_argument("modifiedUtf8: text is not UTF-8");
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        i += n;
        // Splits a code point above the 16-bit range into a surrogate pair. U+1F600 leaves 0xF600,
        // giving D83D and DE00, so four input bytes become six.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            putUnit(out, 0xD800 + (cp >> 10));
            putUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            putUnit(out, cp);
        }
    }
    return out;
}

std::vector<uint8_t> textTable(const std::vector<std::string>& texts) {
    ByteWriter w;
    w.s16(static_cast<int32_t>(texts.size()));
    for (const std::string& t : texts) w.utf(t);
    return w.take();
}

int PackWriter::add(std::vector<uint8_t> bytes, uint8_t type) {
    entries_.push_back({std::move(bytes), type});
    return static_cast<int>(entries_.size()) - 1;
}

void PackWriter::set(int index, std::vector<uint8_t> bytes, uint8_t type) {
    entries_.at(static_cast<size_t>(index)) = {std::move(bytes), type};
}

std::vector<uint8_t> PackWriter::build() const {
    if (entries_.size() > 0xFFFF) throw std::length_error("pack: too many entries");
    bool wide = forceWide_;
    uint64_t total = 0;
    for (const Entry& e : entries_) {
        // The width applies to the whole size table, so one entry of 65536 bytes makes every size
        // four bytes long. The decision must be complete before the flags byte is written.
        if (e.bytes.size() > 0xFFFF) wide = true;
        total += e.bytes.size();
    }
    if (total > 0x7FFFFFFF) throw std::length_error("pack: data area too large");
    ByteWriter w;
    w.u8(wide ? 1 : 0).u16(static_cast<uint32_t>(entries_.size()));
    for (const Entry& e : entries_) {
        if (wide)
            w.u32(static_cast<uint32_t>(e.bytes.size()));
        else
            w.u16(static_cast<uint32_t>(e.bytes.size()));
    }
    for (const Entry& e : entries_) w.u8(e.type);
    // The order is fixed: flags, count, all sizes, all types, the data length, then the data in
    // entry order.
    w.u32(static_cast<uint32_t>(total));
    for (const Entry& e : entries_) w.bytes(e.bytes);
    return w.take();
}

bool PackWriter::write(const std::string& path) const {
    std::vector<uint8_t> b = build();
    return writeFileAtomically(path, b.data(), b.size());
}

}  // namespace tn::tools
