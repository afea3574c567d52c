// SHA-256 and ECDSA P-256 verification through OpenSSL's libcrypto, so that
// the Linux tests check real signatures too.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include "launcher/update/release_signature.h"

namespace tn {

// Once failed is set it stays set, and every later update() or finish() returns false. A caller
// may therefore check only the result of finish().
struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
    bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    state_->ctx = EVP_MD_CTX_new();
    if (!state_->ctx || EVP_DigestInit_ex(state_->ctx, EVP_sha256(), nullptr) != 1) state_->failed = true;
}

Sha256::~Sha256() { EVP_MD_CTX_free(state_->ctx); }

bool Sha256::update(const uint8_t* bytes, size_t count) {
    if (!state_->failed && EVP_DigestUpdate(state_->ctx, bytes, count) != 1) state_->failed = true;
    return !state_->failed;
}

bool Sha256::finish(uint8_t digest[32]) {
    if (state_->failed) return false;
    // Finalising ends the context's use, so the state is marked failed first: a second finish() or
    // a late update() returns false instead of touching a finished context.
    state_->failed = true;
    unsigned int n = 0;
    return EVP_DigestFinal_ex(state_->ctx, digest, &n) == 1 && n == 32;
}

bool verifyP256Digest(const uint8_t digest[32], const uint8_t signature[kSignatureSize],
                      const uint8_t publicKey[kPublicKeySize]) {
    // OpenSSL takes the point with a leading format byte, so the 64 bytes of x and y become 65
    // here.
    unsigned char point[1 + kPublicKeySize];
    point[0] = 0x04;  // uncompressed point
    for (size_t i = 0; i < kPublicKeySize; ++i) point[1 + i] = publicKey[i];

    bool ok = false;
    EVP_PKEY* pkey = nullptr;
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* build = EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr);
    if (bld && build && OSSL_PARAM_BLD_push_utf8_string(bld, OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) == 1 &&
        OSSL_PARAM_BLD_push_octet_string(bld, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point) == 1 &&
        (params = OSSL_PARAM_BLD_to_param(bld)) != nullptr && EVP_PKEY_fromdata_init(build) == 1 &&
        EVP_PKEY_fromdata(build, &pkey, EVP_PKEY_PUBLIC_KEY, params) == 1) {
        // EVP_PKEY_verify expects a DER-encoded signature, so the two fixed 32-byte halves are
        // turned into numbers and encoded again.
        ECDSA_SIG* sig = ECDSA_SIG_new();
        BIGNUM* r = BN_bin2bn(signature, 32, nullptr);
        BIGNUM* s = BN_bin2bn(signature + 32, 32, nullptr);
        if (sig && r && s && ECDSA_SIG_set0(sig, r, s) == 1) {
            // Without this the BN_free calls below would free both numbers a second time. When
            // ECDSA_SIG_set0 fails they still belong to this function.
            r = s = nullptr;  // owned by sig now
            unsigned char* der = nullptr;
            int derLength = i2d_ECDSA_SIG(sig, &der);
            EVP_PKEY_CTX* verify = EVP_PKEY_CTX_new(pkey, nullptr);
            if (derLength > 0 && verify && EVP_PKEY_verify_init(verify) == 1 &&
                EVP_PKEY_CTX_set_signature_md(verify, EVP_sha256()) == 1)
                ok = EVP_PKEY_verify(verify, der, static_cast<size_t>(derLength), digest, 32) == 1;
            EVP_PKEY_CTX_free(verify);
            OPENSSL_free(der);
        }
        BN_free(r);
        BN_free(s);
        ECDSA_SIG_free(sig);
    }
    // These calls accept null, so one clean-up serves every point at which the chain above can
    // stop.
    EVP_PKEY_free(pkey);
    EVP_PKEY_CTX_free(build);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    return ok;
}

}  // namespace tn
