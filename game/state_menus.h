// The menus outside the front end: their animation, the location caption
// and the ending sequence.
#pragma once

#include <cstdint>

#include "runtime/java_types.h"

namespace tn {

struct Sprite;

struct MenuState {
    int32_t menuAnimCounter = 0;     // 0..13, advanced each step outside play
    int32_t locationText = 0;        // caption of the current location
    int32_t endingFrame = 0;         // picture of the ending
    int32_t endingTimer = 0;         // steps
    Arr<Sprite*> endingFrames;       // 3072, loaded when the ending starts
    int32_t vendorReturnWeapon = 0;  // currentWeapon when the vendor opened
    // Road numbers of galaxy-map destinations 1..14, three each (-1 none).
    static const Arr<int8_t> roadLists;
};

}  // namespace tn
