/*
 * Turns the lines of a route plan into a list of checked commands for the router to play. The
 * script word reader hands over each line as words; these are validated and appended as one
 * command to the caller's Plan, and faults end up in its single error string. Waits on game state
 * get verbs of their own, with their tests stored as field, operator and number. Callers must look
 * at the error before using the commands, since those read ahead of a fault stay in the list.
 */
#include "tools/route/plan.h"

#include <limits>

#include "game/constants.h"
#include "host/script_words.h"

namespace tn {

namespace {

struct StateName {
    const char* name;
    int32_t state;
};

constexpr StateName kStateNames[] = {
    {"playing", screen::Playing},
    {"challenge-list", screen::ChallengeList},
    {"ending", screen::Ending},
    {"galaxy-map", screen::GalaxyMap},
    {"pause-menu", screen::PauseMenu},
    {"pause-options", screen::PauseOptions},
    {"confirm-quit", screen::ConfirmQuit},
    {"confirm-leave", screen::ConfirmLeave},
    {"game-saved", screen::GameSaved},
    {"vendor", screen::Vendor},
    {"vendor-confirm", screen::VendorConfirm},
    {"vendor-no-bolts", screen::VendorNoBolts},
    {"challenge-briefing", screen::ChallengeBriefing},
    {"challenge-won", screen::ChallengeWon},
    {"new-game-ready", screen::NewGameReady},
    {"results", screen::Results},
    {"challenge-lost", screen::ChallengeLost},
    {"save-or-replay", screen::SaveOrReplay},
    {"quick-select", screen::QuickSelect},
    {"after-ending", screen::AfterEnding},
    {"front-end", screen::FrontEnd},
};

// The same six spellings are compared in holds() in route.cpp, which throws on any other, so a new
// operator has to be added in both places.
bool isOperator(const std::string& w) {
    return w == "=" || w == "!=" || w == "<" || w == ">" || w == "<=" || w == ">=";
}

// Holds the caller's Plan by reference, so the Plan must outlive the Reader. The callbacks from
// each() and fault() capture this and are valid only while the Reader lives.
class Reader {
public:
    explicit Reader(Plan& out) : out_(out) {}

    bool file(const std::string& path) { return script::readFileLines(path, each(), fault()); }

    bool text(const std::string& text, const std::string& name, const std::string& folder) {
        return script::readLines(text, name, folder, each(), fault());
    }

private:
    script::EachLine each() {
        return [this](const script::Line& l) { return command(l.words, l.where, l.name, l.number); };
    }
    script::Fault fault() {
        return [this](const std::string& message) { fail(message); };
    }

    // Keeps the first fault and ignores later ones. The false result lets a check report and give
    // up in one expression.
    bool fail(const std::string& message) {
        if (out_.error.empty()) out_.error = message;
        return false;
    }

    bool command(const std::vector<std::string>& w, const std::string& where, const std::string& name, int number) {
        auto count = [&](size_t n) {
            return w.size() == n || fail(where + "'" + w[0] + "' takes " + std::to_string(n - 1) + " value(s)");
        };
        auto frames = [&](const std::string& word, int32_t& v) {
            int64_t n = 0;
            if (script::readNumber(word, n) && n >= 0 && n <= std::numeric_limits<int32_t>::max()) {
                v = static_cast<int32_t>(n);
                return true;
            }
            return fail(where + "'" + word + "' is not a count of frames");
        };
        auto key = [&](const std::string& word, std::vector<int32_t>& keys) {
            int32_t k = 0;
            if (!script::readKey(word, k)) return fail(where + "unknown key '" + word + "'");
            keys.push_back(k);
            return true;
        };
        // Splits at plus signs: in "right+fire" the first pass takes 5 characters and start moves
        // to 6. For the last key plus is npos, and substr cuts the oversized length at the end of
        // the word.
        auto keyList = [&](const std::string& word, std::vector<int32_t>& keys) {
            for (size_t start = 0;;) {
                size_t plus = word.find('+', start);
                if (!key(word.substr(start, plus - start), keys)) return false;
                if (plus == std::string::npos) return true;
                start = plus + 1;
            }
        };

        PlanCommand c;
        c.line = number;
        c.file = name;
        c.verb = w[0];
        // 0 stands for no until, as word 0 is the verb. In "hold right until room 1" it becomes 2
        // and the conditions start at word 3.
        size_t until = 0;
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] == "until") until = i;
        if (until) {
            const size_t at = c.verb == "wait" ? 1 : 2;
            if (c.verb == "wait") {
                c.verb = "waituntil";
            } else if (c.verb == "tapping" || c.verb == "hold") {
                c.verb = c.verb == "hold" ? "holduntil" : "tapuntil";
                if (until == at && !keyList(w[1], c.keys)) return false;
            } else {
                return fail(where + "'until' only after wait, hold or tapping");
            }
            if (until != at) return fail(where + "'until' comes after " + (at == 1 ? "wait" : w[0] + " KEY"));
            if (!conditions(w, until + 1, where, c)) return false;
        } else if (c.verb == "wait" || c.verb == "at" || c.verb == "trace") {
            if (!count(2) || !frames(w[1], c.count)) return false;
        } else if (c.verb == "press" || c.verb == "hold") {
            // The length when only a key is given; a third word replaces it.
            c.count = 2;
            if (w.size() != 2 && !count(3)) return false;
            if (!key(w[1], c.keys) || (w.size() == 3 && !frames(w[2], c.count))) return false;
            // Fix: the route finder takes a press of no length for one held until a condition holds.
            if (c.count < 1) return fail(where + "a press lasts 1 frame or more");
        } else if (c.verb == "tap") {
            // A tap carries no length: Router presses for 2 frames, then turns the command into a
            // wait of 5.
            if (!count(2) || !key(w[1], c.keys)) return false;
        } else if (c.verb == "enemies") {
            if (!count(1)) return false;
        } else if (c.verb == "shot") {
            if (!count(2)) return false;
            if (!script::isShotName(w[1])) return fail(where + script::kShotNameFault);
            c.text = w[1];
        } else if (c.verb == "msgs") {
            if (!count(2)) return false;
            if (w[1] != "on" && w[1] != "off") return fail(where + "'msgs' is on or off");
            c.text = w[1];
        } else {
            return fail(where + "unknown command '" + c.verb + "'");
        }
        out_.commands.push_back(c);
        return true;
    }

