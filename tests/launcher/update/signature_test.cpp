/*
 * Signs a file with a fresh TestSigner key and checks that verifyFileSignature accepts that file,
 * signature and key together, then changes one of them at a time and expects a mismatch. The hex
 * decoding and the size of the built-in key are checked separately.
 */
#include <gtest/gtest.h>

#include "launcher/update/release_signature.h"
#include "support/temp_dir.h"
#include "test_signer.h"

namespace {

TEST(ReleaseSignature, AcceptsOnlyTheSignersSignatureOfTheseBytes) {
    tn::test::TempDir tmp;
    tn::test::TestSigner signer;
    std::vector<uint8_t> data(200000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    tn::test::writeBytes(tmp.file("a.zip"), std::string(data.begin(), data.end()));
    std::vector<uint8_t> sig = signer.sign(data);
    std::vector<uint8_t> key = signer.publicKey();
    std::string error;
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), sig, key, error), tn::SignatureCheck::Valid);

    std::vector<uint8_t> flipped = sig;
    flipped[10] ^= 0x01;
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), flipped, key, error), tn::SignatureCheck::Mismatch);
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), sig, tn::test::TestSigner().publicKey(), error),
              tn::SignatureCheck::Mismatch);
    // 63 bytes instead of 64: a wrong length counts as a mismatch, not as an error of its own.
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), std::vector<uint8_t>(sig.begin(), sig.end() - 1), key, error),
              tn::SignatureCheck::Mismatch);
    // The right length is not enough: ECDSA allows neither r nor s to be zero.
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), std::vector<uint8_t>(64, 0), key, error),
              tn::SignatureCheck::Mismatch);

    // Only the last of the 200000 bytes changes, so a check that stopped after a first block would
    // miss it.
    data[199999] ^= 0x80;
    tn::test::writeBytes(tmp.file("a.zip"), std::string(data.begin(), data.end()));
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("a.zip"), sig, key, error), tn::SignatureCheck::Mismatch);
    // A file that cannot be opened is kept apart from a bad signature and gets an error text.
    EXPECT_EQ(tn::verifyFileSignature(tmp.file("missing.zip"), sig, key, error), tn::SignatureCheck::Unreadable);
    EXPECT_EQ(error, "could not open " + tmp.file("missing.zip"));
}

TEST(ReleaseSignature, BuiltInKeyIsAWellFormedKeyAndHexIsStrict) {
    EXPECT_EQ(tn::builtInReleaseKey().size(), tn::kPublicKeySize);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(tn::decodeHex("00ffA5", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xff, 0xa5}));
    // An odd number of digits cannot be split into bytes.
    EXPECT_FALSE(tn::decodeHex("abc", bytes));
    EXPECT_FALSE(tn::decodeHex("zz", bytes));
}

}  // namespace
