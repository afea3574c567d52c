// tn_release: the release manager's tool.
//   tn_release keygen KEY.pem                      new key pair; prints the public key
//   tn_release public-key KEY.pem                  prints the public key (hex, for TN_RELEASE_PUBLIC_KEY)
//   tn_release sign KEY.pem ARCHIVE [SIGNATURE]    writes ARCHIVE.sig (64 bytes r||s)
//   tn_release verify PUBLIC-HEX ARCHIVE [SIGNATURE]
//   tn_release package OUT.zip NAME=FILE...        a release archive with these entries
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/update/release_signature.h"
#include "runtime/file_io.h"
#include "tools/release/release_crypto.h"
#include "tools/zip_writer/zip_writer.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: tn_release keygen KEY.pem\n"
                 "       tn_release public-key KEY.pem\n"
                 "       tn_release sign KEY.pem ARCHIVE [SIGNATURE]\n"
                 "       tn_release verify PUBLIC-HEX ARCHIVE [SIGNATURE]\n"
                 "       tn_release package OUT.zip NAME=FILE...\n");
    return 2;
}

int failWith(const std::string& message) {
    std::fprintf(stderr, "tn_release: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string command = argv[1];
    std::string error;
    if (command == "keygen" && argc == 3) {
        std::vector<uint8_t> key;
        if (!tn::tools::generateReleaseKey(argv[2], error) || !tn::tools::releasePublicKey(argv[2], key, error))
            return failWith(error);
        std::printf("%s\n", tn::tools::toHex(key).c_str());
        return 0;
    }
    if (command == "public-key" && argc == 3) {
        std::vector<uint8_t> key;
        if (!tn::tools::releasePublicKey(argv[2], key, error)) return failWith(error);
        std::printf("%s\n", tn::tools::toHex(key).c_str());
        return 0;
    }
    if (command == "sign" && (argc == 4 || argc == 5)) {
        std::string archive = argv[3];
        std::string out = argc == 5 ? argv[4] : archive + ".sig";
        std::vector<uint8_t> signature;
        if (!tn::tools::signFile(argv[2], archive, signature, error)) return failWith(error);
        if (!tn::writeFileAtomically(out, signature.data(), signature.size()))
            return failWith("could not write " + out);
        return 0;
    }
    if (command == "verify" && (argc == 4 || argc == 5)) {
        std::vector<uint8_t> key;
        if (!tn::decodeHex(argv[2], key) || key.size() != tn::kPublicKeySize)
            return failWith("the public key must be 128 hexadecimal digits");
        std::string archive = argv[3];
        std::string sigPath = argc == 5 ? argv[4] : archive + ".sig";
        std::vector<uint8_t> signature;
        if (!tn::readWholeFile(sigPath, signature)) return failWith("could not read " + sigPath);
        tn::SignatureCheck check = tn::verifyFileSignature(archive, signature, key, error);
        if (check == tn::SignatureCheck::Unreadable) return failWith(error);
        if (check == tn::SignatureCheck::Mismatch) return failWith("the signature does not match " + archive);
        std::printf("signature ok\n");
        return 0;
    }
    if (command == "package" && argc >= 4) {
        tn::tools::ZipWriter zip;
        for (int i = 3; i < argc; ++i) {
            std::string item = argv[i];
            size_t eq = item.find('=');
            if (eq == std::string::npos || eq == 0) return usage();
            std::vector<uint8_t> data;
            std::string file = item.substr(eq + 1);
            if (!tn::readWholeFile(file, data)) return failWith("could not read " + file);
            zip.add(item.substr(0, eq), data);
        }
        if (!zip.write(argv[2])) return failWith(std::string("could not write ") + argv[2]);
        return 0;
    }
    return usage();
}
