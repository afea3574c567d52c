// tn_release: the release manager's tool.
//   tn_release keygen KEY.pem                      new key pair; prints the public key
//   tn_release public-key KEY.pem                  prints the public key (hex, for TN_RELEASE_PUBLIC_KEY)
//   tn_release sign KEY.pem ARCHIVE [SIGNATURE]    writes ARCHIVE.sig (64 bytes r||s)
//   tn_release verify PUBLIC-HEX ARCHIVE [SIGNATURE]
//   tn_release package OUT.zip NAME=FILE...        a release archive with these entries
//   tn_release check-package [--test-build] PUBLIC-HEX ARCHIVE VERSION [SIGNATURE]
//       the signature checks out against the key the launcher accepts, the
//       archive's version.txt says VERSION, and no program in it holds a
//       test switch (test builds' packages may)
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/install/zip_reader.h"
#include "launcher/update/release_signature.h"
#include "runtime/file_io.h"
#include "tools/release/release_crypto.h"
#include "tools/zip_writer/zip_writer.h"

namespace {

// Returns exit code 2 for a malformed command line, while failWith returns 1 for a command that
// was understood but failed, so scripts can tell them apart.
int usage() {
    std::fprintf(stderr,
                 "usage: tn_release keygen KEY.pem\n"
                 "       tn_release public-key KEY.pem\n"
                 "       tn_release sign KEY.pem ARCHIVE [SIGNATURE]\n"
                 "       tn_release verify PUBLIC-HEX ARCHIVE [SIGNATURE]\n"
                 "       tn_release package OUT.zip NAME=FILE...\n"
                 "       tn_release check-package [--test-build] PUBLIC-HEX ARCHIVE VERSION [SIGNATURE]\n");
    return 2;
}

int failWith(const std::string& message) {
    std::fprintf(stderr, "tn_release: %s\n", message.c_str());
    return 1;
}

// The environment variables only test builds read; a shipped program must
// not even hold their names (as narrow or as UTF-16 text).
const char* const kTestSwitches[] = {"TN_KEY_LOG", "TN_UPDATE_TEST_ORIGIN", "TN_UPDATE_TEST_REPORT"};

// Searches the raw bytes for both spellings. The wide form puts a zero after each character, as
// UTF-16 little-endian does for ASCII: "TN" becomes 54 00 4E 00. The match may start at any
// offset, aligned or not.
bool holds(const std::vector<uint8_t>& data, const std::string& text) {
    std::string wide;
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    const std::string bytes(data.begin(), data.end());
    return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
}

// Ignores ASCII case, so "Setup.EXE" counts as a program. Names shorter than the extension are
// refused first, since the subtraction below would wrap around.
bool endsWithExe(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return tail == ".exe";
}

// Keeps every entry of the archive in memory.
class EntryCollector : public tn::ZipSink {
public:
    // Entries stay in the order they are delivered, each with its own copy of the bytes, so
    // checkPackage can go through them after extraction has ended.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    bool start(std::string&) override { return true; }
    bool folder(const std::string&, std::string&) override { return true; }
    bool file(const std::string& name, const uint8_t* data, uint64_t size, std::string&) override {
        files.emplace_back(name, std::vector<uint8_t>(data, data + size));
        return true;
    }
};

// Checks the signature before unpacking anything, then examines the entries in memory without
// writing files. The first problem found ends the check with its own message, so a success line
// means every step passed.
int checkPackage(const std::string& keyHex, const std::string& archive, const std::string& version,
                 const std::string& sigPath, bool testBuild) {
    std::vector<uint8_t> key;
    if (!tn::decodeHex(keyHex, key) || key.size() != tn::kPublicKeySize)
        return failWith("the public key must be 128 hexadecimal digits");
    std::vector<uint8_t> signature;
    if (!tn::readWholeFile(sigPath, signature)) return failWith("could not read " + sigPath);
    std::string error;
    tn::SignatureCheck check = tn::verifyFileSignature(archive, signature, key, error);
    // An unreadable archive is kept apart from a mismatch, because the second message blames the
    // key pair and would mislead when the file simply could not be read.
    if (check == tn::SignatureCheck::Unreadable) return failWith(error);
    if (check == tn::SignatureCheck::Mismatch)
        return failWith("the signature of " + archive +
                        " does not match the launcher's release key: TN_RELEASE_PRIVATE_KEY and "
                        "TN_RELEASE_PUBLIC_KEY are not one key pair");
    std::vector<uint8_t> bytes;
    EntryCollector entries;
    if (!tn::readArchiveFile(archive, bytes, error) || !tn::extractArchiveBytes(bytes, entries, error))
        return failWith(error);
    bool versionSeen = false;
    for (const auto& [name, data] : entries.files) {
        // The name must match exactly, so a version.txt inside a subfolder does not count. Line
        // ends at the end of the text are dropped before comparing: "1.2.0\r\n" matches 1.2.0, but
        // "1.2" does not.
        if (name == "version.txt") {
            std::string text(data.begin(), data.end());
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text != version) return failWith(archive + ": version.txt says '" + text + "', not " + version);
            versionSeen = true;
        }
        // Only the search for test switches is skipped for test builds; their signature and
        // version are still checked.
        if (testBuild || !endsWithExe(name)) continue;
        for (const char* variable : kTestSwitches)
            if (holds(data, variable)) return failWith(archive + ": " + name + " reads the test switch " + variable);
    }
    // This can only be decided after the loop, since version.txt may be any entry in the archive.
    if (!versionSeen) return failWith(archive + " has no version.txt");
    std::printf("%s: signature ok, version %s, no test switches\n", archive.c_str(), version.c_str());
    return 0;
}

}  // namespace

