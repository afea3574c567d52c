/*
 * Feeds made-up release lists to runReleaseCheck, with a FakeFetch in place of the network, and
 * passes the result to checkOutcome to see the state and text that come out. A test has to
 * register its answer under kList before the check runs. The progress line, the size format and
 * the status texts are tested as plain functions, without a server.
 */
#include <gtest/gtest.h>

#include "fake_fetch.h"
#include "launcher/update/release_check.h"
#include "launcher/update/staged_install.h"

namespace {

const std::string kList = "https://api.test/repos/tinhollow-port/tbx-j2me-remastered/releases?per_page=20";

// Nothing is escaped here, so both arguments must be free of quotes and backslashes.
std::string release(const std::string& tag, const std::string& url) {
    return "{\"tag_name\": \"" + tag + "\", \"assets\": [{\"browser_download_url\": \"" + url + "\"}]}";
}

TEST(ReleaseCheck, AsksForTheListAndOffersANewerRelease) {
    tn::test::FakeFetch server;
    server.resources[kList] = {200,
                               "[" + release("other-v5.0.0", "https://h/o.zip") + "," +
                                   release("tinhollow-v1.2.0", "https://h/dl/tinhollow-v1.2.0.zip") + "]",
                               true};
    tn::CheckResult result = tn::runReleaseCheck(server.function(), "https://api.test");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(server.requests, std::vector<std::string>{kList});
    EXPECT_EQ(server.headers[0], "Accept: application/vnd.github+json\r\n");
    EXPECT_EQ(result.release.tag, "tinhollow-v1.2.0");

    tn::CheckOutcome outcome = tn::checkOutcome(result, "1.0.0");
    EXPECT_EQ(outcome.state, tn::UpdateState::Available);
    EXPECT_TRUE(outcome.offerRelease);
    EXPECT_EQ(outcome.updateLine, "Version 1.2.0 is available");
}

TEST(ReleaseCheck, SameOrOlderIsUpToDateAndFailuresOnlyChangeTheState) {
    struct Case {
        const char* what;
        tn::test::FakeResource list;
        tn::UpdateState state;
        std::string error;
    };
    // Each list is compared with an installed 1.0.0. A release candidate of 1.0.0 does not count
    // as newer than it. The null tag ends the scan, so the good 2.0.0 release behind it is not
    // found and the check fails.
    const Case cases[] = {
        {"same version",
         {200, "[" + release("x-v9", "https://h/a.zip") + "," + release("tinhollow-v1.0.0", "https://h/b.zip") + "]",
          true},
         tn::UpdateState::UpToDate,
         ""},
        {"older version",
         {200, "[" + release("tinhollow-v0.9.9", "https://h/b.zip") + "]", true},
         tn::UpdateState::UpToDate,
         ""},
        {"release candidate of the same version",
         {200, "[" + release("tinhollow-v1.0.0-rc1", "https://h/b.zip") + "]", true},
         tn::UpdateState::UpToDate,
         ""},
        {"null tag",
         {200, "[{\"tag_name\": null}," + release("tinhollow-v2.0.0", "https://h/b.zip") + "]", true},
         tn::UpdateState::Failed,
         "no \"tinhollow-v\" release with a downloadable build was found"},
        {"rate limit",
         {403, "", true},
         tn::UpdateState::Failed,
         "GitHub is rate-limiting this connection -- try again later"},
        {"server error", {500, "", true}, tn::UpdateState::Failed, "server returned HTTP 500"},
        {"missing", {404, "", true}, tn::UpdateState::Failed, "no release found (HTTP 404)"},
        {"exactly 4 MiB", {200, std::string(4194304, ' '), true}, tn::UpdateState::Failed, "the transfer was stopped"},
    };
    for (const Case& c : cases) {
        tn::test::FakeFetch server;
        server.resources[kList] = c.list;
        tn::CheckResult result = tn::runReleaseCheck(server.function(), "https://api.test");
        // Being up to date is not an error: those cases expect an empty text, and only the state
        // tells them from an offer.
        EXPECT_EQ(result.error, c.error) << c.what;
        tn::CheckOutcome outcome = tn::checkOutcome(result, "1.0.0");
        EXPECT_EQ(outcome.state, c.state) << c.what;
        EXPECT_FALSE(outcome.offerRelease) << c.what;
        EXPECT_EQ(outcome.updateLine, "") << c.what;
    }
    tn::test::FakeFetch server;
    server.resources[kList] = {200, std::string(4194303, ' '), true};  // just below the limit is read
    // One blank more was stopped above; here the error is about finding no release, which shows
    // that the whole body was accepted and scanned.
    EXPECT_EQ(tn::runReleaseCheck(server.function(), "https://api.test").error,
              "no \"tinhollow-v\" release with a downloadable build was found");
}

TEST(ProgressLine, ShowsSizesOnlyWhenTheTotalIsKnown) {
    struct Case {
        tn::ProgressRecord record;
        bool changes;
        std::string line;
    };
    // Sizes are cut, not rounded: 900000 / 1024 is 878.9 and shows as 878 KB. A total of 0 means
    // unknown, so the record's own text is shown. Phase 1 shows its text even with a total, and an
    // empty text leaves the line as it was.
    const Case cases[] = {
        {{0, 512000, 900000, "Downloading t\xE2\x80\xA6"}, true, "Downloading 500 KB of 878 KB"},
        {{0, 1048576, 5347738, "Downloading t\xE2\x80\xA6"}, true, "Downloading 1.0 MB of 5.1 MB"},
        {{0, 1023, 0, "Downloading t\xE2\x80\xA6"}, true, "Downloading t\xE2\x80\xA6"},
        {{1, 10, 20, "Unpacking\xE2\x80\xA6"}, true, "Unpacking\xE2\x80\xA6"},
        {{2, 0, 0, ""}, false, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string line = "unchanged";
        EXPECT_EQ(tn::progressLine(c.record, line), c.changes);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(tn::formatSize(1023), "0 KB");
    // 1048575 is one byte short of a megabyte: it stays in KB and is cut to 1023. The unit changes
    // at exactly 1048576.
    EXPECT_EQ(tn::formatSize(1048575), "1023 KB");
    EXPECT_EQ(tn::formatSize(1048576), "1.0 MB");
    EXPECT_EQ(tn::formatSize(1572864), "1.5 MB");
}

TEST(UpdateTexts, StatusLinesAfterTheUpdate) {
    // One record serves both texts: the first uses its error, the second only its tag.
    tn::UpdateResult r{false, "could not connect", "tinhollow-v1.1.0"};
    EXPECT_EQ(tn::updateFailedStatus(r), "The update failed: could not connect");
    EXPECT_EQ(tn::relaunchFailedStatus(r), "Updated to tinhollow-v1.1.0. Close and reopen the launcher to use it.");
}

}  // namespace
