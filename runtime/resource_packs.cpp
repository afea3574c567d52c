#include "runtime/resource_packs.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "runtime/file_io.h"

namespace tn {

// ---- read stream ------------------------------------------------------------

const uint8_t* ReadStream::take(int32_t n) {
    // 64 bits: position is a public field the game may have moved anywhere.
    int64_t at = position;
    if (at < 0 || at + n > size || data == nullptr) throwJava("EOF");
    position += n;
    return data + at;
}

int32_t ReadStream::readByte() { return static_cast<int8_t>(*take(1)); }

int32_t ReadStream::readUnsignedByte() { return *take(1); }

int32_t ReadStream::readShort() {
    const uint8_t* p = take(2);
    return static_cast<int16_t>((p[0] << 8) | p[1]);
}

int32_t ReadStream::readUnsignedShort() {
    const uint8_t* p = take(2);
    return (p[0] << 8) | p[1];
}

int32_t ReadStream::readInt() {
    const uint8_t* p = take(4);
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

// ---- pack files ---------------------------------------------------------------

bool parsePack(const std::vector<uint8_t>& file, Pack& out) {
    out = Pack();
    // Fix: positions and the sum of sizes are 64-bit; in 32 bits sizes can wrap to a total 0 and point past the data.
    const uint64_t fileSize = file.size();
    if (fileSize < 3) return false;
    const uint64_t width = (file[0] & 1) ? 4 : 2;
    const uint64_t count = (uint64_t{file[1]} << 8) | file[2];
    const uint64_t typesAt = 3 + count * width;
    const uint64_t totalAt = typesAt + count;
    const uint64_t dataAt = totalAt + 4;
    if (dataAt > fileSize) return false;  // header or total cut short
    const uint8_t* t = file.data() + totalAt;
    const uint64_t total = (uint64_t{t[0]} << 24) | (uint64_t{t[1]} << 16) | (uint64_t{t[2]} << 8) | t[3];
    if (dataAt + total != fileSize) return false;
    // Offsets are signed 32-bit, so the data area must fit below 2 GiB.
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;

    std::vector<int32_t> sizes(count);
    uint64_t sum = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* s = file.data() + 3 + i * width;
        uint64_t size = width == 4 ? (uint64_t{s[0]} << 24) | (uint64_t{s[1]} << 16) | (uint64_t{s[2]} << 8) | s[3]
                                   : (uint64_t{s[0]} << 8) | s[1];
        sum += size;
        if (sum > total) return false;  // also keeps every size below 2 GiB
        sizes[i] = static_cast<int32_t>(size);
    }
    if (sum != total) return false;

    out.sizes = std::move(sizes);
    out.offsets.resize(count + 1);
    out.offsets[0] = 0;
    for (uint64_t i = 0; i < count; ++i) out.offsets[i + 1] = out.offsets[i] + out.sizes[i];
    out.types.assign(file.begin() + static_cast<std::ptrdiff_t>(typesAt),
                     file.begin() + static_cast<std::ptrdiff_t>(totalAt));
    out.data.assign(file.begin() + static_cast<std::ptrdiff_t>(dataAt), file.end());
    return true;
}

// ---- text tables ----------------------------------------------------------------

void decodeTextTable(ResourceEntry e, std::vector<int8_t>& textData, std::vector<int32_t>& textOffsets) {
    textOffsets.assign(1, 0);
    textData.clear();
    // The read position may run past the entry; bytes there read as 0 and
    // are never fetched. Once past the end every length reads 0, so a short
    // entry adds at most one string's worth of padding.
    const int64_t size = e.size;
    int64_t pos = 0;
    auto byteAt = [&](int64_t p) -> uint8_t { return p < size ? e.data[p] : 0; };
    auto read16 = [&]() {
        int32_t v = static_cast<int16_t>((byteAt(pos) << 8) | byteAt(pos + 1));
        pos += 2;
        return v;
    };
    const int32_t count = read16();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t len = read16();
        if (len > 0) {
            int64_t present = std::clamp<int64_t>(size - pos, 0, len);
            if (present > 0) textData.insert(textData.end(), e.data + pos, e.data + pos + present);
            textData.resize(textData.size() + static_cast<size_t>(len - present), 0);
            pos += len;
        }
        textOffsets.push_back(static_cast<int32_t>(textData.size()));
    }
}

// ---- resource manager ---------------------------------------------------------

bool ResourceManager::loadPacks(const std::string& folder) {
    for (Pack& p : packs_) p = Pack();
    for (int32_t n = 1; n <= 3; ++n) {
        std::vector<uint8_t> file;
        // Nothing a pack can be is over 2 GiB; a folder reports a far larger size on some systems.
        if (!readWholeFile(folder + "/RP" + decimal(n), file, std::numeric_limits<int32_t>::max())) return false;
        if (!parsePack(file, packs_[n - 1])) return false;
    }
    return true;
}

const Pack* ResourceManager::pack(int32_t n) const {
    if (n < 1 || n > 3) return nullptr;
    return &packs_[n - 1];
}

ResourceEntry ResourceManager::getEntry(int32_t id) {
    if (packOf(id) != 0) currentPack = packOf(id);
    const Pack* p = pack(currentPack);
    int32_t index = indexOf(id);
    if (p == nullptr || index >= p->count()) return {};
    ResourceEntry e;
    e.size = p->sizes[index];
    if (!p->data.empty()) e.data = p->data.data() + p->offsets[index];
    return e;
}

int32_t ResourceManager::getEntryType(int32_t id) {
    if (packOf(id) != 0) currentPack = packOf(id);
    const Pack* p = pack(currentPack);
    int32_t index = indexOf(id);
    if (p == nullptr || index >= p->count()) return -1;
    return p->types[index];
}

Arr<int8_t> ResourceManager::currentPackTypes() const {
    const Pack* p = pack(currentPack);
    Arr<int8_t> types(p ? p->count() : 0);
    if (p && !p->types.empty()) std::copy(p->types.begin(), p->types.end(), types.raw());
    return types;
}

void ResourceManager::loadTextTable(int32_t id) {
    if (id == -1) return;
    decodeTextTable(getEntry(id), textData, textOffsets);
}

String ResourceManager::getText(int32_t k) const {
    if (k < 0 || static_cast<int64_t>(k) + 1 >= static_cast<int64_t>(textOffsets.size()))
        return String(std::u16string());
    int32_t from = textOffsets[static_cast<size_t>(k)];
    int32_t to = textOffsets[static_cast<size_t>(k) + 1];
    return String::fromModifiedUtf8(textData.data() + from, to - from);
}

}  // namespace tn
