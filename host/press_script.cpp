/*
 * Turns the commands of a press script into a timeline of presses, shots and traces. The line
 * reader of script_words hands the words of a line to Reader::command, which stamps what it adds
 * with out_.endFrame. That field is both the running clock and part of the result, so the order of
 * the commands decides the frames. A fault stops the reading and leaves its message in out_.error.
 */
#include "host/press_script.h"

#include "host/script_words.h"

namespace tn {

namespace {

// Far beyond any playthrough (a day of frames at 20 a second), and far from
// the int32 range the dump run counts frames in.
constexpr int64_t kMaxFrame = 2000000;

using script::readKey;
using script::readNumber;

// Fills a PressScript owned by the caller, which must outlive the reader. The callbacks from
// each() and fault() capture this, so they are good only while the reader exists.
class Reader {
public:
    explicit Reader(PressScript& out) : out_(out) {}

    bool file(const std::string& path) { return script::readFileLines(path, each(), fault()); }

    bool text(const std::string& text, const std::string& name, const std::string& folder) {
        return script::readLines(text, name, folder, each(), fault());
    }

private:
    script::EachLine each() {
        return [this](const script::Line& l) { return command(l.words, l.where); };
    }
    script::Fault fault() {
        return [this](const std::string& message) { fail(message); };
    }

    // Keeps the first message, and returns false so that a check can report and stop in one
    // expression.
    bool fail(const std::string& message) {
        if (out_.error.empty()) out_.error = message;
        return false;
    }

    bool advance(int64_t frames, const std::string& where) {
        // readNumber takes at most 12 characters, so this sum cannot overflow int64; the limit
        // then keeps the cast below within int32.
        if (frames < 0 || out_.endFrame + frames > kMaxFrame) return fail(where + "time out of range");
        out_.endFrame += static_cast<int32_t>(frames);
        return true;
    }

    bool command(const std::vector<std::string>& w, const std::string& where) {
        const std::string& c = w[0];
        // n counts the command word as well: count(2) asks for one value, hence n - 1 in the
        // message.
        auto count = [&](size_t n) {
            return w.size() == n || fail(where + "'" + c + "' takes " + std::to_string(n - 1) + " value(s)");
        };
        auto number = [&](size_t i, int64_t& v) {
            return (readNumber(w[i], v) && v >= 0) || fail(where + "'" + w[i] + "' is not a count of frames");
        };
        auto key = [&](size_t i, int32_t& k) { return readKey(w[i], k) || fail(where + "unknown key '" + w[i] + "'"); };
        int64_t n = 0;
        int32_t k = 0;
        if (c == "wait") return count(2) && number(1, n) && advance(n, where);
        if (c == "at") {
            if (!count(2) || !number(1, n)) return false;
            // Naming the current frame is allowed and moves nothing. From frame 12, "at 30"
            // advances by 18.
            if (n < out_.endFrame) return fail(where + "frame " + w[1] + " has passed already");
            return advance(n - out_.endFrame, where);
        }
        if (c == "press" || c == "hold") {
            // A press without a length lasts 2 frames; hold always needs its length.
            if (c == "press" && w.size() == 2) {
                n = 2;
                if (!key(1, k)) return false;
            } else if (!count(3) || !key(1, k) || !number(2, n)) {
                return false;
            }
            if (n < 1 || n > kMaxFrame) return fail(where + "a press lasts 1 frame or more");
            // At frame 10, "hold fire 6" adds a press from 10 lasting 6 and moves the time to 16.
            // "press fire 6" adds the same press but stays at 10, so the next command can overlap
            // it.
            out_.presses.push_back({k, out_.endFrame, static_cast<int32_t>(n)});
            return c == "press" || advance(n, where);
        }
        if (c == "tap") {
            if (!count(2) || !key(1, k)) return false;
            out_.presses.push_back({k, out_.endFrame, 2});
            // The key is down for 2 of these 5 frames, which leaves 3 frames with it up before a
            // following tap.
            return advance(5, where);
        }
        if (c == "shot") {
            if (!count(2)) return false;
            if (!script::isShotName(w[1])) return fail(where + script::kShotNameFault);
            out_.shots.push_back({out_.endFrame, w[1]});
            return true;
        }
        if (c == "trace") {
            if (!count(2) || !number(1, n)) return false;
            out_.traces.push_back({out_.endFrame, static_cast<int32_t>(n)});
            return true;
        }
        return fail(where + "unknown command '" + c + "'");
    }

    PressScript& out_;
};

}  // namespace

PressScript readPressScript(const std::string& path) {
    PressScript s;
    // The returned bool can be dropped, since a failed read has already set s.error.
    Reader(s).file(path);
    return s;
}

PressScript parsePressScript(const std::string& text, const std::string& name, const std::string& folder) {
    PressScript s;
    Reader(s).text(text, name, folder);
    return s;
}

}  // namespace tn
