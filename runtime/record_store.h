// Numbered records, one file each in the saves folder: rec<N>.bin holding the
// record's bytes exactly (no header; the length is the file's length).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/java_types.h"

namespace tn {

// File of a record in the given folder: folder + "/rec" + decimal id + ".bin".
std::string recordFileName(const std::string& folder, int32_t id);

// The whole record from the saves folder; a null array when it is missing or
// cannot be read completely, an empty one for an empty file. A temporary
// left beside it by a save that was killed half way is removed.
Arr<int8_t> readRecord(int32_t id);

// Replaces the record; a null array deletes it. False when the new bytes
// could not be stored, in which case the old record is still there.
bool writeRecord(int32_t id, const Arr<int8_t>& bytes);

}  // namespace tn
