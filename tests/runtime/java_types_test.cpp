/*
 * Pins down how the runtime's Java-like arrays, strings and 32-bit arithmetic behave at their
 * edges: bad indexes, nulls, shared storage and overflow. Expected failures go through nameOf,
 * which turns a thrown JavaException into its name for comparison. Strings are compared as UTF-16
 * text.
 */
#include "runtime/java_types.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace tn {
namespace {

// Also checks that the exception carries 1 to 10 stack frames. Any other exception type passes
// through and fails the test.
std::string nameOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const JavaException& e) {
        EXPECT_GE(e.frameCount, 1);
        EXPECT_LE(e.frameCount, 10);
        return e.name;
    }
    return "no exception";
}

// Widens byte by byte, so s must be plain ASCII.
std::u16string u(const char* s) { return std::u16string(s, s + std::strlen(s)); }

TEST(Arr, ChecksEveryIndex) {
    Arr<int32_t> a(3);
    EXPECT_EQ(nameOf([&] { a.at(-1); }), "ArrayIndexOutOfBounds");
    EXPECT_EQ(nameOf([&] { a.at(3); }), "ArrayIndexOutOfBounds");
    Arr<int32_t> none;
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(nameOf([&] { none.at(0); }), "ArrayIndexOutOfBounds");
    EXPECT_EQ(nameOf([&] { Arr<int8_t> bad(-1); }), "ArrayIndexOutOfBounds");
}

TEST(JavaArithmetic, DivisionTruncatesTowardZeroAndNeverTraps) {
    // The remainder takes the sign of a, and quotient * b + remainder gives a again: -3 * 2 - 1 =
    // -7. INT_MIN / -1 does not fit in 32 bits and must wrap to INT_MIN.
    struct Case {
        int32_t a, b, quotient, remainder;
    };
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1},           {7, -2, -3, 1},           {-7, -2, 3, -1},
        {0, 5, 0, 0}, {INT_MIN, -1, INT_MIN, 0}, {INT_MIN, 1, INT_MIN, 0}, {INT_MAX, -1, -INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(javaDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(javaRem(c.a, c.b), c.remainder) << c.a << " % " << c.b;
    }
    for (int32_t a : {0, 1, -1, INT_MIN}) {
        EXPECT_EQ(nameOf([a] { javaDiv(a, 0); }), "ArithmeticException");
        EXPECT_EQ(nameOf([a] { javaRem(a, 0); }), "ArithmeticException");
    }
}

TEST(Arr, CopiesShareElementsAndMovesLeaveNull) {
    Arr<int16_t> a(2);
    EXPECT_EQ(a.at(1), 0);
    Arr<int16_t> b = a;
    b.at(1) = 7;
    EXPECT_EQ(a.at(1), 7);
    // The move empties b, while c still refers to the elements shared with a.
    Arr<int16_t> c = std::move(b);
    EXPECT_EQ(b.length, 0);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.sameAs(a));

    Arr<String> s(2);
    EXPECT_TRUE(s.at(0).isNull());
    Arr<int8_t> lit{1, -2, 3};
    EXPECT_EQ(lit.length, 3);
    EXPECT_EQ(lit.at(1), -2);
}

TEST(Arr, TwoDimensional) {
    auto grid = newArr2D<int8_t>(3, 4);
    EXPECT_EQ(grid.length, 3);
    EXPECT_EQ(grid.at(2).length, 4);
    grid.at(2).at(3) = 5;
    EXPECT_EQ(grid.at(2).at(3), 5);

    // An inner size of -1 leaves the rows null, to be filled in later.
    auto ragged = newArr2D<int16_t>(2, -1);
    EXPECT_EQ(ragged.length, 2);
    EXPECT_TRUE(ragged.at(0).isNull());
    EXPECT_EQ(ragged.at(1).length, 0);
}

TEST(String, NullReadsAsNull) {
    String n;
    EXPECT_TRUE(n.isNull());
    // A null string counts as the text "null" for length and joining, yet access to its characters
    // throws.
    EXPECT_EQ(n.length(), 4);
    EXPECT_EQ((n + String(u"x")).text(), u"nullx");
    EXPECT_EQ(nameOf([&] { n.charAt(0); }), "StringIndexOutOfBounds");
    EXPECT_EQ(nameOf([&] { n.getChars(0, 1); }), "StringIndexOutOfBounds");
    EXPECT_FALSE(String(u"").isNull());
    EXPECT_EQ(String(u"").length(), 0);
}

