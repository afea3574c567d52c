/*
 * Turns a picture request into a text key and looks it up in a map, fetching and decoding the
 * entry only when the key is new.
 */
#include "runtime/image_cache.h"

#include "runtime/image_decoder.h"
#include "runtime/png_palette.h"
#include "runtime/resource_packs.h"

namespace tn {

std::string imageCacheKey(int32_t pack, int32_t id, const Arr<int8_t>& palette) {
    std::string key = decimal(pack);
    key += '/';
    key += decimal(id);
    // Without a palette, entry 7 of pack 2 has the key 2/7; an empty but non-null palette still
    // adds a suffix.
    if (!palette.isNull()) {
        key += ':';
        key += std::to_string(paletteHash(palette.raw(), palette.length));
    }
    return key;
}

bool decodeImage(ResourceManager& resources, int32_t id, const Arr<int8_t>& palette, Image& target) {
    const ResourceEntry entry = resources.getEntry(id);
    return decodeImageBytes(entry.data, entry.size, palette, target);
}

const Image* ImageCache::createImage(ResourceManager& resources, int32_t id, const Arr<int8_t>& palette) {
    resources.getEntry(id);  // selects the identifier's pack, which the key names
    std::string key = imageCacheKey(resources.currentPack, id, palette);
    auto found = images_.find(key);
    if (found != images_.end()) return found->second.get();
    ++decodes_;
    auto image = std::make_unique<Image>();
    if (!decodeImage(resources, id, palette, *image)) image.reset();
    // The map holds the image through a unique_ptr, so the returned pointer stays valid while
    // later pictures are added.
    return images_.emplace(std::move(key), std::move(image)).first->second.get();
}

}  // namespace tn
