/*
 * Turns pixels or palette indices into a complete PNG held in memory. Both encoders check their
 * input, start the output with the signature and IHDR, and then append the remaining chunks in the
 * order PNG requires. Image rows pass through a filter step that picks one predictor per row, and
 * the filtered bytes are deflated into a single IDAT. Bad arguments and compression failures are
 * reported by exceptions, so a caller never receives a partial file.
 */
#include "tools/png_writer/png_writer.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <zlib.h>

namespace tn::tools {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> c = pngChunk(type, data);
    out.insert(out.end(), c.begin(), c.end());
}

// compressBound gives the worst-case size, so the buffer is large enough up front. compress2 then
// overwrites size with the length really used, and the resize cuts off the unused tail.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("png: compression failed");
    out.resize(size);
    return out;
}

// Filter type per row: the one with the smallest sum of absolute values,
// the usual heuristic; it keeps the files small without any randomness.
std::vector<uint8_t> filterRows(int height, size_t stride, int bpp, const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(height) * (stride + 1));
    // The row above the first one counts as all zeros, as PNG defines it.
    std::vector<uint8_t> zero(stride, 0), cand(stride), best(stride);
    for (int y = 0; y < height; ++y) {
        const uint8_t* cur = &rows[static_cast<size_t>(y) * stride];
        const uint8_t* up = y > 0 ? &rows[static_cast<size_t>(y - 1) * stride] : zero.data();
        uint64_t bestScore = UINT64_MAX;
        int bestType = 0;
        for (int t = 0; t < 5; ++t) {
            uint64_t score = 0;
            for (size_t i = 0; i < stride; ++i) {
                // a is the same channel of the pixel to the left and c that of the pixel above it;
                // both are 0 for the first pixel, where bpp bytes back would leave the row.
                int a = i >= static_cast<size_t>(bpp) ? cur[i - bpp] : 0;
                int b = up[i];
                int c = i >= static_cast<size_t>(bpp) ? up[i - bpp] : 0;
                int pred = 0;
                switch (t) {
                    case 1:
                        pred = a;
                        break;
                    case 2:
                        pred = b;
                        break;
                    case 3:
                        pred = (a + b) / 2;
                        break;
                    case 4: {
                        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                        // Ties must resolve in the order left, above, upper left, because a
                        // decoder repeats this choice to undo the filter.
                        pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                        break;
                    }
                    default:
                        break;
                }
                // The difference wraps modulo 256: 3 with prediction 5 gives 254, which the score
                // below counts as 2.
                uint8_t v = static_cast<uint8_t>(cur[i] - pred);
                cand[i] = v;
                score += v < 128 ? v : 256 - v;
            }
            // Strict comparison keeps the lowest filter type on a tie. After the swap cand holds
            // stale bytes, which the next type overwrites completely.
            if (score < bestScore) bestScore = score, bestType = t, best.swap(cand);
        }
        out.push_back(static_cast<uint8_t>(bestType));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

std::vector<uint8_t> header(int width, int height, uint8_t colourType) {
    // Both encoders come through here before filtering, so filterRows can rely on at least one row
    // and one column.
    if (width <= 0 || height <= 0) throw std::invalid_argument("png: empty image");
    std::vector<uint8_t> out = pngSignature();
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, static_cast<uint32_t>(height));
    // Bit depth 8, the colour type, then deflate compression, the standard filter set and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    return out;
}

}  // namespace

std::vector<uint8_t> pngSignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }

std::vector<uint8_t> pngChunk(const std::string& type, const std::vector<uint8_t>& data) {
    if (type.size() != 4) throw std::invalid_argument("png: a chunk type has 4 characters");
    // Sized once and written in place: length, type, data, check value.
    std::vector<uint8_t> out(12 + data.size());
    auto store32 = [&out](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    store32(0, static_cast<uint32_t>(data.size()));
    std::memcpy(out.data() + 4, type.data(), 4);
    if (!data.empty()) std::memcpy(out.data() + 8, data.data(), data.size());
    uLong crc = crc32(0L, Z_NULL, 0);
    // The check value covers type and data but not the length field, hence the start at offset 4.
    crc = crc32(crc, out.data() + 4, static_cast<uInt>(4 + data.size()));
    store32(8 + data.size(), static_cast<uint32_t>(crc));
    return out;
}

std::vector<uint8_t> encodePngRgba(int width, int height, const std::vector<uint32_t>& pixels) {
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("png: pixel count does not match the size");
    std::vector<uint8_t> out = header(width, height, 6);
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> rows;
    rows.reserve(stride * static_cast<size_t>(height));
    for (uint32_t p : pixels) {
        // PNG wants R, G, B, A, so 0x80112233 is stored as 11 22 33 80.
        rows.push_back(static_cast<uint8_t>(p >> 16));
        rows.push_back(static_cast<uint8_t>(p >> 8));
        rows.push_back(static_cast<uint8_t>(p));
        rows.push_back(static_cast<uint8_t>(p >> 24));
    }
    chunk(out, "IDAT", zlibCompress(filterRows(height, stride, 4, rows)));
    chunk(out, "IEND", {});
    return out;
}

std::vector<uint8_t> encodePngIndexed(int width, int height, const std::vector<uint8_t>& indices,
                                      const std::vector<uint32_t>& palette) {
    if (indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("png: pixel count does not match the size");
    if (palette.empty() || palette.size() > 256) throw std::invalid_argument("png: bad palette size");
    for (uint8_t i : indices)
        if (i >= palette.size()) throw std::invalid_argument("png: index outside the palette");
    std::vector<uint8_t> out = header(width, height, 3);
    std::vector<uint8_t> plte, trns;
    size_t lastTransparent = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        uint32_t c = palette[i];
        plte.insert(plte.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
        trns.push_back(static_cast<uint8_t>(c >> 24));
        // Ends up one past the last entry that is not opaque. Alphas FF, 00, FF give 2, so tRNS
        // holds two bytes; decoders take entries beyond its end as opaque.
        if ((c >> 24) != 0xFF) lastTransparent = i + 1;
    }
    chunk(out, "PLTE", plte);
    if (lastTransparent > 0) {
        trns.resize(lastTransparent);
        chunk(out, "tRNS", trns);
    }
    chunk(out, "IDAT", zlibCompress(filterRows(height, static_cast<size_t>(width), 1, indices)));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace tn::tools
