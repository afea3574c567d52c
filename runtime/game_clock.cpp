/*
 * Gives the time in milliseconds from the system clock or from a simulated one that moves only
 * when setSimulatedElapsed is called.
 */
#include "runtime/game_clock.h"

#include <chrono>

namespace tn {

namespace {
bool simulated = false;
int64_t simulatedStart = 0;
int64_t simulatedElapsed = 0;
}  // namespace

int64_t currentTimeMillis() {
    // Elapsed time is absolute, not added up: start 1000, then 40 and 80, gives 1040 and 1080.
    if (simulated) return simulatedStart + simulatedElapsed;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void useSimulatedClock(int64_t startMillis) {
    simulated = true;
    simulatedStart = startMillis;
    simulatedElapsed = 0;
}

void setSimulatedElapsed(int64_t elapsedMillis) { simulatedElapsed = elapsedMillis; }

bool simulatedClockActive() { return simulated; }

void useWallClock() { simulated = false; }

}  // namespace tn
