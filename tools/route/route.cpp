// tn_route: writes press scripts for the dump run by playing the game on the
// headless build and watching its state. A plan says what to do in terms a
// player thinks in ("hold right until room 1", "wait until state 3"); the
// route finder runs the real dump run, turns the plan into key presses at
// exact frames and writes them as a plain press script (host/press_script.h)
// that replays without the plan. Messages that open on the way are paged
// through with fire unless the plan says "msgs off".
//
//   tn_route PLAN OUT_SCRIPT [program options: --data, --saves, --clock, --width ...]
//
// Plan commands (one a line, '#' comments):
//   wait N | at F | press KEY [N] | hold KEY N | tap KEY | shot NAME | trace N   as in press scripts
//   hold KEY[+KEY...] until COND [and COND...] [max N]
//   wait until COND [and COND...] [max N]
//   tapping KEY[+KEY...] until COND [and COND...] [max N]
//                   the first KEY down 2 frames in every 6, the others held meanwhile
//   msgs on|off
//   include FILE    the commands of FILE, beside this plan
//   enemies         prints the room's enemies (slot, type, position, hit points)
// COND is FIELD OP NUMBER (or FIELD NUMBER for =) with OP one of = != < > <= >= and FIELD one of
// state front level room x y row action jump hp msg msgid cursor bolts weapon ammo enemies
// (x and y in pixels). Each command that lets time pass prints the state it
// ended in, so a plan is written a step at a time.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemy.h"
#include "game/game.h"
#include "game/game_factory.h"
#include "host/dump_run.h"
#include "host/game_hooks.h"
#include "host/native/message_box_native.h"
#include "host/program.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"

