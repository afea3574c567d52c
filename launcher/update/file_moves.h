// The few file operations of the install step that differ per platform.
#pragma once

#include <cstdio>
#include <string>

namespace tn {

// Moves from over to, replacing an existing to; the same volume only.
bool moveReplacing(const std::string& from, const std::string& to);

// As moveReplacing, but copies (then deletes) when the two lie on different volumes.
bool moveReplacingAcrossVolumes(const std::string& from, const std::string& to);

// Creates or truncates a file for writing that nobody else may open meanwhile.
std::FILE* createUnshared(const std::string& path);

}  // namespace tn
