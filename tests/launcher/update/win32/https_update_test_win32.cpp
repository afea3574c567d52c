// The updater against a real local HTTPS server (https_server.py, started by
// https_test.sh with a throwaway CA trusted in this Wine prefix only).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "launcher/update/https_client.h"
#include "launcher/update/release_check.h"
#include "launcher/update/staged_install.h"
#include "launcher/update/win32/update_worker_win32.h"
#include "runtime/file_io.h"
#include "runtime/win32/text_win32.h"
#include "support/temp_dir.h"
#include "test_signer.h"
#include "tools/zip_writer/zip_writer.h"

namespace fs = std::filesystem;
using tn::test::pathOf;
using tn::test::readBytes;
using tn::test::writeBytes;

namespace {

// The result of getEnvironment is dropped; SetUp tests the strings for emptiness instead.
std::string env(const char* name) {
    std::string value;
    tn::getEnvironment(name, value);
    return value;
}

// Has no leading slash, because it is joined both to the served folder and, after a "/", to the
// request path expected in the log.
const std::string kListPath = "repos/tinhollow-port/tbx-j2me-remastered/releases";

// Ties the server's address to the folder it serves: a file written by serve("x/y") is then
// fetched as origin + "/x/y". Both come from the environment, and a fatal failure in SetUp keeps
// the test body from running.
class Https : public ::testing::Test {
public:
    std::string origin = env("TN_TEST_HTTPS_ORIGIN");
    std::string root = env("TN_TEST_SERVE_ROOT");

    void SetUp() override {
        ASSERT_FALSE(origin.empty()) << "run through https_test.sh";
        ASSERT_FALSE(root.empty());
    }

    void serve(const std::string& path, const std::string& bytes) {
        fs::create_directories(pathOf(root + "/" + path).parent_path());
        writeBytes(root + "/" + path, bytes);
    }

    // Splits the server's log into one entry per request. A final line break adds no empty entry,
    // and a last line without one still counts: "a\nb\n" and "a\nb" both give two.
    std::vector<std::string> requestLog() {
        std::string text = readBytes(root + "/requests.log");
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
};

// One entry of the release list as JSON with a single asset. Nothing is escaped, so tag and url
// must hold no quotes or backslashes.
std::string release(const std::string& tag, const std::string& url) {
    return "{\"tag_name\": \"" + tag + "\", \"assets\": [{\"browser_download_url\": \"" + url + "\"}]}";
}

TEST_F(Https, ReleaseListIsAskedForAsTheServiceExpectsAndScannedInOrder) {
    // The first two entries must be passed over: one has another tag prefix, the other an asset
    // called b.ZIP. Of the two that fit, 1.0.1 is expected although 2.0.0 is higher, because the
    // first fit in list order wins.
    serve(kListPath, "[" + release("other-v9.0.0", "https://h/o.zip") + ",\n" +
                         release("tinhollow-v3.0.0", "https://h/b.ZIP") + ",\n" +
                         release("tinhollow-v1.0.1", "https://h/dl/tinhollow-v1.0.1.zip") + ",\n" +
                         release("tinhollow-v2.0.0", "https://h/dl/tinhollow-v2.0.0.zip") + "]");
    tn::CheckResult result = tn::runReleaseCheck(tn::fetchUrl, origin);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.release.tag, "tinhollow-v1.0.1");
    EXPECT_EQ(result.release.assetName, "tinhollow-v1.0.1.zip");
    EXPECT_EQ(tn::checkOutcome(result, "1.0.0").updateLine, "Version 1.0.1 is available");
    std::vector<std::string> log = requestLog();
    ASSERT_FALSE(log.empty());
    // Tests in this program share the log and nothing here clears it, so only the newest line is
    // compared. Its tab-separated fields are the path with its query, the user agent and the
    // accepted type.
    EXPECT_EQ(log.back(),
              "/" + kListPath + "?per_page=20\tTinhollowRemastered-Launcher/1.0\tapplication/vnd.github+json");
}

TEST_F(Https, StatusCodesAndOversizedListsGiveTheirTexts) {
    std::string error;
    EXPECT_FALSE(tn::fetchUrl(origin + "/status/403/x", nullptr, nullptr, nullptr, nullptr, error));
    EXPECT_EQ(error, "GitHub is rate-limiting this connection -- try again later");
    EXPECT_FALSE(tn::fetchUrl(origin + "/status/500/x", nullptr, nullptr, nullptr, nullptr, error));
    EXPECT_EQ(error, "server returned HTTP 500");
    EXPECT_FALSE(tn::fetchUrl(origin + "/no-such-file", nullptr, nullptr, nullptr, nullptr, error));
    EXPECT_EQ(error, "no release found (HTTP 404)");
    EXPECT_FALSE(tn::fetchUrl("not a url", nullptr, nullptr, nullptr, nullptr, error));
    EXPECT_EQ(error, "malformed URL");

    // Five MiB of blanks must be cut off during the transfer, which is why the expected error
    // speaks of a stop and not of bad JSON. The "big/" folder acts as an origin of its own, so the
    // list of the other test is left alone.
    serve("big/" + kListPath, std::string(5 * 1024 * 1024, ' '));
    tn::CheckResult result = tn::runReleaseCheck(tn::fetchUrl, origin + "/big");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "the transfer was stopped");
}

