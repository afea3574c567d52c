// Detached signatures of release archives: ECDSA P-256 over the SHA-256 of
// the whole file. A signature file holds exactly 64 bytes, r then s, each a
// 32-byte big-endian number (the form Windows CNG signs and verifies). A
// public key is 64 bytes, the point's x then y, each 32 bytes big-endian;
// in settings it is written as 128 hexadecimal digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tn {

inline constexpr size_t kSignatureSize = 64;
inline constexpr size_t kPublicKeySize = 64;

// Hexadecimal text (either case, no separators) to bytes; false on odd
// length or a character that is not a hexadecimal digit.
bool decodeHex(const std::string& text, std::vector<uint8_t>& bytes);

// The release key compiled into this launcher.
std::vector<uint8_t> builtInReleaseKey();

enum class SignatureCheck { Valid, Mismatch, Unreadable };

// Hashes the file and checks the signature against the key. Unreadable when
// the file cannot be read (error names it); Mismatch for a wrong signature,
// a wrong key or a signature of the wrong size.
SignatureCheck verifyFileSignature(const std::string& path, const std::vector<uint8_t>& signature,
                                   const std::vector<uint8_t>& publicKey, std::string& error);

// Platform back end (CNG on Windows, OpenSSL's libcrypto on Linux).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    bool update(const uint8_t* bytes, size_t count);
    bool finish(uint8_t digest[32]);

private:
    struct State;
    std::unique_ptr<State> state_;
};

bool verifyP256Digest(const uint8_t digest[32], const uint8_t signature[kSignatureSize],
                      const uint8_t publicKey[kPublicKeySize]);

}  // namespace tn