namespace tn {
namespace {

const std::map<std::string, int32_t> kKeys = {{"up", -1},   {"down", -2}, {"left", -3}, {"right", -4}, {"fire", -5},
                                              {"soft", -6}, {"back", -7}, {"star", 42}, {"pound", 35}, {"key0", 48},
                                              {"key1", 49}, {"key2", 50}, {"key3", 51}, {"key4", 52},  {"key5", 53},
                                              {"key6", 54}, {"key7", 55}, {"key8", 56}, {"key9", 57}};

std::string keyName(int32_t code) {
    for (const auto& k : kKeys)
        if (k.second == code) return k.first;
    return std::to_string(code);
}

int32_t fieldOf(const Game& g, const std::string& f) {
    if (f == "state") return g.gameState;
    if (f == "front") return g.frontScreen;
    if (f == "level") return g.currentLevel;
    if (f == "room") return g.currentRoom;
    if (f == "x") return g.playerX >> 8;
    if (f == "y") return g.playerY >> 8;
    if (f == "row") return g.playerRow;
    if (f == "action") return g.playerAction;
    if (f == "jump") return g.jumpPhase;
    if (f == "hp") return g.health;
    if (f == "msg") return g.messageOpen ? 1 : 0;
    if (f == "msgid") return g.messageId;
    if (f == "cursor") return g.menuCursor;
    if (f == "bolts") return g.bolts;
    if (f == "weapon") return g.currentWeapon;
    if (f == "ammo") return g.ammo.at(g.currentWeapon);
    if (f == "enemies") {  // live enemies in the room, critters left out
        int32_t n = 0;
        for (int32_t i = 0; !g.enemies.isNull() && i < g.enemies.length; ++i) {
            const Enemy* e = g.enemies.at(i);
            if (e != nullptr && e->type != -1 && e->type != 4 && e->hitPoints > 0) ++n;
        }
        return n;
    }
    throw std::runtime_error("unknown field '" + f + "'");
}

struct Cond {
    std::string field, op;
    int32_t value = 0;
    bool holds(const Game& g) const {
        int32_t v = fieldOf(g, field);
        if (op == "=") return v == value;
        if (op == "!=") return v != value;
        if (op == "<") return v < value;
        if (op == ">") return v > value;
        if (op == "<=") return v <= value;
        if (op == ">=") return v >= value;
        throw std::runtime_error("unknown operator '" + op + "'");
    }
};

struct Command {
    int line = 0;
    std::string file;
    std::string verb;           // wait at press hold tap shot trace msgs waituntil holduntil
    std::vector<int32_t> keys;  // press, hold, tap, holduntil
    int32_t count = 0;          // frames
    std::vector<Cond> conds;    // the until commands: all must hold
    int32_t max = 2000;         // the until commands give up after this many frames
    std::string text;           // shot name, msgs on/off
};

bool isOperator(const std::string& w) {
    return w == "=" || w == "!=" || w == "<" || w == ">" || w == "<=" || w == ">=";
}

int32_t keyCode(const std::string& w) {
    auto it = kKeys.find(w);
    if (it != kKeys.end()) return it->second;
    return std::stoi(w);
}

std::vector<Command> readPlan(const std::string& path, int depth = 0) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    if (depth > 8) throw std::runtime_error(path + ": includes nested too deep");
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    std::vector<Command> plan;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (size_t h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string s; ws >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w[0] == "include") {
            for (Command& c : readPlan(w.at(1)[0] == '/' ? w.at(1) : folder + "/" + w.at(1), depth + 1))
                plan.push_back(c);
            continue;
        }
        Command c;
        c.line = n;
        c.file = path;
        c.verb = w[0];
        size_t until = 0;
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] == "until") until = i;
        if (until) {
            if (c.verb == "wait") {
                c.verb = "waituntil";
            } else if (c.verb == "tapping") {
                c.verb = "tapuntil";
                std::stringstream ks(w.at(1));
                for (std::string k; std::getline(ks, k, '+');) c.keys.push_back(keyCode(k));
            } else if (c.verb == "hold") {
                c.verb = "holduntil";
                std::stringstream ks(w[1]);
                for (std::string k; std::getline(ks, k, '+');) c.keys.push_back(keyCode(k));
            } else {
                throw std::runtime_error(path + ":" + std::to_string(n) + ": 'until' only after wait, hold or tapping");
            }
            for (size_t i = until + 1; i < w.size();) {
                if (w[i] == "and") {
                    ++i;
                } else if (w[i] == "max" && i + 1 < w.size()) {
                    c.max = std::stoi(w[i + 1]);
                    i += 2;
                } else if (i + 2 < w.size() && isOperator(w[i + 1])) {
                    c.conds.push_back({w[i], w[i + 1], std::stoi(w[i + 2])});
                    i += 3;
                } else if (i + 1 < w.size()) {
                    c.conds.push_back({w[i], "=", std::stoi(w[i + 1])});
                    i += 2;
                } else {
                    throw std::runtime_error(path + ":" + std::to_string(n) + ": a condition is FIELD OP NUMBER");
                }
            }
        } else if (c.verb == "wait" || c.verb == "at" || c.verb == "trace") {
            c.count = std::stoi(w.at(1));
        } else if (c.verb == "press" || c.verb == "hold") {
            c.keys.push_back(keyCode(w.at(1)));
            c.count = w.size() > 2 ? std::stoi(w[2]) : 2;
        } else if (c.verb == "tap") {
            c.keys.push_back(keyCode(w.at(1)));
        } else if (c.verb == "enemies") {
        } else if (c.verb == "shot" || c.verb == "msgs") {
            c.text = w.at(1);
        } else {
            throw std::runtime_error(path + ":" + std::to_string(n) + ": unknown command '" + c.verb + "'");
        }
        plan.push_back(c);
    }
    return plan;
}

