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

// True for a symbolic link, a junction or any other reparse point.
bool isLinkOrReparsePoint(const std::string& path);

// Removes path with everything below it, never following a link: a symbolic
// link or junction met anywhere, path itself included, is removed as a link
// and what it points to stays. Failures are ignored.
void removeTreeWithoutLinks(const std::string& path);

}  // namespace tn
