// The objects of the current room as parallel arrays, created by loading
// step 16 and reused for every room. A kind of -1 (255) marks a free slot.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct RoomObjectState {
    // Crates (50): x is the left edge, y the cell row * 38 + 12, both pixels.
    Arr<int8_t> crateKind;
    Arr<int16_t> crateX;
    Arr<int16_t> crateY;
    // Crate falls (50 each): drop offset, rest height, the crates below and above, falling.
    // Fix: five arrays, not four: breaking a crate follows the links upwards too.
    Arr<int16_t> crateDrop;
    Arr<int16_t> crateRestY;
    Arr<int16_t> crateBelow;
    Arr<int16_t> crateAbove;
    Arr<int8_t> crateFalling;
    Arr<int32_t> crateAlive;  // 320 bits: room * 50 + crate; bit set while unbroken
    // Pickups (12): x, y 8.8 (x the left edge).
    Arr<int8_t> pickupKind;
    Arr<int32_t> pickupX;
    Arr<int32_t> pickupY;
    Arr<int16_t> pickupVX;
    Arr<int16_t> pickupVY;
    // Moving platforms (4), pixels.
    Arr<int8_t> platformKind;
    Arr<int16_t> platformBaseX;
    Arr<int16_t> platformBaseY;
    Arr<int16_t> platformOffsetX;
    Arr<int16_t> platformOffsetY;
    // Ziplines (4); start x -1 marks a free slot.
    Arr<int32_t> ziplineStartX;
    Arr<int32_t> ziplineStartY;
    Arr<int32_t> ziplineEndX;
    Arr<int32_t> ziplineEndY;
    Arr<int32_t> ziplineRun;
    Arr<int32_t> ziplineRise;
    Arr<int32_t> ziplineBase;
    // Explosion and spark animations; owner -1 is free.
    int32_t effectSlotCount = 10;
    Arr<int32_t> effectOwners = Arr<int32_t>(10);  // set to -1 when the data file is read
};

}  // namespace tn
