// Checks of picture bytes that stb_image 2.27 does not make itself, run
// before it sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tn {

// False for a JPEG whose Huffman table segments are damaged: a table whose
// sixteen code counts add up to more than 256, or a segment too short for
// its tables (stb would write past its tables). True for anything else.
bool jpegTablesAreSafe(const uint8_t* data, size_t size);

// False for a PNG with a chunk before IEND that claims more bytes than the
// file holds: stb would allocate that much for an IDAT before finding the
// data missing, gigabytes for a few bytes of damaged file.
bool pngChunksFit(const uint8_t* data, size_t size);

// True when the PNG's chunk list holds a zero-length IDAT chunk. Such a
// chunk carries no data but makes stb copy into a buffer it has not yet
// allocated.
bool pngHasEmptyDataChunk(const uint8_t* data, size_t size);

// The PNG bytes without their zero-length IDAT chunks.
std::vector<uint8_t> withoutEmptyDataChunks(const uint8_t* data, size_t size);

}  // namespace tn
