/*
 * Turns a resource pack into a folder of separate files and back, or lists its entries.
 * runPackTool picks the command; list and extract both load through readPackFile and guess each
 * entry's kind from its bytes. Extraction also writes a text index holding the flags byte and, in
 * entry order, each type and file name. buildPack works from that index alone, so index and files
 * must stay together, and the order of its lines sets the order in which entries are added.
 */
#include "tools/pack_tool/pack_tool.h"

#include <cstdio>
#include <sstream>

#include "runtime/file_io.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::tools {

namespace {

const char* kIndexName = "pack.index";

// The length check comes before any byte is read, so short entries simply fail to match. The magic
// ends at its first zero byte, so a signature containing one can't be tested here.
bool startsWith(const uint8_t* d, int32_t size, const char* magic, int32_t at = 0) {
    int32_t n = 0;
    while (magic[n]) ++n;
    if (at + n > size) return false;
    for (int32_t i = 0; i < n; ++i)
        if (d[at + i] != static_cast<uint8_t>(magic[i])) return false;
    return true;
}

// Accepts a big-endian 16-bit count followed by that many length-prefixed strings that fill the
// entry exactly. For example, 00 01 00 02 48 69 has count 1 and length 2, and ends at 6, the size.
// Counts or lengths with the top bit set turn negative in the cast and are refused.
bool isTextTable(const uint8_t* d, int32_t size) {
    if (size < 4) return false;
    int32_t count = static_cast<int16_t>((d[0] << 8) | d[1]);
    if (count < 1) return false;
    // 64 bits wide, so at + len can't overflow before it is compared with size.
    int64_t at = 2;
    for (int32_t k = 0; k < count; ++k) {
        if (at + 2 > size) return false;
        int32_t len = static_cast<int16_t>((d[at] << 8) | d[at + 1]);
        at += 2;
        if (len < 0 || at + len > size) return false;
        for (int64_t i = at; i < at + len; ++i)
            if (d[i] == 0) return false;  // modified UTF-8 never holds a zero byte
        at += len;
    }
    return at == size;
}

// The extension is only a convenience for whoever opens the folder; rebuilding takes names from
// the index and never looks at it.
std::string extensionOf(const std::string& kind) {
    if (kind == "png") return "png";
    if (kind == "wav") return "wav";
    if (kind == "midi") return "mid";
    if (kind == "text") return "txt";
    return "bin";
}

std::string fileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the folder and any missing parents (an existing one is fine).
void makeFolders(const std::string& path) {
    // Parents come first: "a/b" makes "a", then "a/b". Starting at 1 keeps a leading slash from
    // asking for an empty path. Nothing is reported from here.
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/' || path[i] == '\\') makeFolder(path.substr(0, i));
}

}  // namespace

// Fixed signatures are tried first because the text test is a structural guess; whatever matches
// nothing is "data".
std::string entryKind(const uint8_t* d, int32_t size) {
    if (startsWith(d, size, "\x89PNG\r\n\x1a\n")) return "png";
    if (startsWith(d, size, "RIFF") && startsWith(d, size, "WAVE", 8)) return "wav";
    if (startsWith(d, size, "MThd")) return "midi";
    if (isTextTable(d, size)) return "text";
    return "data";
}

bool readPackFile(const std::string& path, PackFile& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (!parsePack(bytes, out.pack)) {
        error = path + " is not a valid resource pack";
        return false;
    }
    // The raw first byte is kept beside the parsed pack so that extractPack can record it in the
    // index.
    out.flags = bytes[0];
    return true;
}

// Accepts exactly RP1 to RP3 in either case, after any folders: "data/rp2" gives 2, while
// "RP2.bin" gives 0, as does any other name.
int packNumberOf(const std::string& path) {
    std::string name = fileNameOf(path);
    if (name.size() == 3 && (name[0] == 'R' || name[0] == 'r') && (name[1] == 'P' || name[1] == 'p') &&
        name[2] >= '1' && name[2] <= '3')
        return name[2] - '0';
    return 0;
}

std::vector<std::string> listLines(const PackFile& file, int packNumber) {
    std::vector<std::string> lines;
    const Pack& p = file.pack;
    for (int32_t i = 0; i < p.count(); ++i) {
        const uint8_t* d = p.data.data() + p.offsets[static_cast<size_t>(i)];
        char line[96];
        // The number shown is the pack number times 1024 plus the entry's position, so entry 5 of
        // pack 2 is 2053. extractPack names files by the same sum, which lets a listing be matched
        // to a folder.
        std::snprintf(line, sizeof line, "%5d  type %3u  %8d bytes  %s", (packNumber << 10) + i,
                      static_cast<unsigned>(p.types[static_cast<size_t>(i)]), p.sizes[static_cast<size_t>(i)],
                      entryKind(d, p.sizes[static_cast<size_t>(i)]).c_str());
        lines.push_back(line);
    }
    return lines;
}

