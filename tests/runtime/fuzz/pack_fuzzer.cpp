// Any bytes as a pack file and as a text table entry: both must be refused
// or accepted without a read outside the input, and every entry of an
// accepted pack must stream to its exact end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/resource_packs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);

    std::vector<int8_t> textData;
    std::vector<int32_t> textOffsets;
    tn::decodeTextTable({file.data(), static_cast<int32_t>(file.size() & 0xFFFF)}, textData, textOffsets);
    if (size <= 0xFFFF && textData.size() > size + 0x7FFF) __builtin_trap();  // padding stays bounded

    tn::Pack pack;
    if (!tn::parsePack(file, pack)) return 0;
    if (pack.offsets.back() != static_cast<int32_t>(pack.data.size())) __builtin_trap();
    for (int32_t i = 0; i < pack.count(); ++i) {
        tn::ReadStream s{pack.data.data() + pack.offsets[i], pack.sizes[i], 0};
        try {
            for (;;) s.readByte();
        } catch (const tn::JavaException&) {
        }
        if (s.position != pack.sizes[i]) __builtin_trap();
    }
    return 0;
}
