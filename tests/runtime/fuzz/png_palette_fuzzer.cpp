// Pictures with a replacement palette. The first input byte picks the mode:
// even, the rest is a palette length byte, the palette and raw file bytes;
// odd, the rest describes a small valid PNG (paletted or RGBA) that is then
// cut and patched, so the decoder is reached past its header checks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/image_decoder.h"
#include "runtime/java_types.h"
#include "runtime/png_palette.h"
#include "tools/png_writer/png_writer.h"

namespace {

tn::Arr<int8_t> paletteOf(const uint8_t* p, size_t n) {
    tn::Arr<int8_t> a(static_cast<int32_t>(n));
    for (size_t i = 0; i < n; ++i) a.raw()[i] = static_cast<int8_t>(p[i]);
    return a;
}

void decode(const std::vector<uint8_t>& file, const tn::Arr<int8_t>& palette) {
    const std::vector<uint8_t> before = file;
    tn::Image img;
    const bool ok = tn::decodeImageBytes(file.data(), static_cast<int32_t>(file.size()), palette, img);
    if (file != before) __builtin_trap();  // the entry is never written
    if (ok && img.pixels.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height)) {
        __builtin_trap();
    }
    // The walk alone, on an exact-size copy.
    std::vector<uint8_t> copy = file;
    tn::patchPngPalette(copy.data(), copy.size(), palette.raw(), palette.length);
}

// The writer refuses indices outside its palette, which the decoder has to
// take: the picture is written with all 256 entries, and its PLTE chunk is
// then replaced by the short one.
std::vector<uint8_t> withPalette(const std::vector<uint8_t>& png, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> out(png.begin(), png.begin() + 8);
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t end =
            at + 12 +
            (size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | size_t{png[at + 3]});
        if (std::memcmp(&png[at + 4], "PLTE", 4) == 0) {
            const std::vector<uint8_t> plte = tn::tools::pngChunk("PLTE", rgb);
            out.insert(out.end(), plte.begin(), plte.end());
        } else {
            out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at),
                       png.begin() + static_cast<std::ptrdiff_t>(end));
        }
        at = end;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    size_t palLen = data[1];
    data += 2;
    size -= 2;
    if (palLen > size) palLen = size;
    const tn::Arr<int8_t> palette = paletteOf(data, palLen);
    data += palLen;
    size -= palLen;

    if ((mode & 1) == 0) {
        decode(std::vector<uint8_t>(data, data + size), palette);
        return 0;
    }
    if (size < 4) return 0;
    const int32_t w = 1 + (data[0] & 15), h = 1 + (data[1] & 15);
    const size_t cut = static_cast<size_t>(data[2]) << (mode >> 5);  // bytes removed from the end
    const uint8_t colours = static_cast<uint8_t>(1 + (data[3] & 0x7F));
    data += 4;
    size -= 4;
    std::vector<uint8_t> file;
    if ((mode & 2) != 0) {
        std::vector<uint32_t> px(static_cast<size_t>(w * h));
        for (size_t i = 0; i < px.size(); ++i) px[i] = size ? 0x01030507u * data[i % size] : 0;
        file = tn::tools::encodePngRgba(w, h, px);
    } else {
        std::vector<uint8_t> index(static_cast<size_t>(w * h)), rgb(3u * colours);
        for (size_t i = 0; i < index.size(); ++i) index[i] = size ? data[i % size] : 0;  // may exceed the palette
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37);
        // The first `colours` entries are transparent in mode 4 (tRNS holds just those).
        std::vector<uint32_t> full(256, 0xFF000000u);
        for (size_t c = 0; c < colours; ++c) {
            const uint32_t a = (mode & 4) != 0 ? 0x80u : 0xFFu;
            full[c] = a << 24 | uint32_t{rgb[3 * c]} << 16 | uint32_t{rgb[3 * c + 1]} << 8 | rgb[3 * c + 2];
        }
        file = withPalette(tn::tools::encodePngIndexed(w, h, index, full), rgb);
    }
    file.resize(cut < file.size() ? file.size() - cut : 0);
    decode(file, palette);
    return 0;
}
