/*
 * Defines the shared frame values; starting at 256 keeps Game::paint from smoothing until another
 * value is set.
 */
#include "render/frame_values.h"

namespace tn {

int32_t renderAlpha = 256;
bool tickedThisFrame = true;

}  // namespace tn
