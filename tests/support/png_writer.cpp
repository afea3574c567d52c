/*
 * Assembles complete PNG files in memory. pngRgba and pngPaletted check the pixel count, then join
 * the signature and the chunks in file order; imageData compresses the rows with zlib, and
 * pngChunk frames each block with its length and checksum. Wrong arguments and a failed
 * compression are reported by exceptions.
 */
#include "support/png_writer.h"

#include <stdexcept>

#include <zlib.h>

namespace tn::test {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

std::vector<uint8_t> header(int32_t w, int32_t h, uint8_t colourType) {
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(w));
    put32(ihdr, static_cast<uint32_t>(h));
    // Eight bits a sample, the colour type, then compression method, filter method and
    // interlacing, all 0.
    ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
    return ihdr;
}

// Rows with filter byte 0, zlib-compressed.
std::vector<uint8_t> imageData(int32_t h, size_t rowBytes, const uint8_t* rows) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (rowBytes + 1));
    for (int32_t y = 0; y < h; ++y) {
        // PNG wants a filter byte ahead of every row, so a 2 x 1 RGBA picture gives 9 raw bytes,
        // not 8.
        raw.push_back(0);
        raw.insert(raw.end(), rows + y * rowBytes, rows + (y + 1) * rowBytes);
    }
    // compressBound gives the worst case. compress2 then changes size to the length really used,
    // and the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("png_writer: compress2 failed");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

std::vector<uint8_t> pngSignature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

std::vector<uint8_t> pngChunk(const std::string& type, const std::vector<uint8_t>& data) {
    if (type.size() != 4) throw std::invalid_argument("png_writer: chunk type must have 4 characters");
    std::vector<uint8_t> out;
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    append(out, data);
    // The checksum covers the type and the data but not the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    // An empty vector may hand out a null pointer, and zlib's crc32 answers null with its starting
    // value, which would lose the checksum of the type.
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    put32(out, static_cast<uint32_t>(crc));
    return out;
}

std::vector<uint8_t> pngRgba(int32_t w, int32_t h, const std::vector<uint32_t>& argb) {
    // This also keeps imageData from reading past the end of the pixels. Both factors are widened
    // first so the product cannot overflow 32-bit int.
    if (argb.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        throw std::invalid_argument("png_writer: pixel count does not match the size");
    }
    std::vector<uint8_t> rgba;
    rgba.reserve(argb.size() * 4);
    for (uint32_t p : argb) {
        // Alpha moves from the top byte to the end: 0xFF102030 becomes 10 20 30 FF.
        rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                                 static_cast<uint8_t>(p >> 24)});
    }
    std::vector<uint8_t> out = pngSignature();
    append(out, pngChunk("IHDR", header(w, h, 6)));
    append(out, pngChunk("IDAT", imageData(h, static_cast<size_t>(w) * 4, rgba.data())));
    append(out, pngChunk("IEND", {}));
    return out;
}

std::vector<uint8_t> pngPaletted(int32_t w, int32_t h, const std::vector<uint8_t>& indices,
                                 const std::vector<uint8_t>& paletteRgb, const std::vector<uint8_t>& alpha) {
    if (indices.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        throw std::invalid_argument("png_writer: index count does not match the size");
    }
    std::vector<uint8_t> out = pngSignature();
    append(out, pngChunk("IHDR", header(w, h, 3)));
    append(out, pngChunk("PLTE", paletteRgb));
    // PNG requires tRNS after PLTE and before IDAT.
    if (!alpha.empty()) append(out, pngChunk("tRNS", alpha));
    append(out, pngChunk("IDAT", imageData(h, static_cast<size_t>(w), indices.data())));
    append(out, pngChunk("IEND", {}));
    return out;
}

}  // namespace tn::test
