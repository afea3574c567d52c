// A throwaway P-256 key pair made by the test, signing in the launcher's
// raw form (r||s over SHA-256).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tn::test {

class TestSigner {
public:
    TestSigner();
    ~TestSigner();
    std::vector<uint8_t> publicKey() const;  // x||y
    std::vector<uint8_t> sign(const std::vector<uint8_t>& data) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

}  // namespace tn::test
