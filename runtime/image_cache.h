// Every picture the game asks for, decoded once per (entry, palette) and
// kept until the engine goes. A failed decode is remembered as null.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/image.h"
#include "runtime/java_types.h"

namespace tn {

class ResourceManager;

// Cache key: the pack selected by the identifier, "/", the identifier as
// given, and with a palette ":" and the FNV-1a hash of its bytes.
std::string imageCacheKey(int32_t pack, int32_t id, const Arr<int8_t>& palette);

// Decodes the entry (with the palette patched in when not null) into target.
bool decodeImage(ResourceManager& resources, int32_t id, const Arr<int8_t>& palette, Image& target);

class ImageCache {
public:
    // The cached image for the identifier and palette, decoding it on first
    // request; null when the entry is missing or cannot be decoded.
    const Image* createImage(ResourceManager& resources, int32_t id, const Arr<int8_t>& palette);

    size_t size() const { return images_.size(); }
    int32_t decodeCount() const { return decodes_; }

private:
    std::map<std::string, std::unique_ptr<Image>> images_;
    int32_t decodes_ = 0;
};

}  // namespace tn
