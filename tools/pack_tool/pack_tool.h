// The pack tool's commands: list a pack's entries, extract them to files
// with an index, and build a pack back from such a folder byte for byte.
// Packs are read with the game's own loader (runtime/resource_packs.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/resource_packs.h"

namespace tn::tools {

// What an entry holds, judged from its bytes: "png", "wav", "midi", "text"
// (a text table whose strings fill the entry exactly) or "data".
std::string entryKind(const uint8_t* data, int32_t size);

// A pack file as read: the decoded pack and its flags byte.
struct PackFile {
    Pack pack;
    uint8_t flags = 0;
};
bool readPackFile(const std::string& path, PackFile& out, std::string& error);

// The pack number a file name ends with (RP1 -> 1), or 0.
int packNumberOf(const std::string& path);

// One line per entry: identifier, type byte, size, kind.
std::vector<std::string> listLines(const PackFile& file, int packNumber);

// Writes every entry to folder/<id>.<ext> (images as .png) and folder/pack.index,
// which keeps the flags byte and each entry's type byte and file name.
bool extractPack(const PackFile& file, int packNumber, const std::string& folder, std::string& error);

// Builds the pack described by folder/pack.index.
bool buildPack(const std::string& folder, std::vector<uint8_t>& out, std::string& error);

// The command line: list PACK | extract PACK FOLDER | build FOLDER PACK.
// Output lines go to out, a failure message to error; returns the exit code.
int runPackTool(const std::vector<std::string>& args, std::vector<std::string>& out, std::string& error);

}  // namespace tn::tools
