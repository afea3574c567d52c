/*
 * Implements the exception throw and the text operations behind the Java-like types. Strings share
 * immutable UTF-16 text, so each operation that produces text builds a new buffer and wraps it.
 * Most read their operands through text(), which makes a null String behave as the word null,
 * whereas charAt and getChars throw for it.
 */
#include "runtime/java_types.h"

namespace tn {

// Must keep a stack frame of its own: captureCallerStack skips its direct caller, so inlining this
// would drop the frame that raised the error.
__attribute__((noinline)) void throwJava(const char* name) {
    JavaException e;
    e.name = name;
    e.frameCount = captureCallerStack(e.frames, 10);
    throw e;
}

namespace {

// A static object, so that text() can return a reference even for a null String.
const std::u16string& nullText() {
    static const std::u16string text = u"null";
    return text;
}

}  // namespace

// A null literal gives a null String, which isNull tells apart from an empty one.
String::String(const char16_t* literal) : text_(literal ? std::make_shared<const std::u16string>(literal) : nullptr) {}

String::String(std::u16string text) : text_(std::make_shared<const std::u16string>(std::move(text))) {}

String::String(std::u16string_view text) : text_(std::make_shared<const std::u16string>(text)) {}

const std::u16string& String::text() const { return text_ ? *text_ : nullText(); }

char16_t String::charAt(int32_t i) const {
    // The cast turns a negative index into a huge one, so -1 becomes 4294967295 and one comparison
    // covers both ends.
    if (!text_ || static_cast<uint32_t>(i) >= text_->size()) throwJava("StringIndexOutOfBounds");
    return (*text_)[static_cast<size_t>(i)];
}

Arr<char16_t> String::getChars(int32_t offset, int32_t count) const {
    if (!text_) throwJava("StringIndexOutOfBounds");
    if (count < 0) throwJava("StringIndexOutOfBounds");
    // Added in 64 bits, so offset 2147483647 with count 1 is rejected instead of wrapping
    // negative. An offset equal to the size is accepted when count is 0.
    int64_t end = static_cast<int64_t>(offset) + count;
    if (offset < 0 || end > static_cast<int64_t>(text_->size())) throwJava("StringIndexOutOfBounds");
    Arr<char16_t> out(count);
    for (int32_t k = 0; k < count; ++k) out.raw()[k] = (*text_)[static_cast<size_t>(offset + k)];
    return out;
}

String String::trim() const {
    // Strips every unit up to 32, control characters as well as spaces; text made only of those
    // ends with b == e and gives an empty string.
    const std::u16string& t = text();
    size_t b = 0, e = t.size();
    while (b < e && t[b] <= 32) ++b;
    while (e > b && t[e - 1] <= 32) --e;
    return String(std::u16string_view(t).substr(b, e - b));
}

String String::concat(const String& a, const String& b) {
    std::u16string out;
    out.reserve(a.text().size() + b.text().size());
    out += a.text();
    out += b.text();
    return String(std::move(out));
}

// Fills the buffer from its end, two digits per division: 12345 writes 45, then 23, then the
// single 1. Twelve bytes are enough, as the longest result, -2147483648, has 11 characters.
std::string decimal(int32_t value) {
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char buf[12];
    char* p = buf + sizeof buf;
    // Negated as unsigned because the magnitude of -2147483648 does not fit in int32_t.
    uint32_t mag = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    while (mag >= 100) {
        uint32_t r = (mag % 100) * 2;
        mag /= 100;
        *--p = pairs[r + 1];
        *--p = pairs[r];
    }
    if (mag >= 10) {
        uint32_t r = mag * 2;
        *--p = pairs[r + 1];
        *--p = pairs[r];
    } else {
        *--p = static_cast<char>('0' + mag);
    }
    if (value < 0) *--p = '-';
    return std::string(p, buf + sizeof buf);
}

String String::valueOf(int32_t value) {
    std::string d = decimal(value);
    return String(std::u16string(d.begin(), d.end()));
}

String String::fromLatin1(const int8_t* bytes, int32_t count) {
    std::u16string out;
    if (count > 0) {
        out.resize(static_cast<size_t>(count));
        // Going through uint8_t prevents sign extension: byte -23 becomes 0x00E9, not 0xFFE9.
        for (int32_t i = 0; i < count; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(bytes[i]);
    }
    return String(std::move(out));
}

String String::fromLatin1(const Arr<int8_t>& bytes) { return fromLatin1(bytes.raw(), bytes.length); }

// Decodes one to three bytes into one UTF-16 unit each time, so surrogate halves encoded
// separately come out as two units. For example, C3 A9 gives 0x00E9 and E2 82 AC gives 0x20AC.
// Continuation bytes are masked but not checked.
String String::fromModifiedUtf8(const int8_t* bytes, int32_t n) {
    std::u16string out;
    if (n > 0) out.reserve(static_cast<size_t>(n));
    int32_t p = 0;
    while (p < n) {
        uint32_t c = static_cast<uint8_t>(bytes[p]);
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            p += 1;
        } else if (c < 0xE0 && p + 1 < n) {
            uint32_t b1 = static_cast<uint8_t>(bytes[p + 1]);
            out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (b1 & 0x3F)));
            p += 2;
        } else if (c < 0xF0 && p + 2 < n) {
            uint32_t b1 = static_cast<uint8_t>(bytes[p + 1]);
            uint32_t b2 = static_cast<uint8_t>(bytes[p + 2]);
            out.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
            p += 3;
        } else {
            p += 1;  // 0xF0 and above, or a sequence cut short by the end
        }
    }
    return String(std::move(out));
}

String String::fromModifiedUtf8(const Arr<int8_t>& bytes) { return fromModifiedUtf8(bytes.raw(), bytes.length); }

String String::format(const String& templ, int32_t value, const String& arg) {
    const std::u16string& t = templ.text();
    std::u16string out;
    out.reserve(t.size() + 16);
    for (size_t i = 0; i < t.size(); ++i) {
        char16_t c = t[i];
        // Only one digit is read, so %12 inserts the argument followed by a literal 2. A % at the
        // end or before a non-digit is copied as it is, and inserted text is not scanned again.
        if (c == u'%' && i + 1 < t.size() && t[i + 1] >= u'0' && t[i + 1] <= u'9') {
            if (t[i + 1] == u'0') {
                std::string d = decimal(value);
                out.append(d.begin(), d.end());
            } else {
                out += arg.text();
            }
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return String(std::move(out));
}

}  // namespace tn
