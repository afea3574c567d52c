/*
 * Implements the test's signing key with Windows CNG. The constructor opens the ECDSA provider and
 * then generates and finalizes a key pair, which both other operations use until the destructor
 * releases the key and then the provider. A failing call throws, so a test never goes on with a
 * half-made key or signature.
 */
#include <windows.h>
#include <bcrypt.h>

#include <stdexcept>

#include "launcher/update/release_signature.h"
#include "test_signer.h"

namespace tn::test {

struct TestSigner::Key {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_KEY_HANDLE key = nullptr;
};

TestSigner::TestSigner() : key_(std::make_unique<Key>()) {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&key_->algorithm, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(BCryptGenerateKeyPair(key_->algorithm, &key_->key, 256, 0)) ||
        !BCRYPT_SUCCESS(BCryptFinalizeKeyPair(key_->key, 0)))
        throw std::runtime_error("no test key");
}

TestSigner::~TestSigner() {
    if (key_->key) BCryptDestroyKey(key_->key);
    if (key_->algorithm) BCryptCloseAlgorithmProvider(key_->algorithm, 0);
}

std::vector<uint8_t> TestSigner::publicKey() const {
    unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    ULONG n = 0;
    if (!BCRYPT_SUCCESS(BCryptExportKey(key_->key, nullptr, BCRYPT_ECCPUBLIC_BLOB, blob, sizeof blob, &n, 0)) ||
        n != sizeof blob)
        throw std::runtime_error("no public key");
    // The exported blob is a header followed by x and y, 32 bytes each; skipping the header leaves
    // the 64 raw bytes.
    return std::vector<uint8_t>(blob + sizeof(BCRYPT_ECCKEY_BLOB), blob + sizeof blob);
}

std::vector<uint8_t> TestSigner::sign(const std::vector<uint8_t>& data) const {
    unsigned char digest[32];
    tn::Sha256 hash;
    if (!hash.update(data.data(), data.size()) || !hash.finish(digest)) throw std::runtime_error("hash");
    std::vector<uint8_t> out(64);
    ULONG n = 0;
    // CNG signs the finished digest, not the data, and yields r and s of 32 bytes each, so any
    // length but 64 is an error.
    if (!BCRYPT_SUCCESS(BCryptSignHash(key_->key, nullptr, digest, sizeof digest, out.data(), 64, &n, 0)) || n != 64)
        throw std::runtime_error("sign");
    return out;
}

}  // namespace tn::test
