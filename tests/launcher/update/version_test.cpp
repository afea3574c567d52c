/*
 * Checks version parsing and ordering against two tables. Each parse row gives a text with the
 * three numbers and the suffix it must yield, and parts that are absent or unreadable count as 0.
 * Each comparison row gives two texts and the exact result -1, 0 or 1. A new rule needs only a new
 * row, and every check prints its text, so a failing row can be told apart.
 */
#include <gtest/gtest.h>

#include "launcher/update/version.h"

namespace {

struct Parsed {
    const char* text;
    int major, minor, patch;
    const char* suffix;
};

TEST(ParseVersion, ReadsNumbersAndSuffix) {
    const Parsed cases[] = {
        {"1.2.3", 1, 2, 3, ""},
        {"v1.2", 1, 2, 0, ""},
        {"V7", 7, 0, 0, ""},
        {"1.0.0-rc1", 1, 0, 0, "rc1"},
        {"1.0.0.7", 1, 0, 0, ""},
        {"1.0-", 1, 0, 0, ""},  // nothing after the dash: no suffix
        {"", 0, 0, 0, ""},
        {"x1", 0, 0, 0, ""},
        {"1.x.3", 1, 0, 0, ""},
        {"12345678901.2", 123456789, 2, 0, ""},  // digits once past the cap are ignored
        {"2-beta-2", 2, 0, 0, "beta-2"},
    };
    for (const Parsed& c : cases) {
        tn::VersionNumber v = tn::parseVersion(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.patch, c.patch) << c.text;
        EXPECT_EQ(v.suffix, c.suffix) << c.text;
    }
}

TEST(CompareVersions, OrdersNumbersThenSuffixes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"v1.2", "1.2.0", 0},          {"1.0.0-rc1", "1.0.0", -1},
        {"1.0.0.7", "1.0.0", 0},       {"2", "1.9.9", 1},
        {"1.10.0", "1.9.0", 1},        {"1.0.0-rc1", "1.0.0-rc2", -1},
        {"1.0.0-rc", "1.0.0-rc1", -1}, {"1.0.0-b", "1.0.0-a", 1},
        {"1.0.0", "1.0.1", -1},        {"1.0.0-rc1", "1.0.0-rc1", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tn::compareVersions(std::string(c.a), std::string(c.b)), c.expected) << c.a << " vs " << c.b;
        // Swapping the two texts must flip the sign, so each row tests both directions, and a row
        // expecting 0 must give 0 twice.
        EXPECT_EQ(tn::compareVersions(std::string(c.b), std::string(c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

}  // namespace
