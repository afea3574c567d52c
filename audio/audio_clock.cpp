#include "audio/audio_clock.h"

#include <chrono>

#include "runtime/game_clock.h"

namespace tn {

int64_t steadyMillis() {
    // A reproducible dump run times its sounds on the simulated game clock.
    if (simulatedClockActive()) return currentTimeMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tn