TEST_F(Https, DownloadsWithAndWithoutContentLength) {
    // 1572864 is 1.5 * 1024 * 1024, so with the extra 1000 bytes the size still shows as 1.5 MB.
    std::string body(1572864 + 1000, 'd');
    // Breaks up the run of equal bytes, so that lost or misplaced pieces show in the comparison.
    // Byte 997, for instance, becomes 229, its index modulo 256.
    for (size_t i = 0; i < body.size(); i += 997) body[i] = static_cast<char>(i);
    serve("files/payload.bin", body);
    tn::test::TempDir tmp;
    struct Case {
        std::string path;
        uint64_t total;
        std::string lastLine;
    };
    // Without a content length the total is reported as 0, and the progress line then falls back
    // to the text stored in the record.
    const Case cases[] = {
        {"/files/payload.bin", body.size(), "Downloading 1.5 MB of 1.5 MB"},
        {"/nolength/files/payload.bin", 0, "Downloading tinhollow-v1.0.1\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        std::vector<tn::ProgressRecord> records;
        // The callback holds a reference to records, so both are made anew for each case and live
        // until its checks are done.
        tn::DownloadProgress progress = [&](uint64_t r, uint64_t t) {
            records.push_back({0, r, t, "Downloading tinhollow-v1.0.1\xE2\x80\xA6"});
        };
        std::string error;
        ASSERT_TRUE(tn::downloadToFile(origin + c.path, tmp.file("out.bin"), progress, error)) << error;
        EXPECT_EQ(readBytes(tmp.file("out.bin")), body) << c.path;
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().received, body.size()) << c.path;
        for (const auto& r : records) EXPECT_EQ(r.total, c.total) << c.path;
        std::string line;
        ASSERT_TRUE(tn::progressLine(records.back(), line));
        EXPECT_EQ(line, c.lastLine) << c.path;
        EXPECT_GE(records.size(), 2u);  // delivered in chunks
    }
}

// Adds an old installation in a temporary folder and a release signed with a key made for the
// test. A test builds the zip, serves it with its signature at the same path plus ".sig", and
// calls update(), which runs the staged install against that folder.
class HttpsUpdate : public Https {
public:
    tn::test::TempDir tmp;
    // Initialised from tmp, so it must stay declared after it.
    std::string inst = tmp.file("install");
    tn::test::TestSigner signer;
    tn::UpdateEnvironment environment = tn::systemUpdateEnvironment("1.0.0");
    std::string standin;

    void SetUp() override {
        Https::SetUp();
        fs::create_directories(pathOf(inst + "/bin"));
        writeBytes(inst + "/Tinhollow.exe", "old launcher");
        writeBytes(inst + "/bin/tinhollow_port.exe", "old game");
        // Replaces the key the updater checks against, so that signatures made by signer are
        // accepted. The rest of the environment stays as the system one.
        environment.publicKey = signer.publicKey();
        // Must be a real program, since the install test starts it after the update.
        standin = readBytes(env("TN_TEST_STANDIN"));
        ASSERT_FALSE(standin.empty());
    }

    std::string build() {
        tn::tools::ZipWriter zip;
        zip.add("Tinhollow.exe", std::vector<uint8_t>(standin.begin(), standin.end()));
        zip.add("bin/tinhollow_port.exe", std::string("new game"));
        zip.add("LICENSES/zlib.txt", std::string("notice"));
        zip.add("README.txt", std::string("read me"));
        zip.add("version.txt", std::string("1.0.1\n"));
        std::vector<uint8_t> bytes = zip.build();
        return std::string(bytes.begin(), bytes.end());
    }