std::string base(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

struct Press {
    int32_t key, frame, duration;
};

class Router : public DumpObserver {
public:
    explicit Router(std::vector<Command> plan) : plan_(std::move(plan)) {}

    void beforeFrame(int32_t frame, Engine& engine) override {
        if (frame == 0) advance(0);
        // Releases before presses, as the dump run orders a press that ends
        // where the next one of the same key begins.
        for (const Press& p : presses_)
            if (p.duration > 0 && p.frame + p.duration == frame) engine.keyEvent(p.key, false);
        for (const Press& p : presses_)
            if (p.frame == frame) engine.keyEvent(p.key, true);
    }

    bool afterFrame(int32_t frame, Graphics& framebuffer) override {
        if (failed_) return false;
        size_t shots = shots_.size();
        bool more = advance(frame + 1);
        // Shots due now show this frame, as the dump run writes them from the script.
        for (size_t i = shots; i < shots_.size(); ++i)
            framebuffer.writeBmp(shotStem_ + "-" + shots_[i].second + ".bmp");
        return more;
    }

    void setShotStem(const std::string& stem) { shotStem_ = stem; }

    // The game the run made; the plan reads its fields.
    void attach(Game& game) { game_ = &game; }

    bool failed() const { return failed_; }

    // Presses and shots in time order; "at" moves time on between them.
    void write(const std::string& path) const {
        std::ofstream out(path);
        out << "# Written by tn_route from a plan; replays with --script.\n";
        int32_t at = 0;
        size_t shot = 0;
        auto moveTo = [&](int32_t f) {
            if (f != at) out << "at " << f << "\n";
            at = f;
        };
        for (const Press& p : presses_) {
            for (; shot < shots_.size() && shots_[shot].first <= p.frame; ++shot) {
                moveTo(shots_[shot].first);
                out << "shot " << shots_[shot].second << "\n";
            }
            moveTo(p.frame);
            out << "press " << keyName(p.key) << " " << p.duration << "\n";
        }
        for (; shot < shots_.size(); ++shot) {
            moveTo(shots_[shot].first);
            out << "shot " << shots_[shot].second << "\n";
        }
        moveTo(end_);
    }

private:
    Game& game() { return *game_; }

    void say(const Command& c, int32_t t) {
        const Game& g = game();
        std::printf(
            "%s:%d at %d: state %d front %d level %d room %d x %d y %d row %d action %d jump %d hp %d msg %d:%d "
            "cursor %d weapon %d:%d\n",
            base(c.file).c_str(), c.line, t, g.gameState, g.frontScreen, g.currentLevel, g.currentRoom, g.playerX >> 8,
            g.playerY >> 8, g.playerRow, g.playerAction, g.jumpPhase, g.health, g.messageOpen ? 1 : 0, g.messageId,
            g.menuCursor, g.currentWeapon, g.ammo.at(g.currentWeapon));
    }

    void press(int32_t key, int32_t t, int32_t n) { presses_.push_back({key, t, n}); }

    bool held(int32_t key, int32_t t) const {
        for (const Press& p : presses_)
            if (p.key == key && p.frame <= t && (p.duration == 0 || p.frame + p.duration > t)) return true;
        return false;
    }

    // The commands due at time t (frames 0..t-1 have run); false when the plan is over.
    bool advance(int32_t t) {
        Game& g = game();
        for (int32_t& r : traces_) {
            if (r > 0) {
                say(plan_[static_cast<size_t>(index_ ? index_ - 1 : 0)], t);
                --r;
            }
        }
        while (index_ < plan_.size()) {
            Command& c = plan_[index_];
            if (c.verb == "press" || c.verb == "tap") {
                press(c.keys[0], t, c.verb == "tap" ? 2 : c.count);
                if (c.verb == "tap") {
                    c.verb = "wait";
                    c.count = 5;
                    continue;
                }
                ++index_;
            } else if (c.verb == "hold") {
                press(c.keys[0], t, c.count);
                c.verb = "wait";
            } else if (c.verb == "shot") {
                shots_.push_back({t, c.text});
                ++index_;
            } else if (c.verb == "msgs") {
                autoMessages_ = c.text == "on";
                ++index_;
            } else if (c.verb == "enemies") {
                for (int32_t i = 0; !g.enemies.isNull() && i < g.enemies.length; ++i) {
                    const Enemy* e = g.enemies.at(i);
                    if (e != nullptr && e->type != -1)
                        std::printf("  enemy %d: type %d x %d y %d hit points %d action %d\n", i, e->type, e->x >> 8,
                                    e->y >> 8, e->hitPoints, e->action);
                }
                ++index_;
            } else if (c.verb == "trace") {
                traces_.push_back(c.count);
                ++index_;
            } else if (c.verb == "wait" || c.verb == "at") {
                if (!started_) {
                    started_ = true;
                    until_ = c.verb == "wait" ? t + c.count : c.count;
                }
                if (t < until_) break;
                started_ = false;
                say(c, t);
                ++index_;
            } else {  // the until commands
                if (!started_) {
                    started_ = true;
                    since_ = t;
                    if (c.verb == "holduntil")
                        for (int32_t k : c.keys) press(k, t, 0);  // open-ended until the condition holds
                    if (c.verb == "tapuntil")
                        for (size_t k = 1; k < c.keys.size(); ++k) press(c.keys[k], t, 0);  // held meanwhile
                }
                bool all = true;
                for (const Cond& cond : c.conds) all = all && cond.holds(g);
                if (!all && t > since_ && t - since_ >= c.max) {
                    std::printf("%s:%d: gave up after %d frames\n", base(c.file).c_str(), c.line, c.max);
                    say(c, t);
                    failed_ = true;
                    return false;
                }
                // tapping: the key goes down for 2 frames every 6.
                if (c.verb == "tapuntil" && !all && (t - since_) % 6 == 0) press(c.keys[0], t, 2);
                if (!all || t == since_) {
                    if (t == since_ && all && c.verb != "holduntil") {
                        // Already true: nothing to wait for.
                    } else {
                        break;
                    }
                }
                if (c.verb != "waituntil") {
                    for (Press& p : presses_)
                        if (p.duration == 0) p.duration = t - p.frame;
                }
                started_ = false;
                say(c, t);
                ++index_;
            }
        }
        if (index_ >= plan_.size()) {
            end_ = t;
            return false;
        }
        // Messages are paged with fire while the plan holds fire neither.
        if (autoMessages_ && g.messageOpen && !held(-5, t) && t - lastMessageTap_ >= 3) {
            press(-5, t, 1);
            lastMessageTap_ = t;
        }
        return true;
    }

    std::vector<Command> plan_;
    size_t index_ = 0;
    bool started_ = false;
    int32_t until_ = 0, since_ = 0, end_ = 0, lastMessageTap_ = -10;
    bool autoMessages_ = true, failed_ = false;
    std::vector<Press> presses_;
    std::vector<std::pair<int32_t, std::string>> shots_;
    std::vector<int32_t> traces_;
    std::string shotStem_;
    Game* game_ = nullptr;
};

}  // namespace
}  // namespace tn

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tn_route PLAN OUT_SCRIPT [program options]\n");
        return 2;
    }
    try {
        tn::Router router(tn::readPlan(argv[1]));
        std::vector<std::string> args = {"tinhollow_port", "--dump", std::string(argv[2]) + ".bmp", "--frames",
                                         "2000000"};
        for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
        tn::printMessageBoxes(true);
        router.setShotStem(argv[2]);
        tn::setDumpObserver(&router);
        auto hooks = [&router](tn::Engine& engine) {
            if (auto* game = dynamic_cast<tn::Game*>(&engine)) router.attach(*game);
            return tn::createGameHooks(engine);
        };
        int rc = tn::runProgram(args, tn::executablePath(), tn::createGame, tn::systemEnvironment(), hooks);
        tn::setDumpObserver(nullptr);
        router.write(argv[2]);
        if (router.failed()) return 1;
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tn_route: %s\n", e.what());
        return 1;
    }
}
