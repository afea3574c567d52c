#include "host/launch_options.h"

#include <limits>

#include "host/script_words.h"

namespace tn {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One "%d" field at pos; false (value and pos untouched) when there are no
// digits. The magnitude saturates far beyond 32 bits, so callers can clamp.
bool scanDecimal(const std::string& s, size_t& pos, int64_t& value) {
    size_t p = pos;
    while (p < s.size() && isSpace(s[p])) ++p;
    bool negative = false;
    // The sign must touch its digits: "- 5" does not count as a number.
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
    constexpr int64_t cap = int64_t{1} << 40;
    int64_t v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) {
        // Digits past the cap are still stepped over, so pos ends behind the whole number and a
        // separator there is found. v is below 2^40 before each multiplication, so the result fits
        // in 64 bits.
        if (v < cap) v = v * 10 + (s[p] - '0');
    }
    value = negative ? -v : v;
    pos = p;
    return true;
}

int32_t clampToInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Reads "%d<sep>%d<sep>..." into fields, stopping at the first field or
// separator that does not match, as sscanf does.
void scanPattern(const std::string& s, const char* separators, int32_t* const* fields, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // In "3 :7" the blank stops the scan after 3, while "3: 7" gives both fields, because
            // scanDecimal skips white space ahead of a number.
            if (pos >= s.size() || s[pos] != separators[i - 1]) return;
            ++pos;
        }
        int64_t v;
        if (!scanDecimal(s, pos, v)) return;
        *fields[i] = clampToInt(v);
    }
}

// A key's name in place of K ("right@350:20") stands for its key code; the
// value is then read as one in numbers.
std::string pressWithCode(const std::string& value) {
    const std::string key = value.substr(0, value.find('@'));
    int64_t number = 0;
    int32_t code = 0;
    if (script::readNumber(key, number) || !script::readKey(key, code)) return value;
    return std::to_string(code) + value.substr(key.size());
}

}  // namespace

int32_t readInt(const std::string& text) {
    size_t pos = 0;
    int64_t v = 0;
    return scanDecimal(text, pos, v) ? clampToInt(v) : 0;
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A value is the next argument whatever it looks like; none after the last.
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--data") {
            o.dataFolder = value();
        } else if (a == "--saves") {
            o.savesFolder = value();
        } else if (a == "--windowed") {
            o.windowMode = 0;
        } else if (a == "--fullscreen") {
            o.windowMode = 1;
        } else if (a == "--hz") {
            o.logicRate = readInt(value());
        } else if (a == "--level") {
            int32_t* fields[] = {&o.startLevel, &o.startRoom};
            scanPattern(value(), ":", fields, 2);
        } else if (a == "--sound-test") {
            o.soundTest = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--dump") {
            o.dumpPath = value();
        } else if (a == "--frames") {
            o.frameCount = readInt(value());
        } else if (a == "--width") {
            o.dumpWidth = readInt(value());
        } else if (a == "--press") {
            ScriptedPress p;
            int32_t* fields[] = {&p.keyCode, &p.frame, &p.duration};
            scanPattern(pressWithCode(value()), "@:", fields, 3);
            o.presses.push_back(p);
        } else if (a == "--script") {
            o.scriptPath = value();
        } else if (a == "--fuzz") {
            // Any 32-bit seed, also those above 2^31 - 1 written as unsigned.
            std::string v = value();
            size_t pos = 0;
            int64_t seed = 0;
            o.fuzzSeed = scanDecimal(v, pos, seed) ? static_cast<uint32_t>(static_cast<uint64_t>(seed)) : 0;
        } else if (a == "--sim-fps") {
            o.simFps = readInt(value());
        } else if (a == "--watch-enemies") {
            o.watchEnemies = true;
        } else if (a == "--clock") {
            o.clockMillis = readInt(value());
        } else if (a == "--present") {
            o.presenter = value();
        }
    }
    return o;
}

}  // namespace tn
