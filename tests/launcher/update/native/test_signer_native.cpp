/*
 * Makes a fresh P-256 key with OpenSSL and signs data with it, so that tests have signatures and
 * the public key that goes with them. Both are handed out as 64 raw bytes, not in OpenSSL's own
 * encodings.
 */
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "test_signer.h"

namespace tn::test {

struct TestSigner::Key {
    EVP_PKEY* pkey = nullptr;
};

TestSigner::TestSigner() : key_(std::make_unique<Key>()) {
    key_->pkey = EVP_EC_gen("P-256");
    if (!key_->pkey) throw std::runtime_error("no test key");
}

TestSigner::~TestSigner() { EVP_PKEY_free(key_->pkey); }

std::vector<uint8_t> TestSigner::publicKey() const {
    unsigned char point[65];
    size_t n = 0;
    if (EVP_PKEY_get_octet_string_param(key_->pkey, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &n) != 1 || n != 65)
        throw std::runtime_error("no public key");
    // The first of the 65 bytes marks the point format; without it X and Y remain, 32 bytes each.
    return std::vector<uint8_t>(point + 1, point + 65);
}

std::vector<uint8_t> TestSigner::sign(const std::vector<uint8_t>& data) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t n = 0;
    std::vector<unsigned char> der;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_->pkey) != 1 ||
        EVP_DigestSign(ctx, nullptr, &n, data.data(), data.size()) != 1)
        throw std::runtime_error("sign");
    der.resize(n);
    // n goes in as the largest possible DER size and comes back as the real one, which can be
    // smaller.
    if (EVP_DigestSign(ctx, der.data(), &n, data.data(), data.size()) != 1) throw std::runtime_error("sign");
    EVP_MD_CTX_free(ctx);
    const unsigned char* p = der.data();
    ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(n));
    std::vector<uint8_t> out(64);
    // Pads with leading zeros, so a short r or s still fills its 32 bytes.
    BN_bn2binpad(ECDSA_SIG_get0_r(sig), out.data(), 32);
    BN_bn2binpad(ECDSA_SIG_get0_s(sig), out.data() + 32, 32);
    ECDSA_SIG_free(sig);
    return out;
}

}  // namespace tn::test
