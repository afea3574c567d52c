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
// COND is FIELD OP VALUE (or FIELD VALUE for =) with OP one of = != < > <= >= and FIELD one of
// state front level room x y row action jump hp msg msgid cursor bolts weapon ammo enemies
// (x and y in pixels). A value is a number; one of state may also be the
// screen's name (playing, galaxy-map, results, ...: tools/route/plan.cpp).
// KEY is a key's name or code as in press scripts. A fault in a plan is told
// as FILE:LINE: before anything runs. Each command that lets time pass prints
// the state it ended in, so a plan is written a step at a time.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/enemy.h"
#include "game/game.h"
#include "game/game_factory.h"
#include "game/state_line.h"
#include "host/dump_run.h"
#include "host/game_hooks.h"
#include "host/native/message_box_native.h"
#include "host/program.h"
#include "host/script_words.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"
#include "runtime/key_codes.h"
#include "tools/route/plan.h"

namespace tn {
namespace {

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

bool holds(const PlanCondition& c, const Game& g) {
    int32_t v = fieldOf(g, c.field);
    if (c.op == "=") return v == c.value;
    if (c.op == "!=") return v != c.value;
    if (c.op == "<") return v < c.value;
    if (c.op == ">") return v > c.value;
    if (c.op == "<=") return v <= c.value;
    if (c.op == ">=") return v >= c.value;
    throw std::runtime_error("unknown operator '" + c.op + "'");
}

std::string base(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

struct Press {
    int32_t key, frame, duration;
};

class Router : public DumpObserver {
public:
    explicit Router(std::vector<PlanCommand> plan) : plan_(std::move(plan)) {}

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
            out << "press " << script::keyName(p.key) << " " << p.duration << "\n";
        }
        for (; shot < shots_.size(); ++shot) {
            moveTo(shots_[shot].first);
            out << "shot " << shots_[shot].second << "\n";
        }
        moveTo(end_);
    }

private:
    Game& game() { return *game_; }

    void say(const PlanCommand& c, int32_t t) {
        std::printf("%s:%d at %d: %s\n", base(c.file).c_str(), c.line, t,
                    stateLine(game(), StateLineEnd::Weapon).c_str());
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
            PlanCommand& c = plan_[index_];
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
                for (const PlanCondition& cond : c.conds) all = all && holds(cond, g);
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
        if (autoMessages_ && g.messageOpen && !held(keycode::Select, t) && t - lastMessageTap_ >= 3) {
            press(keycode::Select, t, 1);
            lastMessageTap_ = t;
        }
        return true;
    }

    std::vector<PlanCommand> plan_;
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
        tn::Plan plan = tn::readPlan(argv[1]);
        if (!plan.error.empty()) {
            std::fprintf(stderr, "tn_route: %s\n", plan.error.c_str());
            return 1;
        }
        tn::Router router(std::move(plan.commands));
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
