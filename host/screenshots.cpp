/*
 * Writes a framebuffer as PNG files, at its own size and, for a scale from 2 to 16, enlarged as
 * well. writeScreenshots checks the picture and makes it opaque, then gets an unused path from
 * freeName and encodes through writePng for either size. A failure ends the work, and the paths
 * written so far are returned. The two functions at the end build a folder and a stamp of the kind
 * it takes.
 */
#include "host/screenshots.h"

#include <ctime>

#include "runtime/file_io.h"
#include "runtime/graphics.h"
#include "tools/png_writer/png_writer.h"

namespace tn {

namespace {

// The first of NAME.png, NAME-2.png, ... that does not exist yet.
std::string freeName(const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name + ".png";
    // The last name tried is NAME-999.
    for (int32_t n = 2; pathExists(path) && n < 1000; ++n)
        path = folder + "/" + name + "-" + std::to_string(n) + ".png";
    // The loop also ends when the numbers run out, so the path is tested once more; empty means
    // that no name was free.
    return pathExists(path) ? std::string() : path;
}

bool writePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    const std::vector<uint8_t> png = tools::encodePngRgba(width, height, pixels);
    return writeFileAtomically(path, png.data(), png.size());  // no half-written picture under the name
}

}  // namespace

std::vector<std::string> writeScreenshots(const Graphics& fb, int32_t scale, const std::string& folder,
                                          const std::string& stamp) {
    std::vector<std::string> written;
    // The size must match exactly, because the enlarging loop indexes the pixels by width and
    // height without further checks.
    if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() != static_cast<size_t>(fb.width) * fb.height) {
        return written;
    }
    makeFolder(folder);  // an existing folder is fine; a failure shows in the writes
    // The framebuffer's pixels as shown: opaque, whatever their alpha byte.
    std::vector<uint32_t> plain(fb.pixels.size());
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = fb.pixels[i] | 0xFF000000u;
    const std::string path = freeName(folder, stamp);
    if (path.empty() || !writePng(path, fb.width, fb.height, plain)) return written;
    written.push_back(path);
    if (scale > 1 && scale <= 16) {
        const int32_t w = fb.width * scale, h = fb.height * scale;
        std::vector<uint32_t> big(static_cast<size_t>(w) * h);
        for (int32_t y = 0; y < h; ++y) {
            // Dividing by scale repeats pixels: at scale 3, columns 0 to 2 read source column 0
            // and columns 3 to 5 read column 1.
            for (int32_t x = 0; x < w; ++x)
                big[static_cast<size_t>(y) * w + x] = plain[(y / scale) * fb.width + x / scale];
        }
        const std::string scaled = freeName(folder, stamp + "-x" + std::to_string(scale));
        if (!scaled.empty() && writePng(scaled, w, h, big)) written.push_back(scaled);
    }
    return written;
}

std::string screenshotFolderFor(const std::string& savesFolder) {
    // Trailing separators go first, or "a/saves/" would give "a/saves/screenshots" instead of
    // "a/screenshots".
    std::string base = savesFolder;
    while (!base.empty() && (base.back() == '/' || base.back() == '\\')) base.pop_back();
    const size_t cut = base.find_last_of("/\\");
    if (cut == std::string::npos) return "screenshots";
    return base.substr(0, cut) + "/screenshots";
}

std::string screenshotStamp() {
    const std::time_t now = std::time(nullptr);
    // The main thread alone names screenshots: localtime's shared result is safe here.
    const std::tm* local = std::localtime(&now);
    if (!local) return "screenshot";
    char text[32];
    // The text takes 19 characters and a terminator. Dashes stand in the time because Windows file
    // names cannot hold colons.
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", local);
    return text;
}

}  // namespace tn
