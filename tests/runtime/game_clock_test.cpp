/*
 * Checks that currentTimeMillis follows the system clock until a simulated start is set, then
 * reports that start plus the elapsed value, and returns to real time after useWallClock.
 */
#include "runtime/game_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tn {
namespace {

TEST(GameClock, WallClockUnlessSimulated) {
    using namespace std::chrono;
    int64_t wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(currentTimeMillis()), static_cast<double>(wall), 5000.0);

    useSimulatedClock(1000);
    EXPECT_TRUE(simulatedClockActive());
    EXPECT_EQ(currentTimeMillis(), 1000);
    setSimulatedElapsed(350);
    // Elapsed time is added to the start: 1000 + 350 = 1350.
    EXPECT_EQ(currentTimeMillis(), 1350);
    EXPECT_EQ(currentTimeMillis(), 1350);  // it advances only when told
    useWallClock();
    EXPECT_FALSE(simulatedClockActive());
    EXPECT_GT(currentTimeMillis(), 1000000000000);
}

}  // namespace
}  // namespace tn
