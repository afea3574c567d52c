// Keyboard, mouse and focus messages of the game window, and the XInput pad.
#pragma once

#include <windows.h>

#include "host/input_routing.h"

namespace tn {

class Win32GameWindow;

// Handles the key, mouse-button and focus messages; false for every other
// message (and for system keys, which the window procedure keeps).
bool handleInputMessage(Win32GameWindow& window, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// Controller 0 through XInput 1.4, or 9.1.0 where 1.4 is missing. Without
// either DLL, or when the read fails, the pad is not connected.
PadState readGamepad();
// Loads the XInput DLL now (it can take a while), so that the first frame
// does not wait for it.
void loadGamepadSupport();

}  // namespace tn
