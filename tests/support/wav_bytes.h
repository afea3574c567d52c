// Small RIFF files for tests, built chunk by chunk (little-endian).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/java_types.h"

namespace tn::test {

class RiffBuilder {
public:
    RiffBuilder() { raw("RIFF").le32(0).raw("WAVE"); }

    RiffBuilder& raw(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    RiffBuilder& le16(uint32_t v) {
        for (int k = 0; k < 2; ++k) bytes_.push_back(static_cast<uint8_t>(v >> (8 * k)));
        return *this;
    }
    RiffBuilder& le32(uint32_t v) {
        for (int k = 0; k < 4; ++k) bytes_.push_back(static_cast<uint8_t>(v >> (8 * k)));
        return *this;
    }
    // PCM "fmt " chunk with the given average byte rate.
    RiffBuilder& fmt(uint32_t bytesPerSecond) {
        raw("fmt ").le32(16).le16(1).le16(1).le32(bytesPerSecond).le32(bytesPerSecond).le16(1).le16(8);
        return *this;
    }
    // Chunk header with a declared size and `body` bytes actually following.
    RiffBuilder& chunk(const std::string& id, uint32_t declaredSize, size_t body) {
        raw(id).le32(declaredSize);
        bytes_.insert(bytes_.end(), body, 0x80);
        return *this;
    }
    RiffBuilder& data(uint32_t size) { return chunk("data", size, size); }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = bytes_;
        uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
        for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<uint8_t>(riffSize >> (8 * k));
        return out;
    }
    Arr<int8_t> arr() const { return toArr(bytes()); }

    static Arr<int8_t> toArr(const std::vector<uint8_t>& b) {
        Arr<int8_t> a(static_cast<int32_t>(b.size()));
        for (size_t k = 0; k < b.size(); ++k) a.raw()[k] = static_cast<int8_t>(b[k]);
        return a;
    }

private:
    std::vector<uint8_t> bytes_;
};

// A mono 8-bit WAV of the given length at 8000 bytes per second.
inline Arr<int8_t> wavOfMillis(uint32_t millis) { return RiffBuilder().fmt(8000).data(millis * 8).arr(); }

}  // namespace tn::test
