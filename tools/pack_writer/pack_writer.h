// Writes resource packs (RP1..RP3) and the big-endian data the game reads.
// Used by our data-set generator, the pack tool and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn::tools {

// Big-endian byte builder for the game's data formats.
class ByteWriter {
public:
    ByteWriter& u8(uint32_t v);
    ByteWriter& s8(int32_t v) { return u8(static_cast<uint32_t>(v) & 0xFF); }
    ByteWriter& u16(uint32_t v);
    ByteWriter& s16(int32_t v) { return u16(static_cast<uint32_t>(v) & 0xFFFF); }
    ByteWriter& u32(uint32_t v);
    ByteWriter& s32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    ByteWriter& bytes(const void* data, size_t n);
    ByteWriter& bytes(const std::vector<uint8_t>& b) { return bytes(b.data(), b.size()); }
    // Length-prefixed (signed 16-bit) modified UTF-8 of a UTF-8 text: NUL is
    // written as C0 80, supplementary characters as two 3-byte surrogates.
    ByteWriter& utf(const std::string& utf8);

    const std::vector<uint8_t>& data() const { return data_; }
    std::vector<uint8_t> take() { return std::move(data_); }
    size_t size() const { return data_.size(); }

private:
    std::vector<uint8_t> data_;
};

// Modified UTF-8 of a UTF-8 text (no length prefix).
std::vector<uint8_t> modifiedUtf8(const std::string& utf8);

// Text table entry: signed 16-bit count, then per string a signed 16-bit
// byte length and its modified UTF-8 bytes.
std::vector<uint8_t> textTable(const std::vector<std::string>& utf8Texts);

class PackWriter {
public:
    // Appends an entry; returns its index (0..1023 are addressable).
    int add(std::vector<uint8_t> bytes, uint8_t type = 0);
    // Replaces an entry added before (index must exist).
    void set(int index, std::vector<uint8_t> bytes, uint8_t type = 0);
    int count() const { return static_cast<int>(entries_.size()); }

    // 4-byte sizes are used when forced or when any entry exceeds 65535 bytes.
    void forceWideSizes(bool wide) { forceWide_ = wide; }

    std::vector<uint8_t> build() const;
    bool write(const std::string& path) const;

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        uint8_t type;
    };
    std::vector<Entry> entries_;
    bool forceWide_ = false;
};

}  // namespace tn::tools
