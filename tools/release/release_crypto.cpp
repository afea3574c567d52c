/*
 * Creates P-256 keys, derives their public half and signs files through OpenSSL. releasePublicKey
 * and signFile both load the key with readPrivateKey, then convert OpenSSL's encoding into a fixed
 * 64-byte form. Failures return false with a message in error, and the OpenSSL objects are freed
 * on those paths too.
 */
#include "tools/release/release_crypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <cstdio>

#include "runtime/file_io.h"

namespace tn::tools {

namespace {

// Returns a key the caller must free with EVP_PKEY_free, or null with error set. The type and size
// are checked here so callers can rely on 32-byte numbers.
EVP_PKEY* readPrivateKey(const std::string& path, std::string& error) {
    std::FILE* f = openFile(path, "rb");
    if (!f) {
        error = "could not open " + path;
        return nullptr;
    }
    EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    if (!key) {
        error = path + " is not a PEM private key";
        return nullptr;
    }
    if (!EVP_PKEY_is_a(key, "EC") || EVP_PKEY_get_bits(key) != 256) {
        EVP_PKEY_free(key);
        error = path + " is not a P-256 key";
        return nullptr;
    }
    return key;
}

}  // namespace

std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool generateReleaseKey(const std::string& privateKeyPath, std::string& error) {
    if (pathExists(privateKeyPath)) {
        error = privateKeyPath + " already exists; not overwriting a key";
        return false;
    }
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) {
        error = "could not generate a key";
        return false;
    }
    // The mask is narrowed before the file is created, so a new key file never has group or other
    // access, even briefly. umask affects the whole process, so the old value is restored at once.
    mode_t old = umask(077);
    std::FILE* f = openFile(privateKeyPath, "wb");
    umask(old);
    bool ok = f && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Buffered data may only reach the disk on close, so a failing fclose counts as a failed write
    // and the incomplete file is removed below.
    if (f && std::fclose(f) != 0) ok = false;
    EVP_PKEY_free(key);
    if (!ok) {
        error = "could not write " + privateKeyPath;
        removeFile(privateKeyPath);
    }
    return ok;
}

bool releasePublicKey(const std::string& privateKeyPath, std::vector<uint8_t>& publicKey, std::string& error) {
    EVP_PKEY* key = readPrivateKey(privateKeyPath, error);
    if (!key) return false;
    unsigned char point[65];
    size_t length = 0;
    // Asks for the uncompressed point explicitly, because a compressed one would carry only x. The
    // result is a 04 marker followed by 32 bytes each of x and y; the marker is dropped when
    // copying.
    bool ok = EVP_PKEY_set_utf8_string_param(key, OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT, "uncompressed") == 1 &&
              EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point, &length) == 1 &&
              length == 65 && point[0] == 0x04;
    EVP_PKEY_free(key);
    if (!ok) {
        error = "could not read the public key of " + privateKeyPath;
        return false;
    }
    publicKey.assign(point + 1, point + 65);
    return true;
}

bool signFile(const std::string& privateKeyPath, const std::string& file, std::vector<uint8_t>& signature,
              std::string& error) {
    std::vector<uint8_t> data;
    if (!readWholeFile(file, data)) {
        error = "could not read " + file;
        return false;
    }
    EVP_PKEY* key = readPrivateKey(privateKeyPath, error);
    if (!key) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::vector<unsigned char> der;
    size_t derLength = 0;
    // The first EVP_DigestSign call only reports the largest possible size. The second signs and
    // sets derLength to the actual length, which can be smaller, so parsing uses derLength and not
    // der.size().
    bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
              EVP_DigestSign(ctx, nullptr, &derLength, data.data(), data.size()) == 1;
    if (ok) {
        der.resize(derLength);
        ok = EVP_DigestSign(ctx, der.data(), &derLength, data.data(), data.size()) == 1;
    }
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    // OpenSSL signs in DER (SEQUENCE of r and s); the launcher reads r||s.
    const unsigned char* p = der.data();
    ECDSA_SIG* sig = ok ? d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(derLength)) : nullptr;
    if (sig) {
        signature.assign(64, 0);
        // Padding to 32 bytes matters because DER omits leading zeros: an r that fits in 31 bytes
        // must still fill its half, or s would start at the wrong offset.
        ok = BN_bn2binpad(ECDSA_SIG_get0_r(sig), signature.data(), 32) == 32 &&
             BN_bn2binpad(ECDSA_SIG_get0_s(sig), signature.data() + 32, 32) == 32;
        ECDSA_SIG_free(sig);
    } else {
        ok = false;
    }
    if (!ok) error = "could not sign " + file;
    return ok;
}

}  // namespace tn::tools
