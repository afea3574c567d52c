// Positions of everything that moves, captured once per tick before the step
// (previous) and once per smoothed frame (current), so that the paint side
// can draw in-between positions. 292 ints: camera, player, then 96 triples
// (an identifying value and two coordinates) for the enemies, both shot
// arrays, the platforms, the pickups and the crates.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

namespace snapshot {
inline constexpr int32_t size = 292;
inline constexpr int32_t triples = 96;
// First triple of each object group.
inline constexpr int32_t enemies = 0;       // 10
inline constexpr int32_t playerShots = 10;  // 10
inline constexpr int32_t enemyShots = 20;   // 10
inline constexpr int32_t platforms = 30;    // 4
inline constexpr int32_t pickups = 34;      // 12
inline constexpr int32_t crates = 46;       // 50
inline constexpr int32_t entryOf(int32_t triple) { return 4 + 3 * triple; }
}  // namespace snapshot

struct SnapshotState {
    Arr<int32_t> previousSnapshot = Arr<int32_t>(snapshot::size);
    Arr<int32_t> currentSnapshot = Arr<int32_t>(snapshot::size);
    Arr<int32_t> drawnSnapshot = Arr<int32_t>(snapshot::size);
};

}  // namespace tn