    // Signs the bytes of the whole zip; the raw signature is itself the content of the ".sig"
    // file.
    std::string sign(const std::string& bytes) {
        std::vector<uint8_t> sig = signer.sign(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return std::string(sig.begin(), sig.end());
    }

    // The installation as the launcher spells its own folder: "Z:\\...\\install".
    static std::string windowsSpelling(const std::string& path) {
        wchar_t full[4096];
        DWORD n = GetFullPathNameW(pathOf(path).wstring().c_str(), 4096, full, nullptr);
        // GetFullPathNameW returns 0 on failure and the needed size when the buffer is too small,
        // so in both cases the path is handed back unchanged.
        return n == 0 || n >= 4096 ? path : tn::narrow(std::wstring(full, n));
    }

    bool update(const std::string& url, std::string& error) {
        // The asset name deliberately differs from the file name in the URL; the install must work
        // from the URL.
        tn::ReleaseInfo release{"tinhollow-v1.0.1", "1.0.1", "whatever.zip", url};
        return tn::stagedInstall(windowsSpelling(inst), release, nullptr, error, environment);
    }
};

TEST_F(HttpsUpdate, ASignedBuildInstallsAndTheNewLauncherStarts) {
    std::string zip = build();
    serve("dl/good/tinhollow-v1.0.1.zip", zip);
    serve("dl/good/tinhollow-v1.0.1.zip.sig", sign(zip));
    std::string error;
    ASSERT_TRUE(update(origin + "/dl/good/tinhollow-v1.0.1.zip", error)) << error;
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), standin);
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe.old"), "old launcher");
    EXPECT_EQ(readBytes(inst + "/bin/tinhollow_port.exe"), "new game");
    EXPECT_EQ(readBytes(inst + "/LICENSES/zlib.txt"), "notice");
    EXPECT_EQ(readBytes(inst + "/README.txt"), "read me");
    EXPECT_FALSE(fs::exists(pathOf(inst + "/README.txt.old")));
    EXPECT_FALSE(fs::exists(pathOf(inst + "/update")));

    ASSERT_TRUE(tn::relaunchLauncher(inst));
    // The stand-in renames its marker into place once written; a process
    // start under Wine on a loaded machine can take many seconds.
    std::string marker = inst + "/relaunched.txt";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(pathOf(marker)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(pathOf(marker)));
    std::string text = readBytes(marker);
    std::wstring wide(reinterpret_cast<const wchar_t*>(text.data()), text.size() / 2);
    EXPECT_NE(wide.find(L"Tinhollow.exe\""), std::wstring::npos);  // the quoted program path, nothing else
    EXPECT_EQ(wide.substr(wide.size() - 14), L"Tinhollow.exe\"");

    fs::remove(pathOf(inst + "/Tinhollow.exe"));
    EXPECT_FALSE(tn::relaunchLauncher(inst));  // nothing to start
}

TEST_F(HttpsUpdate, RefusesTamperedUnsignedAndPlainHttpDownloads) {
    std::string zip = build();
    std::string tampered = zip;
    // Flips a single bit in the middle, which keeps the size the same while the signature served
    // is that of the untouched zip.
    tampered[tampered.size() / 2] ^= 0x20;
    serve("dl/bad/tinhollow-v1.0.1.zip", tampered);
    serve("dl/bad/tinhollow-v1.0.1.zip.sig", sign(zip));
    serve("dl/unsigned/tinhollow-v1.0.1.zip", zip);
    struct Case {
        std::string url;
        std::string error;
    };
    // The second URL has no ".sig" beside it. The third swaps the five letters of "https" for
    // "http" and must be refused for its scheme, so it does not matter whether its file exists.
    const Case cases[] = {
        {origin + "/dl/bad/tinhollow-v1.0.1.zip",
         "the download's signature does not match \xE2\x80\x94 the update was not installed"},
        {origin + "/dl/unsigned/tinhollow-v1.0.1.zip",
         "the release has no signature \xE2\x80\x94 the update was not installed"},
        {"http" + origin.substr(5) + "/dl/good/tinhollow-v1.0.1.zip", "malformed URL"},
    };
    for (const Case& c : cases) {
        // Earlier requests stay in the log, so the count before the attempt is the base for
        // comparison.
        size_t logged = requestLog().size();
        std::string error;
        EXPECT_FALSE(update(c.url, error)) << c.url;
        EXPECT_EQ(error, c.error) << c.url;
        // A refused update must leave no work folder and the old launcher in place. That also lets
        // the cases share one installation.
        EXPECT_FALSE(fs::exists(pathOf(inst + "/update"))) << c.url;
        EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "old launcher") << c.url;
        if (c.error == "malformed URL") {
            EXPECT_EQ(requestLog().size(), logged);  // nothing was even asked for
        }
    }
}

}  // namespace
