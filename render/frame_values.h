// The interpolation values the host's frame step hands to the paint side.
// Kept here until the host's frame step provides them.
#pragma once

#include <cstdint>

namespace tn {

// 0..255 of the way from the previous step to the latest; 256: the latest as it is.
extern int32_t renderAlpha;
// This frame ran a tick.
extern bool tickedThisFrame;

}  // namespace tn
