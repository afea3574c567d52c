// What the engine's frame step runs after every tick: the game's sound
// manager, whose class the runtime does not see.
#pragma once

namespace tn {

class AfterTick {
public:
    virtual ~AfterTick() = default;
    virtual void afterTick() = 0;
};

}  // namespace tn
