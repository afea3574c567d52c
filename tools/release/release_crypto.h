// Release keys and signatures with OpenSSL (Linux only): the counterpart of
// the launcher's check. Keys are P-256 private keys in PEM files; public keys
// and signatures use the launcher's raw forms (see release_signature.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn::tools {

// Creates a new key pair and writes the private key as PEM (mode 0600).
bool generateReleaseKey(const std::string& privateKeyPath, std::string& error);

// The 64-byte public key (x||y) of a private key file.
bool releasePublicKey(const std::string& privateKeyPath, std::vector<uint8_t>& publicKey, std::string& error);

// Signs the SHA-256 of a file: 64 bytes r||s.
bool signFile(const std::string& privateKeyPath, const std::string& file, std::vector<uint8_t>& signature,
              std::string& error);

std::string toHex(const std::vector<uint8_t>& bytes);

}  // namespace tn::tools
