/*
 * Checks a file against a detached signature by hashing it in pieces and handing the digest to the
 * platform's verifyP256Digest. Keys reach it as bytes, which decodeHex makes from their
 * hexadecimal text.
 */
#include "launcher/update/release_signature.h"

#include <cstdio>

#include "launcher/install/ascii.h"
#include "launcher/update/release_key_value.h"
#include "runtime/file_io.h"

namespace tn {

bool decodeHex(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigitValue(text[i]);
        int lo = hexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0) {
            bytes.clear();
            return false;
        }
        // For example "a7" gives 10 * 16 + 7 = 167.
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Text that is not valid hex yields an empty key, which verifyFileSignature answers with Mismatch.
std::vector<uint8_t> builtInReleaseKey() {
    std::vector<uint8_t> key;
    decodeHex(TN_RELEASE_PUBLIC_KEY, key);
    return key;
}

SignatureCheck verifyFileSignature(const std::string& path, const std::vector<uint8_t>& signature,
                                   const std::vector<uint8_t>& publicKey, std::string& error) {
    error.clear();
    std::FILE* f = openFile(path, "rb");
    if (!f) {
        error = "could not open " + path;
        return SignatureCheck::Unreadable;
    }
    Sha256 hash;
    std::vector<uint8_t> chunk(65536);
    bool ok = true;
    for (;;) {
        size_t got = std::fread(chunk.data(), 1, chunk.size(), f);
        if (got > 0 && !hash.update(chunk.data(), got)) ok = false;
        if (got < chunk.size()) {
            // A short read means either the end of the file or an error; without this test a
            // partly read file would be hashed as if whole.
            if (std::ferror(f)) ok = false;
            break;
        }
    }
    std::fclose(f);
    uint8_t digest[32];
    if (!ok || !hash.finish(digest)) {
        error = "could not read " + path;
        return SignatureCheck::Unreadable;
    }
    // verifyP256Digest gets bare pointers and reads fixed sizes, so both lengths must be right
    // before the call.
    if (signature.size() != kSignatureSize || publicKey.size() != kPublicKeySize) return SignatureCheck::Mismatch;
    return verifyP256Digest(digest, signature.data(), publicKey.data()) ? SignatureCheck::Valid
                                                                        : SignatureCheck::Mismatch;
}

}  // namespace tn
