// The game's millisecond clock (Java's System.currentTimeMillis): the wall
// clock, unless a reproducible dump run has set a simulated one that starts
// at a given value and advances only with the run's simulated frame time.
// Game and audio code read time only through currentTimeMillis.
#pragma once

#include <cstdint>

namespace tn {

int64_t currentTimeMillis();

// From now on currentTimeMillis returns startMillis + the elapsed time set
// below (0 until then).
void useSimulatedClock(int64_t startMillis);
void setSimulatedElapsed(int64_t elapsedMillis);
bool simulatedClockActive();
// Back to the wall clock (tests).
void useWallClock();

}  // namespace tn
