// The display settings as the game's options screens (front end and pause
// menu) show and change them. The host implements it and hands it to the
// game at start-up; the game sees nothing else of the host's display.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

class DisplayOptions {
public:
    virtual ~DisplayOptions() = default;
    // Options 0 aspect, 1 fullscreen, 2 logic rate, other values the frame
    // rate; direction -1 or +1. Nothing happens without a window.
    virtual void changeDisplayOption(int32_t option, int32_t direction) = 0;
    // The option's row text.
    virtual String displayOptionLabel(int32_t option) = 0;
};

}  // namespace tn