// Entry files are written first and the index last, so a failure midway returns without writing an
// index but leaves the files already written.
bool extractPack(const PackFile& file, int packNumber, const std::string& folder, std::string& error) {
    makeFolders(folder);
    const Pack& p = file.pack;
    std::ostringstream index;
    // The cast makes the stream print a number; a byte would come out as a character.
    index << "flags " << static_cast<unsigned>(file.flags) << "\n";
    for (int32_t i = 0; i < p.count(); ++i) {
        const uint8_t* d = p.data.data() + p.offsets[static_cast<size_t>(i)];
        int32_t size = p.sizes[static_cast<size_t>(i)];
        std::string name = std::to_string((packNumber << 10) + i) + "." + extensionOf(entryKind(d, size));
        if (!writeFileAtomically(folder + "/" + name, d, static_cast<size_t>(size))) {
            error = "cannot write " + folder + "/" + name;
            return false;
        }
        index << static_cast<unsigned>(p.types[static_cast<size_t>(i)]) << " " << name << "\n";
    }
    std::string text = index.str();
    if (!writeFileAtomically(folder + "/" + kIndexName, text.data(), text.size())) {
        error = "cannot write " + folder + "/" + kIndexName;
        return false;
    }
    return true;
}

bool buildPack(const std::string& folder, std::vector<uint8_t>& out, std::string& error) {
    std::vector<uint8_t> indexBytes;
    std::string indexPath = folder + "/" + kIndexName;
    if (!readWholeFile(indexPath, indexBytes)) {
        error = "cannot read " + indexPath;
        return false;
    }
    std::istringstream in(std::string(indexBytes.begin(), indexBytes.end()));
    std::string word;
    unsigned flags = 0;
    // The range check keeps the value within the single byte it is stored in later.
    if (!(in >> word >> flags) || word != "flags" || flags > 255) {
        error = indexPath + ": the first line must be 'flags N'";
        return false;
    }
    PackWriter w;
    // Bit 0 is passed to the writer as a request, and the bit in the finished pack is taken from
    // what the writer produced. With flags 6, a built first byte of 1 ends as 7.
    w.forceWideSizes(flags & 1);
    unsigned type;
    std::string name;
    int line = 1;
    // Fields are split on whitespace, so a file name can't contain spaces. The line number in
    // errors assumes one entry per line.
    while (in >> type >> name) {
        ++line;
        // The type must fit a byte, and a name without separators can't point into another folder.
        if (type > 255 || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            error = indexPath + ": bad entry on line " + std::to_string(line);
            return false;
        }
        std::vector<uint8_t> bytes;
        if (!readWholeFile(folder + "/" + name, bytes)) {
            error = "cannot read " + folder + "/" + name;
            return false;
        }
        w.add(std::move(bytes), static_cast<uint8_t>(type));
    }
    // A word that isn't a number where a type is expected stops the loop before the end of the
    // text, which is told apart here from running out of entries.
    if (!in.eof()) {
        error = indexPath + ": unreadable entry after line " + std::to_string(line);
        return false;
    }
    // The writer's exceptions become an error string here, so callers have just the bool to check.
    try {
        out = w.build();
    } catch (const std::exception& e) {
        error = std::string("cannot build the pack: ") + e.what();
        return false;
    }
    // Bits other than the size width are kept as the original had them.
    out[0] = static_cast<uint8_t>((out[0] & 1) | (flags & ~1u));
    return true;
}

// Returns 0 on success, 1 when the work itself failed and 2 for a wrong command or argument count;
// error is set in both failing cases. Lines go to out only once the command has succeeded.
int runPackTool(const std::vector<std::string>& args, std::vector<std::string>& out, std::string& error) {
    const char* usage = "usage: tn_pack list PACK | extract PACK FOLDER | build FOLDER PACK";
    if (args.empty()) {
        error = usage;
        return 2;
    }
    const std::string& cmd = args[0];
    if (cmd == "list" && args.size() == 2) {
        PackFile f;
        if (!readPackFile(args[1], f, error)) return 1;
        out = listLines(f, packNumberOf(args[1]));
        return 0;
    }
    if (cmd == "extract" && args.size() == 3) {
        PackFile f;
        if (!readPackFile(args[1], f, error)) return 1;
        if (!extractPack(f, packNumberOf(args[1]), args[2], error)) return 1;
        out.push_back(std::to_string(f.pack.count()) + " entries written to " + args[2]);
        return 0;
    }
    if (cmd == "build" && args.size() == 3) {
        std::vector<uint8_t> bytes;
        if (!buildPack(args[1], bytes, error)) return 1;
        if (!writeFileAtomically(args[2], bytes.data(), bytes.size())) {
            error = "cannot write " + args[2];
            return 1;
        }
        out.push_back(args[2] + " written, " + std::to_string(bytes.size()) + " bytes");
        return 0;
    }
    error = usage;
    return 2;
}

}  // namespace tn::tools
