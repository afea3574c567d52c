// The hex decoding of keys: any text either decodes to half its length in
// bytes, which encode back to the same digits, or is refused with nothing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/update/release_signature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> bytes;
    if (!tn::decodeHex(text, bytes)) {
        if (!bytes.empty()) std::abort();
        return 0;
    }
    if (bytes.size() * 2 != text.size()) std::abort();
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char hi = static_cast<char>(text[2 * i] | 0x20), lo = static_cast<char>(text[2 * i + 1] | 0x20);
        if (digits[bytes[i] >> 4] != hi || digits[bytes[i] & 15] != lo) std::abort();
    }
    return 0;
}
