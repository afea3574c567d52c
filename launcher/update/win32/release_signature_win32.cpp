// SHA-256 and ECDSA P-256 verification through Windows CNG.
#include <windows.h>
#include <bcrypt.h>

#include <cstring>

#include "launcher/update/release_signature.h"

namespace tn {

// The hash is created from the algorithm provider, so the provider must outlive it. Once failed is
// set it is never cleared, and both update and finish refuse from then on.
struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    // The hash is only created when the provider opened; after a failure the handles not obtained
    // remain null, which the destructor relies on.
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0)))
        state_->failed = true;
}

Sha256::~Sha256() {
    if (state_->hash) BCryptDestroyHash(state_->hash);
    if (state_->algorithm) BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

bool Sha256::update(const uint8_t* bytes, size_t count) {
    while (!state_->failed && count > 0) {
        // CNG takes a 32-bit length, so larger input goes in steps of 1 GiB: 2.5 GiB becomes 1, 1
        // and 0.5 GiB.
        ULONG n = count > 0x40000000 ? 0x40000000 : static_cast<ULONG>(count);
        if (!BCRYPT_SUCCESS(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes), n, 0))) state_->failed = true;
        bytes += n;
        count -= n;
    }
    return !state_->failed;
}

bool Sha256::finish(uint8_t digest[32]) {
    if (state_->failed) return false;
    state_->failed = true;  // a hash finishes once
    return BCRYPT_SUCCESS(BCryptFinishHash(state_->hash, digest, 32, 0));
}

// Any failure, whether in opening the provider, importing the key or checking the signature, comes
// back as false.
bool verifyP256Digest(const uint8_t digest[32], const uint8_t signature[kSignatureSize],
                      const uint8_t publicKey[kPublicKeySize]) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) return false;
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + kPublicKeySize];
    BCRYPT_ECCKEY_BLOB header;
    header.dwMagic = BCRYPT_ECDSA_PUBLIC_P256_MAGIC;
    // Bytes per coordinate: the key follows the header as X and then Y, 32 bytes each, without a
    // leading format byte.
    header.cbKey = 32;
    std::memcpy(blob, &header, sizeof header);
    std::memcpy(blob + sizeof header, publicKey, kPublicKeySize);
    BCRYPT_KEY_HANDLE key = nullptr;
    bool ok =
        BCRYPT_SUCCESS(BCryptImportKeyPair(algorithm, nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob, sizeof blob, 0));
    if (ok) {
        // CNG expects the signature as raw r followed by s, not in DER form.
        ok = BCRYPT_SUCCESS(BCryptVerifySignature(key, nullptr, const_cast<PUCHAR>(digest), 32,
                                                  const_cast<PUCHAR>(signature), kSignatureSize, 0));
        BCryptDestroyKey(key);
    }
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return ok;
}

}  // namespace tn
