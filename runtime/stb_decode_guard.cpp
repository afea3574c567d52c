#include "runtime/stb_decode_guard.h"

#include <cstdint>
#include <cstring>

namespace tn {

namespace {

uint32_t bigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A DHT segment's payload: one or more tables of a class/index byte, sixteen
// code counts and that many code values. The whole payload must be tables.
bool huffmanSegmentIsSafe(const uint8_t* p, size_t length) {
    size_t at = 0;
    while (at < length) {
        if (length - at < 17) return false;
        size_t values = 0;
        for (size_t i = 1; i <= 16; ++i) values += p[at + i];
        if (values > 256) return false;
        at += 17;
        if (length - at < values) return false;
        at += values;
    }
    return true;
}

constexpr size_t kNoMarker = SIZE_MAX;

// Position just past the marker byte of the next marker at or after at, the
// way stb reads one: anything up to a 0xFF is skipped, then fill bytes.
size_t nextMarker(const uint8_t* data, size_t size, size_t at) {
    while (at < size && data[at] != 0xFF) ++at;
    while (at < size && data[at] == 0xFF) ++at;
    return at < size ? at + 1 : kNoMarker;
}

// Position just past the marker that ends the entropy-coded data starting at
// at: a 0xFF not followed by a stuffed zero or a restart marker.
size_t endOfScan(const uint8_t* data, size_t size, size_t at) {
    while (at < size) {
        if (data[at++] != 0xFF) continue;
        while (at < size && data[at] == 0xFF) ++at;
        if (at >= size) break;
        const uint8_t m = data[at++];
        if (m != 0x00 && (m < 0xD0 || m > 0xD7)) return at;
    }
    return kNoMarker;
}

}  // namespace

bool jpegTablesAreSafe(const uint8_t* data, size_t size) {
    size_t at = nextMarker(data, size, 0);
    if (size == 0 || data[0] != 0xFF || at == kNoMarker || data[at - 1] != 0xD8) return true;  // no SOI
    for (at = nextMarker(data, size, at); at != kNoMarker;) {
        const uint8_t m = data[at - 1];
        if (m == 0xD9) return true;  // end of image
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {
            at = nextMarker(data, size, at);  // a marker without a length
            continue;
        }
        const size_t length = size - at >= 2 ? bigEndian16(data + at) : 0;
        const bool fits = length >= 2 && length <= size - at;
        if (m == 0xC4 && (!fits || !huffmanSegmentIsSafe(data + at + 2, length - 2))) return false;
        if (!fits) return true;  // stb refuses the rest itself
        at += length;
        at = m == 0xDA ? endOfScan(data, size, at) : nextMarker(data, size, at);
    }
    return true;
}

bool pngChunksFit(const uint8_t* data, size_t size) {
    if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return true;
    for (size_t at = 8; size - at >= 8;) {
        const uint32_t length = bigEndian32(data + at);
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        if (length > size - at - 8) return false;
        at += 8 + size_t{length};
        at += size - at < 4 ? size - at : 4;
    }
    return true;
}

bool pngHasEmptyDataChunk(const uint8_t* data, size_t size) {
    if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) return false;
    for (size_t at = 8; size - at >= 8;) {
        const uint32_t length = bigEndian32(data + at);
        if (length == 0 && std::memcmp(data + at + 4, "IDAT", 4) == 0) return true;
        if (length > size - at - 8) return false;
        at += 8 + size_t{length};
        at += size - at < 4 ? size - at : 4;
    }
    return false;
}

std::vector<uint8_t> withoutEmptyDataChunks(const uint8_t* data, size_t size) {
    if (size < 8) return std::vector<uint8_t>(data, data + size);
    std::vector<uint8_t> out(data, data + 8);
    size_t at = 8;
    while (size - at >= 8) {
        const uint32_t length = bigEndian32(data + at);
        if (length > size - at - 8) break;
        size_t next = at + 8 + length;
        next += size - next < 4 ? size - next : 4;
        if (length != 0 || std::memcmp(data + at + 4, "IDAT", 4) != 0) out.insert(out.end(), data + at, data + next);
        at = next;
    }
    out.insert(out.end(), data + at, data + size);
    return out;
}

}  // namespace tn