    // COND [and COND...] [max N], COND being FIELD OP VALUE or FIELD VALUE.
    bool conditions(const std::vector<std::string>& w, size_t i, const std::string& where, PlanCommand& c) {
        // Only state takes names, and readStateValue handles its numbers too, so the numeric
        // branch leaves state out. Other fields accept negatives.
        auto value = [&](const std::string& field, const std::string& word, int32_t& v) {
            int64_t n = 0;
            if (field == "state" && readStateValue(word, v)) return true;
            if (field != "state" && script::readNumber(word, n) && n >= std::numeric_limits<int32_t>::min() &&
                n <= std::numeric_limits<int32_t>::max()) {
                v = static_cast<int32_t>(n);
                return true;
            }
            return fail(where + "'" + word + "' is not a value of " + field);
        };
        // Checked before the value, so a misspelt field is reported as such here instead of making
        // fieldOf in route.cpp throw during play.
        auto known = [&](const std::string& field) {
            for (const std::string& f : planFields())
                if (f == field) return true;
            return fail(where + "unknown field '" + field + "'");
        };
        if (i >= w.size()) return fail(where + "a condition is FIELD OP VALUE");
        // Each pass moves i past one piece. For "room 1 and hp > 2 max 300", room is stored with
        // "=" and i goes to 2, "and" moves it to 3, hp takes it to 6 and max to 8. The "and"
        // between conditions may be left out.
        for (; i < w.size();) {
            if (w[i] == "and") {
                if (++i == w.size()) return fail(where + "a condition is FIELD OP VALUE");
            } else if (w[i] == "max" && i + 1 < w.size()) {
                int64_t n = 0;
                if (!script::readNumber(w[i + 1], n) || n < 0 || n > std::numeric_limits<int32_t>::max())
                    return fail(where + "'" + w[i + 1] + "' is not a count of frames");
                // The last max wins; without one the default in PlanCommand stays.
                c.max = static_cast<int32_t>(n);
                i += 2;
            } else if (i + 2 < w.size() && isOperator(w[i + 1])) {
                // This form is tried first, since the two-word form below would take the operator
                // for the value.
                PlanCondition cond{w[i], w[i + 1], 0};
                if (!known(cond.field) || !value(cond.field, w[i + 2], cond.value)) return false;
                c.conds.push_back(cond);
                i += 3;
            } else if (i + 1 < w.size()) {
                PlanCondition cond{w[i], "=", 0};
                if (!known(cond.field) || !value(cond.field, w[i + 1], cond.value)) return false;
                c.conds.push_back(cond);
                i += 2;
            } else {
                return fail(where + "a condition is FIELD OP VALUE");
            }
        }
        return true;
    }

    Plan& out_;
};

}  // namespace

// Each name needs a branch in fieldOf in route.cpp. The list is built on the first call, and the
// returned reference stays valid afterwards.
const std::vector<std::string>& planFields() {
    static const std::vector<std::string> fields = {"state",  "front",  "level",  "room", "x",      "y",
                                                    "row",    "action", "jump",   "hp",   "msg",    "msgid",
                                                    "cursor", "bolts",  "weapon", "ammo", "enemies"};
    return fields;
}

// Tries the names first, then a signed 32-bit number, so a screen missing from the table can still
// be given by number. On failure value is left unchanged.
bool readStateValue(const std::string& word, int32_t& value) {
    for (const StateName& s : kStateNames) {
        if (word == s.name) {
            value = s.state;
            return true;
        }
    }
    int64_t n = 0;
    if (!script::readNumber(word, n) || n < std::numeric_limits<int32_t>::min() ||
        n > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(n);
    return true;
}

// The bool from file() is dropped; callers learn of a fault from the error string.
Plan readPlan(const std::string& path) {
    Plan p;
    Reader(p).file(path);
    return p;
}

Plan parsePlan(const std::string& text, const std::string& name, const std::string& folder) {
    Plan p;
    Reader(p).text(text, name, folder);
    return p;
}

}  // namespace tn
