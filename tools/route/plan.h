// The route finder's plans, read on the press scripts' words
// (host/script_words.h): the press script's commands plus the waits on the
// game's state. tn_route (route.cpp) says what each command does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tn {

// FIELD OP VALUE; the field is one of planFields().
struct PlanCondition {
    std::string field, op;
    int32_t value = 0;
    bool operator==(const PlanCondition&) const = default;
};

struct PlanCommand {
    int line = 0;
    std::string file;
    std::string verb;                  // wait at press hold tap shot trace msgs enemies waituntil holduntil tapuntil
    std::vector<int32_t> keys;         // press, hold, tap and the until commands' keys
    int32_t count = 0;                 // frames
    std::vector<PlanCondition> conds;  // the until commands: all must hold
    int32_t max = 2000;                // the until commands give up after this many frames
    std::string text;                  // shot name, msgs on/off
};

struct Plan {
    std::vector<PlanCommand> commands;
    std::string error;  // empty when the plan was read: "FILE:LINE: what is wrong"
};

// The fields a condition may test.
const std::vector<std::string>& planFields();
// A value of the state field: a screen's name (results, galaxy-map, ...) or
// a number.
bool readStateValue(const std::string& word, int32_t& value);

Plan readPlan(const std::string& path);
// The same for a plan's text; folder is where include looks.
Plan parsePlan(const std::string& text, const std::string& name, const std::string& folder);

}  // namespace tn
