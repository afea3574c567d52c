// From key bits to the game's key codes. The engine keeps the bits; each
// game step turns the pressed bits into one code: menuKey with the last
// matching test winning, stepKey with the first.
#pragma once

#include <cstdint>

namespace tn {

// Fills Engine::keyCodes: entry n is the Java ME key code that owns bit n.
void fillKeyCodes();

// menuKey of a pressed mask (0 when nothing the game reads is pressed).
int32_t menuKeyFor(int32_t pressed);
// stepKey of a pressed mask.
int32_t stepKeyFor(int32_t pressed);

}  // namespace tn
