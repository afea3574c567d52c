// Java value semantics for the game's classes: immutable shared UTF-16 text
// that may be null, bounds-checked shared arrays, and the exception that
// game-side errors travel as.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tn {

struct JavaException {
    const char* name = nullptr;  // "ArrayIndexOutOfBounds", "StringIndexOutOfBounds", "EOF", "ArithmeticException"
    void* frames[10] = {};
    int32_t frameCount = 0;
};

// Fills a JavaException with the name and the caller's stack and throws it.
[[noreturn]] void throwJava(const char* name);

// Platform stack capture: up to max return addresses of the caller of the
// function that calls this, most recent first. Returns how many were stored.
int32_t captureCallerStack(void** frames, int32_t max);

template <class T>
class Arr {
public:
    // Element count; 0 for a null array. Read it, never write it.
    int32_t length = 0;

    Arr() = default;
    explicit Arr(int32_t n) {
        if (n < 0) throwJava("ArrayIndexOutOfBounds");
        length = n;
        data_ = std::make_shared<T[]>(static_cast<size_t>(n));  // value-initialised: zeros, nulls
    }
    Arr(std::initializer_list<T> values) : Arr(static_cast<int32_t>(values.size())) {
        int32_t i = 0;
        for (const T& v : values) data_[i++] = v;
    }
    Arr(const Arr&) = default;
    Arr& operator=(const Arr&) = default;
    Arr(Arr&& o) noexcept : length(o.length), data_(std::move(o.data_)) { o.length = 0; }
    Arr& operator=(Arr&& o) noexcept {
        if (this != &o) {
            length = o.length;
            data_ = std::move(o.data_);
            o.length = 0;
        }
        return *this;
    }

    // The only element access game code has: checked on every call.
    T& at(int32_t i) const {
        if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(length)) throwJava("ArrayIndexOutOfBounds");
        return data_[i];
    }

    bool isNull() const { return data_ == nullptr; }
    bool sameAs(const Arr& o) const { return data_ == o.data_; }

    // Unchecked storage for runtime code below the Java-level API (pixel
    // loops, table decoding). Null for a null array.
    T* raw() const { return data_.get(); }

private:
    std::shared_ptr<T[]> data_;
};

// Two-dimensional creation: n inner arrays of length m each; with m < 0 the
// inner arrays stay null.
template <class T>
Arr<Arr<T>> newArr2D(int32_t n, int32_t m) {
    Arr<Arr<T>> outer(n);
    if (m >= 0) {
        for (int32_t i = 0; i < n; ++i) outer.raw()[i] = Arr<T>(m);
    }
    return outer;
}

class String {
public:
    String() = default;  // null
    String(const char16_t* literal);
    String(std::u16string text);
    String(std::u16string_view text);

    bool isNull() const { return text_ == nullptr; }

    // Text of the string; a null String reads as "null".
    const std::u16string& text() const;
    int32_t length() const { return static_cast<int32_t>(text().size()); }
    char16_t charAt(int32_t i) const;

    // New char array with count units from offset; throws
    // "StringIndexOutOfBounds" for any index outside the text or a null String.
    Arr<char16_t> getChars(int32_t offset, int32_t count) const;

    String trim() const;
    bool equals(const String& o) const { return text() == o.text(); }

    static String concat(const String& a, const String& b);
    static String valueOf(int32_t value);
    static String fromLatin1(const Arr<int8_t>& bytes);
    static String fromLatin1(const int8_t* bytes, int32_t count);
    static String fromModifiedUtf8(const int8_t* bytes, int32_t count);
    static String fromModifiedUtf8(const Arr<int8_t>& bytes);
    // "%0" takes the value, "%1".."%9" the argument; anything else is copied.
    static String format(const String& templ, int32_t value, const String& arg);

private:
    std::shared_ptr<const std::u16string> text_;
};

inline String operator+(const String& a, const String& b) { return String::concat(a, b); }

// Java's shift operators: the count is taken modulo 32, where C++ leaves a
// count outside 0..31 undefined.
inline int32_t shl(int32_t value, int32_t count) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << (count & 31));
}
inline int32_t shr(int32_t value, int32_t count) { return value >> (count & 31); }

// Java's int division and remainder, for divisors that come from data: a
// zero divisor throws "ArithmeticException" instead of trapping, and
// MIN_VALUE / -1 wraps to MIN_VALUE (remainder 0) instead of overflowing.
// Faithful: a zero divisor throws as Java's does; a native division by a zero from data traps and ends the process.
inline int32_t javaDiv(int32_t a, int32_t b) {
    if (b == 0) throwJava("ArithmeticException");
    return b == -1 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a / b;
}
inline int32_t javaRem(int32_t a, int32_t b) {
    if (b == 0) throwJava("ArithmeticException");
    return b == -1 ? 0 : a % b;
}

// Decimal text of a 32-bit value, shared by String::valueOf, file names and cache keys.
std::string decimal(int32_t value);

}  // namespace tn
