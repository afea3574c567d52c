/*
 * Checks the two scanners that read the release list as raw text. readJsonString finds a key and
 * unescapes its string value; findRelease picks the first release, in the order of the answer,
 * that has the prefix, a version after it and an address ending in .zip. The tables pin down the
 * exact results for odd input, such as null values, cut-off escapes and releases without assets.
 */
#include <gtest/gtest.h>

#include "launcher/update/release_scan.h"

namespace {

std::string release(const std::string& tag, const std::string& url) {
    return "{\"tag_name\": \"" + tag + "\", \"assets\": [{\"browser_download_url\": \"" + url + "\"}]}";
}

TEST(ReadJsonString, UnescapesAndReportsTheClosingQuote) {
    struct Case {
        std::string body;
        bool ok;
        std::string value;
    };
    const Case cases[] = {
        {R"({"k": "plain"})", true, "plain"},
        {"{\"k\":\t : \"v\"}", true, "v"},
        {"{\"k\":\n\"v\"}", false, ""},  // a line break before the value
        {R"({"k": null})", false, ""},
        {R"({"k": "a\"b\\c\/d"})", true, "a\"b\\c/d"},
        {R"({"k": "\b\f\n\r\t"})", true, "\b\f\n\r\t"},
        {R"({"k": "\u0041\u00e9\u20ac"})", true, "A\xC3\xA9\xE2\x82\xAC"},
        {R"({"k": "\u41z"})", true, "Az"},                               // hex digits stop at a non-digit
        {R"({"k": "\ud83d\ude00"})", true, "\xED\xA0\xBD\xED\xB8\x80"},  // surrogates are not paired
        {R"({"k": "unterminated)", false, ""},
        {R"({"k": "ab\")", false, ""},  // an escaped quote does not close it
    };
    for (const Case& c : cases) {
        std::string value;
        size_t quote = 0;
        EXPECT_EQ(tn::readJsonString(c.body, "k", 0, value, quote), c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.body;
            EXPECT_EQ(c.body[quote], '"');
            // In the successful cases the value's closing quote is the last one in the body, so
            // rfind gives the expected position.
            EXPECT_EQ(quote, c.body.rfind('"')) << c.body;
        }
    }
}

TEST(ReadJsonString, ShortUnicodeEscapeAtTheEndAndTrailingBackslash) {
    std::string value;
    size_t quote = 0;
    // Fewer than four characters after \u before the end: the escape gives
    // nothing and only "\u" is skipped; the body then has no closing quote.
    EXPECT_FALSE(tn::readJsonString("\"k\": \"x\\u41", "k", 0, value, quote));
    // The final backslash has no character to escape, and no closing quote follows it.
    EXPECT_FALSE(tn::readJsonString("\"k\": \"x\\", "k", 0, value, quote));
    // With a closing quote among the last characters the quote still closes.
    EXPECT_TRUE(tn::readJsonString("\"k\": \"x\\u\"", "k", 0, value, quote));
    // The cut-off escape adds nothing to the value; the x before it is kept.
    EXPECT_EQ(value, "x");
}

TEST(FindRelease, PicksTheFirstMatchingReleaseInAnswerOrder) {
    struct Case {
        const char* what;
        std::string body;
        bool found;
        std::string tag, version, asset, url;
    };
    // The file name says 1.2.0 while the tags say otherwise, which shows that the version is taken
    // from the tag and the asset name from the address.
    const std::string zip = "https://example.test/dl/tinhollow-1.2.0.zip";
    // Order decides, not the version: 1.1.0 wins over a later 9.0.0. A release that does not
    // qualify is passed over, so 3.0.0 with .ZIP and 2.5.0 with .tar give way to 2.0.0. The search
    // for an asset stops at the next release, so an empty asset list cannot borrow a neighbour's
    // zip.
    const Case cases[] = {
        {"other prefix first",
         "[" + release("other-v9.0.0", zip) + "," + release("tinhollow-v1.0.0", "https://h/a/build.zip") + "]", true,
         "tinhollow-v1.0.0", "1.0.0", "build.zip", "https://h/a/build.zip"},
        {"upper-case .ZIP and other extension skipped",
         "[" + release("tinhollow-v3.0.0", "https://h/a/b.ZIP") + "," +
             release("tinhollow-v2.5.0", "https://h/a/b.tar") + "," + release("tinhollow-v2.0.0", zip) + "]",
         true, "tinhollow-v2.0.0", "2.0.0", "tinhollow-1.2.0.zip", zip},
        {"empty version skipped", "[" + release("tinhollow-v", zip) + "," + release("tinhollow-v1.1", zip) + "]", true,
         "tinhollow-v1.1", "1.1", "tinhollow-1.2.0.zip", zip},
        {"first match wins over a higher later one",
         "[" + release("tinhollow-v1.1.0", zip) + "," + release("tinhollow-v9.0.0", zip) + "]", true,
         "tinhollow-v1.1.0", "1.1.0", "tinhollow-1.2.0.zip", zip},
        {"null tag ends the scan", "[{\"tag_name\": null, \"x\": 1}," + release("tinhollow-v2.0.0", zip) + "]", false,
         "", "", "", ""},
        {"prefix is case-sensitive", "[" + release("Tinhollow-v2.0.0", zip) + "]", false, "", "", "", ""},
        {"asset of the next release does not count",
         "[{\"tag_name\": \"tinhollow-v2.0.0\", \"assets\": []}," + release("other-v1", zip) + "]", false, "", "", "",
         ""},
        {"address without a slash is its own name", "[" + release("tinhollow-v2.0.0", "build.zip") + "]", true,
         "tinhollow-v2.0.0", "2.0.0", "build.zip", "build.zip"},
        {"second asset of a release",
         "[{\"tag_name\": \"tinhollow-v4\", \"assets\": [{\"browser_download_url\": "
         "\"https://h/n.txt\"}, {\"browser_download_url\": \"https://h/p.zip\"}]}]",
         true, "tinhollow-v4", "4", "p.zip", "https://h/p.zip"},
        {"no releases", "[]", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        tn::ReleaseInfo info;
        ASSERT_EQ(tn::findRelease(c.body, "tinhollow-v", info), c.found) << c.what;
        // Without a match the contents of info are left unchecked.
        if (!c.found) continue;
        EXPECT_EQ(info.tag, c.tag) << c.what;
        EXPECT_EQ(info.version, c.version) << c.what;
        EXPECT_EQ(info.assetName, c.asset) << c.what;
        EXPECT_EQ(info.downloadUrl, c.url) << c.what;
    }
}

}  // namespace
