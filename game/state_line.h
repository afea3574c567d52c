// One line of the game's state, as the dump run's trace prints it each frame
// and the route finder after each step of a plan.
#pragma once

#include <string>

namespace tn {

class Game;

// What follows the fields both print: the trace ends with the bolts, the
// route finder with the weapon and its ammunition.
enum class StateLineEnd { Bolts, Weapon };

// "state S front F level L room R x X y Y row ... cursor C" and the end.
std::string stateLine(const Game& g, StateLineEnd end);

}  // namespace tn