// Each command tests its own argument count along with its name, so an unknown command and a known
// one with the wrong number of arguments both end at the usage text.
int main(int argc, char** argv) {
    if (argc < 3) return usage();
    std::string command = argv[1];
    std::string error;
    if (command == "keygen" && argc == 3) {
        std::vector<uint8_t> key;
        // The public key is read back from the file just written, so a printed key also shows that
        // the file can be loaded again. The order matters: the second call needs the file that the
        // first creates.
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
        // Nothing is written until signing has succeeded, so a signing failure leaves an existing
        // signature file as it was.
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
        // Any result other than the two failures below counts as a match, so a new SignatureCheck
        // value would need its own branch here and in checkPackage.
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
            // Splits at the first equals sign, so the file path may contain more of them but the
            // entry name cannot: "a.txt=out/x=y.txt" stores out/x=y.txt as a.txt. An empty entry
            // name is refused.
            size_t eq = item.find('=');
            if (eq == std::string::npos || eq == 0) return usage();
            std::vector<uint8_t> data;
            std::string file = item.substr(eq + 1);
            if (!tn::readWholeFile(file, data)) return failWith("could not read " + file);
            zip.add(item.substr(0, eq), data);
        }
        // The archive is written only after every input has been read, so a missing file stops the
        // command before OUT.zip is touched.
        if (!zip.write(argv[2])) return failWith(std::string("could not write ") + argv[2]);
        return 0;
    }
    if (command == "check-package") {
        const bool testBuild = argc > 2 && std::string(argv[2]) == "--test-build";
        // Shifting the argument pointer past the option gives both forms the same positions. With
        // --test-build, a key, an archive and a version, argc is 6, n is 5 and a[2] is the key,
        // just as without the option.
        char** a = argv + (testBuild ? 1 : 0);
        const int n = argc - (testBuild ? 1 : 0);
        if (n != 5 && n != 6) return usage();
        std::string archive = a[3];
        return checkPackage(a[2], archive, a[4], n == 6 ? a[5] : archive + ".sig", testBuild);
    }
    return usage();
}