TEST(String, CharAccess) {
    String s(u"abc");
    EXPECT_EQ(s.charAt(2), u'c');
    EXPECT_EQ(nameOf([&] { s.charAt(3); }), "StringIndexOutOfBounds");
    EXPECT_EQ(nameOf([&] { s.charAt(-1); }), "StringIndexOutOfBounds");
    // The arguments are a start and a count, not an end.
    Arr<char16_t> c = s.getChars(1, 2);
    ASSERT_EQ(c.length, 2);
    EXPECT_EQ(c.at(0), u'b');
    EXPECT_EQ(nameOf([&] { s.getChars(2, 2); }), "StringIndexOutOfBounds");
    EXPECT_EQ(nameOf([&] { s.getChars(-1, 1); }), "StringIndexOutOfBounds");
    // Start plus count exceeds 32 bits here, so a range check that wrapped around would let it
    // through.
    EXPECT_EQ(nameOf([&] { s.getChars(INT32_MAX, 2); }), "StringIndexOutOfBounds");
}

TEST(String, ValueOf) {
    struct Case {
        int32_t v;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {10, "10"},
                 {-5, "-5"},
                 {123456, "123456"},
                 {INT32_MAX, "2147483647"},
                 {INT32_MIN, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(String::valueOf(c.v).text(), u(c.text)) << c.v;
}

TEST(String, Format) {
    // %0 stands for the number, and both %1 and %2 for the string. A % followed by anything else,
    // or by nothing, is kept as text.
    String ten(u"ten");
    EXPECT_EQ(String::format(String(u"%0 of %1"), 3, ten).text(), u"3 of ten");
    EXPECT_EQ(String::format(String(u"%2!"), 3, ten).text(), u"ten!");
    EXPECT_EQ(String::format(String(u"100%"), 3, ten).text(), u"100%");
    EXPECT_EQ(String::format(String(u"%x"), 3, ten).text(), u"%x");
    EXPECT_EQ(String::format(String(), -1, String()).text(), u"null");
    EXPECT_EQ(String::format(String(u"%1"), 0, String()).text(), u"null");
}

TEST(String, Trim) {
    EXPECT_EQ(String(u" \t a b \n").trim().text(), u"a b");
    EXPECT_EQ(String(u"   ").trim().text(), u"");
    EXPECT_FALSE(String(u"   ").trim().isNull());
}

TEST(String, ModifiedUtf8) {
    auto dec = [](std::initializer_list<int> bytes) {
        std::vector<int8_t> b;
        for (int x : bytes) b.push_back(static_cast<int8_t>(x));
        return String::fromModifiedUtf8(b.data(), static_cast<int32_t>(b.size())).text();
    };
    EXPECT_EQ(dec({0xC3, 0xA9}), std::u16string(1, u'\u00E9'));
    EXPECT_EQ(dec({0xE2, 0x82, 0xAC}), std::u16string(1, u'\u20AC'));
    // A sequence cut off by the end of input is dropped.
    EXPECT_EQ(dec({'a', 0xC3}), u"a");
    // The lead byte F0 is read as the start of three bytes: 0 << 12 | 0x1F << 6 | 0x18 = 0x7D8.
    // The leftover 0x80 is then a cut-off sequence.
    EXPECT_EQ(dec({0xF0, 0x9F, 0x98, 0x80}), std::u16string(1, u'\u07D8'));
    EXPECT_EQ(dec({0x80, 0x80}), std::u16string(1, char16_t(0)));
    EXPECT_EQ(String::fromModifiedUtf8(nullptr, 0).text(), u"");
}

TEST(String, Latin1) {
    // -23 is byte 0xE9; extending its sign would give 0xFFE9.
    Arr<int8_t> b{-23, 65};
    std::u16string expect = {u'\u00E9', u'A'};
    EXPECT_EQ(String::fromLatin1(b).text(), expect);
}

}  // namespace
}  // namespace tn
