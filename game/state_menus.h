// The menus outside the front end: their animation, the location caption
// and the ending sequence.
#pragma once

#include <cstdint>

namespace tn {

struct MenuState {
    int32_t menuAnimCounter = 0;  // 0..13, advanced each step outside play
    int32_t locationText = 0;     // caption of the current location
    int32_t endingFrame = 0;      // picture of the ending
    int32_t endingTimer = 0;      // steps
};

}  // namespace tn
