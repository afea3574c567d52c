/*
 * Runs the staged install from download to finished replacement on a temporary installation, with
 * a fake server and a test key; file operations are real unless a test swaps one. A test changes
 * the fixture's release, server or env, calls run, and then checks the files, the saved list of
 * moved files and the error text. Failures before the replacement must leave the installation as
 * it was, and failures during it must put the old files back. The tests at the end call
 * looksLikeBuild and downloadToFile directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fake_fetch.h"
#include "launcher/update/install_list.h"
#include "make_link.h"
#include "launcher/update/release_check.h"
#include "launcher/update/staged_install.h"
#include "support/temp_dir.h"
#include "test_signer.h"
#include "tools/zip_writer/zip_writer.h"

namespace fs = std::filesystem;
using tn::test::pathOf;
using tn::test::readBytes;
using tn::test::writeBytes;

namespace {

// The fake server finds an address by exact match, and the signature is served at this one with
// ".sig" added.
const std::string kZipUrl = "https://downloads.test/releases/tinhollow-v1.1.0.zip";

bool exists(const std::string& p) { return fs::exists(pathOf(p)); }

// env.fetch holds a pointer to server, so both live in the fixture for the whole test. tmp must
// stay declared before inst, whose initialiser calls it. progress is not cleared between runs of
// the same test.
class StagedInstall : public ::testing::Test {
public:
    tn::test::TempDir tmp;
    std::string inst = tmp.file("install");
    tn::test::FakeFetch server;
    tn::test::TestSigner signer;
    // Starts from the system's own operations; SetUp swaps just the fetch, the key and the current
    // version.
    tn::UpdateEnvironment env = tn::systemUpdateEnvironment();
    tn::ReleaseInfo release{"tinhollow-v1.1.0", "1.1.0", "tinhollow-v1.1.0.zip", kZipUrl};
    std::vector<tn::ProgressRecord> progress;

    void SetUp() override {
        fs::create_directories(pathOf(inst + "/bin"));
        fs::create_directories(pathOf(inst + "/data"));
        writeBytes(inst + "/Tinhollow.exe", "old launcher");
        writeBytes(inst + "/bin/tinhollow_port.exe", "old game");
        writeBytes(inst + "/launcher.cfg", "gameData=data\n");
        writeBytes(inst + "/data/RP1", "pack");
        // Ends in .old like the files the updater moves aside, but was not made by it, so it must
        // not turn up in the list of moved files.
        writeBytes(inst + "/notes.old", "the user's own file");
        env.fetch = server.function();
        env.publicKey = signer.publicKey();
        env.currentVersion = "1.0.0";
    }

    // Entries are added in the order given. A name ending in "/" stands for a folder, which one
    // failure case uses for version.txt.
    static std::string buildZip(const std::vector<std::pair<std::string, std::string>>& items) {
        tn::tools::ZipWriter zip;
        for (const auto& [name, text] : items) zip.add(name, text);
        std::vector<uint8_t> bytes = zip.build();
        return std::string(bytes.begin(), bytes.end());
    }

    // Signs the zip as it is now, so a test that changes the served body afterwards gets a
    // mismatch. Passing false removes nothing: a signature published earlier would still be served
    // unless the table is cleared first.
    void publish(const std::string& zip, bool signature = true) {
        server.resources[kZipUrl] = {200, zip, true};
        if (signature) {
            std::vector<uint8_t> sig = signer.sign(std::vector<uint8_t>(zip.begin(), zip.end()));
            server.resources[kZipUrl + ".sig"] = {200, std::string(sig.begin(), sig.end()), true};
        }
    }

    // The default version ends in a newline and some tests leave it out; both forms must match the
    // release.
    std::string standardBuild(const std::string& version = "1.1.0\n") {
        return buildZip({{"Tinhollow.exe", "new launcher"},
                         {"bin/tinhollow_port.exe", "new game"},
                         {"LICENSE-zlib.txt", "zlib notice"},
                         {"version.txt", version}});
    }

    bool run(std::string& error) {
        return tn::stagedInstall(
            inst, release, [this](const tn::ProgressRecord& r) { progress.push_back(r); }, error, env);
    }

    std::vector<std::string> movedList() {
        // Loads the list afresh from disk, so it shows what the updater has really saved.
        tn::InstallList list(pathOf(inst));
        list.load();
        return list.entries();
    }
};

TEST_F(StagedInstall, InstallsTheBuildKeepingPredecessorsAndTheUsersFiles) {
    publish(standardBuild());
    std::string error;
    ASSERT_TRUE(run(error)) << error;
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "new launcher");
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe.old"), "old launcher");
    EXPECT_EQ(readBytes(inst + "/bin/tinhollow_port.exe"), "new game");
    EXPECT_EQ(readBytes(inst + "/bin/tinhollow_port.exe.old"), "old game");
    EXPECT_EQ(readBytes(inst + "/LICENSE-zlib.txt"), "zlib notice");
    EXPECT_FALSE(exists(inst + "/LICENSE-zlib.txt.old"));  // new file, no twin
    EXPECT_EQ(readBytes(inst + "/launcher.cfg"), "gameData=data\n");
    EXPECT_EQ(readBytes(inst + "/data/RP1"), "pack");
    EXPECT_FALSE(exists(inst + "/update"));
    std::vector<std::string> list = movedList();
    // The order of the list is not part of what is tested. The licence file is missing from it
    // because it had no predecessor to move.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"Tinhollow.exe.old", "bin/tinhollow_port.exe.old"}));

    // The zip first, then its signature beside it.
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[1], kZipUrl + ".sig");
    // At least one download record, then the four texts compared below.
    ASSERT_GE(progress.size(), 5u);
    EXPECT_EQ(progress.front().phase, 0);
    EXPECT_EQ(progress.front().text, "Downloading tinhollow-v1.1.0\xE2\x80\xA6");
    EXPECT_EQ(progress.back().phase, 3);
    EXPECT_EQ(progress.back().text, "Updated to tinhollow-v1.1.0.");
    // Download records are left out, since their number depends on how the body is cut into
    // chunks.
    std::vector<std::string> texts;
    for (const auto& r : progress)
        if (r.phase != 0) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Checking the download\xE2\x80\xA6", "Unpacking\xE2\x80\xA6",
                                               "Installing\xE2\x80\xA6", "Updated to tinhollow-v1.1.0."}));
}

// A release may carry names beyond ASCII, as any notice in another language.
TEST_F(StagedInstall, InstallsNamesWithBytesFrom0x80Up) {
    // SetUp makes no LICENSES folder, so the install has to create it before the file can go in.
    publish(buildZip({{"Tinhollow.exe", "new launcher"},
                      {"bin/tinhollow_port.exe", "new game"},
                      {"LICENSES/Lizenz-für-Grafik.txt", "Hinweis"},
                      {"version.txt", "1.1.0\n"}}));
    std::string error;
    ASSERT_TRUE(run(error)) << error;
    EXPECT_EQ(readBytes(inst + "/LICENSES/Lizenz-für-Grafik.txt"), "Hinweis");
}

TEST_F(StagedInstall, DownloadsUnderAFixedNameWhateverTheAssetIsCalled) {
    // Taken as a path from inst/update, this name would climb two levels into the temporary
    // folder, which is where evil.exe is looked for below.
    release.assetName = "..\\..\\evil.exe";
    publish(standardBuild());
    std::vector<std::string> seen;
    // Wraps the real extraction to note which archive path it is given.
    env.extract = [&](const std::string& archive, const std::string& dest, std::string& error) {
        seen.push_back(archive);
        return tn::systemUpdateEnvironment().extract(archive, dest, error);
    };
    std::string error;
    ASSERT_TRUE(run(error)) << error;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(pathOf(seen[0]).filename(), "download.zip");
    EXPECT_FALSE(exists(tmp.file("evil.exe")));
}

TEST_F(StagedInstall, RefusesAnAddressThatIsNotHttpsBeforeCreatingAFile) {
    // The scheme is refused before the fetch function is called, so the server must see no
    // request.
    release.downloadUrl = "http://downloads.test/releases/build.zip";
    std::string error;
    EXPECT_FALSE(run(error));
    EXPECT_EQ(error, "malformed URL");
    EXPECT_TRUE(server.requests.empty());
    EXPECT_FALSE(exists(inst + "/update/download.zip"));
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "old launcher");
}

TEST_F(StagedInstall, FailuresBeforeInstallingLeaveTheInstallationAlone) {
    struct Case {
        const char* what;
        // Gets the fixture as an argument, so the lambdas in the table need no capture.
        std::function<void(StagedInstall&)> arrange;
        std::string error;
    };
    const std::string noSignature = "the release has no signature \xE2\x80\x94 the update was not installed";
    const std::string mismatch = "the download's signature does not match \xE2\x80\x94 the update was not installed";
    const std::string wrongVersion =
        "the download's version does not match the release \xE2\x80\x94 the update was not installed";
    // The version cases pin two conditions: version.txt must state the release's version, and that
    // must be newer than the current one. 1.0.1 under release 1.1.0 fails the first; 1.1.0 on
    // 1.1.0 and 0.9.0 on 1.0.0 fail the second. To block the list of moved files, a folder with
    // something in it takes the place of update-moved.txt.
    const Case cases[] = {
        {"no signature", [](StagedInstall& t) { t.publish(t.standardBuild(), false); }, noSignature},
        {"tampered zip",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             t.server.resources[kZipUrl].body[40] ^= 1;
         },
         mismatch},
        {"signed with another key",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             t.env.publicKey = tn::test::TestSigner().publicKey();
         },
         mismatch},
        {"signature of the wrong size",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             t.server.resources[kZipUrl + ".sig"].body += "x";
         },
         mismatch},
        {"signature far too long",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             t.server.resources[kZipUrl + ".sig"].body = std::string(100000, 's');
         },
         mismatch},
        {"launcher only in a sub-folder",
         [](StagedInstall& t) {
             t.publish(t.buildZip({{"sub/Tinhollow.exe", "x"}, {"bin/tinhollow_port.exe", "y"}}));
         },
         "the downloaded archive does not look like a Tinhollow build"},
        {"not a zip", [](StagedInstall& t) { t.publish(std::string(100, 'z')); },
         "not a zip archive (no end-of-central-directory record)"},
        {"no version file",
         [](StagedInstall& t) {
             t.publish(t.buildZip({{"Tinhollow.exe", "x"}, {"bin/tinhollow_port.exe", "y"}}));
         },
         wrongVersion},
        {"an older build under a newer tag", [](StagedInstall& t) { t.publish(t.standardBuild("1.0.1")); },
         wrongVersion},
        {"the tag's version, but not newer than ours",
         [](StagedInstall& t) {
             t.publish(t.standardBuild("1.1.0"));
             t.env.currentVersion = "1.1.0";
         },
         wrongVersion},
        {"an older release, signed as what it is",
         [](StagedInstall& t) {
             t.release.version = "0.9.0";
             t.publish(t.standardBuild("0.9.0"));
         },
         wrongVersion},
        {"a version file that is a folder",
         [](StagedInstall& t) {
             t.publish(t.buildZip({{"Tinhollow.exe", "x"}, {"bin/tinhollow_port.exe", "y"}, {"version.txt/", ""}}));
         },
         wrongVersion},
        {"download too large",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             t.env.downloadLimit = t.server.resources[kZipUrl].body.size() - 1;
         },
         "the download is too large \xE2\x80\x94 the update was not installed"},
        {"the list of files to replace cannot be written",
         [](StagedInstall& t) {
             t.publish(t.standardBuild());
             fs::create_directories(pathOf(t.inst + "/update-moved.txt/blocked"));
         },
         "could not record the files to replace \xE2\x80\x94 the update was not installed"},
        {"rate limited",
         [](StagedInstall& t) {
             t.server.resources[kZipUrl] = {403, "", true};
         },
         "GitHub is rate-limiting this connection -- try again later"},
    };
    for (const Case& c : cases) {
        // Undoes what the case before may have changed; a new case that touches another field
        // needs its reset here. The installation itself is not rebuilt, so a case that altered it
        // would show up in later ones too.
        server.resources.clear();
        env.publicKey = signer.publicKey();
        env.currentVersion = "1.0.0";
        env.downloadLimit = tn::UpdateEnvironment().downloadLimit;
        release.version = "1.1.0";
        fs::remove_all(pathOf(inst + "/update-moved.txt"));
        c.arrange(*this);
        std::string error;
        EXPECT_FALSE(run(error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // The staging folder has to go after a failure as well as after a success.
        EXPECT_FALSE(exists(inst + "/update")) << c.what;
        EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "old launcher") << c.what;
        EXPECT_FALSE(exists(inst + "/Tinhollow.exe.old")) << c.what;
        EXPECT_FALSE(exists(inst + "/version.txt")) << c.what;
    }
    // 512 * 1024 * 1024 bytes.
    EXPECT_EQ(tn::UpdateEnvironment().downloadLimit, uint64_t{536870912});  // the zip reader's limit
}

TEST_F(StagedInstall, ALockedFileStopsTheUpdateAndPutsBackWhatWasReplaced) {
    publish(buildZip({{"Tinhollow.exe", "new launcher"},
                      {"LICENSE-zlib.txt", "zlib notice"},
                      {"bin/tinhollow_port.exe", "new game"},
                      {"version.txt", "1.1.0"}}));
    // The game is still running: its program cannot be moved aside.
    auto systemMove = env.moveAside;
    env.moveAside = [&](const std::string& from, const std::string& to) {
        if (pathOf(from).filename() == "tinhollow_port.exe") return false;
        return systemMove(from, to);
    };
    std::string error;
    ASSERT_FALSE(run(error));
    EXPECT_EQ(error.rfind("could not move ", 0), 0u) << error;
    // The path before the file name is left open, since its separators depend on the platform.
    EXPECT_NE(error.find("tinhollow_port.exe aside (is the game still running?)"), std::string::npos) << error;
    // Putting back has two sides: a replaced file returns from its .old name, and a file that had
    // no predecessor, like the licence, is deleted. The result must be the same whichever files
    // were handled before the failure.
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "old launcher");
    EXPECT_FALSE(exists(inst + "/Tinhollow.exe.old"));
    EXPECT_FALSE(exists(inst + "/LICENSE-zlib.txt"));
    EXPECT_EQ(readBytes(inst + "/bin/tinhollow_port.exe"), "old game");
    // With nothing left aside, the saved list must name nothing either.
    EXPECT_TRUE(movedList().empty());
}

TEST_F(StagedInstall, AFailedInstallPutsBackTheFileItMovedAside) {
    publish(standardBuild());
    auto systemInstall = env.install;
    // Fails one step later than a locked file does: the old game already has its .old name when
    // the new one cannot be put in place, so the file being worked on must come back too.
    env.install = [&](const std::string& from, const std::string& to) {
        if (pathOf(to).filename() == "tinhollow_port.exe") return false;
        return systemInstall(from, to);
    };
    std::string error;
    ASSERT_FALSE(run(error));
    EXPECT_EQ(error.rfind("could not install ", 0), 0u) << error;
    // "could not install " has 18 characters, so the rest is the path. Comparing the file name
    // alone avoids the platform's separators.
    EXPECT_EQ(pathOf(error.substr(18)).filename(), "tinhollow_port.exe");
    EXPECT_EQ(readBytes(inst + "/Tinhollow.exe"), "old launcher");
    EXPECT_EQ(readBytes(inst + "/bin/tinhollow_port.exe"), "old game");
    EXPECT_FALSE(exists(inst + "/Tinhollow.exe.old"));
    EXPECT_FALSE(exists(inst + "/bin/tinhollow_port.exe.old"));
    EXPECT_TRUE(movedList().empty());
}

TEST_F(StagedInstall, LinksInTheStagingFolderAreNeitherInstalledNorEmptied) {
    publish(standardBuild());
    const std::string precious = tmp.file("precious");
    fs::create_directories(pathOf(precious));
    writeBytes(precious + "/saves.bin", "the user's saves");
    bool linked = false;
    // Places the link before the real unpacking, so that the updater meets it both when it gathers
    // the files to install and when it empties the folder. Following it would copy the user's
    // saves into the installation or delete them.
    env.extract = [&](const std::string& archive, const std::string& dest, std::string& error) {
        std::string why;
        linked = tn::test::makeFolderLink(precious, dest + "/linked", why);
        return tn::systemUpdateEnvironment().extract(archive, dest, error);
    };
    std::string error;
    ASSERT_TRUE(run(error)) << error;
    // The install itself is checked even where no link could be made; only the checks on the link
    // are skipped.
    if (!linked) GTEST_SKIP() << "no links here";
    EXPECT_FALSE(exists(inst + "/linked/saves.bin"));
    EXPECT_EQ(readBytes(precious + "/saves.bin"), "the user's saves");
}

TEST(LooksLikeBuild, NeedsBothProgramsAtTheirPlaces) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(tn::looksLikeBuild(V{"Tinhollow.exe", "bin/tinhollow_port.exe"}));
    // Case and the kind of slash do not matter, and further files are allowed. The folder does
    // matter: one program in the wrong place is enough to fail.
    EXPECT_TRUE(tn::looksLikeBuild(V{"TINHOLLOW.EXE", "BIN\\Tinhollow_Port.exe", "readme.txt"}));
    EXPECT_FALSE(tn::looksLikeBuild(V{"x/Tinhollow.exe", "bin/tinhollow_port.exe"}));
    EXPECT_FALSE(tn::looksLikeBuild(V{"Tinhollow.exe", "tinhollow_port.exe"}));
    EXPECT_FALSE(tn::looksLikeBuild(V{}));
}

TEST(Download, ReportsProgressAndDeletesThePartialFileOnFailure) {
    tn::test::TempDir tmp;
    tn::test::FakeFetch server;
    // The fake server sends this in three chunks of at most 65,536 bytes. The progress counts add
    // up: 65,536, then 131,072, then 150,000 after a last chunk of 18,928.
    std::string big(150000, 'b');
    server.resources["https://h/with"] = {200, big, true};
    server.resources["https://h/without"] = {200, big, false};
    std::vector<std::pair<uint64_t, uint64_t>> calls;
    tn::DownloadProgress progress = [&](uint64_t r, uint64_t t) { calls.emplace_back(r, t); };
    std::string error;
    ASSERT_TRUE(tn::downloadToFile("https://h/with", tmp.file("a"), progress, error, server.function()));
    EXPECT_EQ(calls, (std::vector<std::pair<uint64_t, uint64_t>>{{65536, 150000}, {131072, 150000}, {150000, 150000}}));
    EXPECT_EQ(readBytes(tmp.file("a")), big);
    calls.clear();
    ASSERT_TRUE(tn::downloadToFile("https://h/without", tmp.file("b"), progress, error, server.function()));
    // Without a Content-Length the total is reported as 0, while the received count still reaches
    // the full size.
    EXPECT_EQ(calls.back(), (std::pair<uint64_t, uint64_t>{150000, 0}));

    EXPECT_FALSE(tn::downloadToFile("https://h/missing", tmp.file("c"), progress, error, server.function()));
    EXPECT_EQ(error, "no release found (HTTP 404)");
    // A failed request must not leave even an empty file behind.
    EXPECT_FALSE(exists(tmp.file("c")));
    // Missing parent folders are not created for the download; the error names the file that could
    // not be made.
    EXPECT_FALSE(
        tn::downloadToFile("https://h/with", tmp.file("no/such/folder/d"), progress, error, server.function()));
    EXPECT_EQ(error, "could not create " + tmp.file("no/such/folder/d"));
}

}  // namespace
