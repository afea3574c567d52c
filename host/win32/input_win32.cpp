/*
 * Turns window messages into calls on the shared input router and reads the first XInput pad. On
 * key down the display control gets the first look, and the router gets what it leaves. Losing
 * focus releases the held keys before the engine is told. The XInput function is looked up once
 * and kept for later polls.
 */
#include "host/win32/input_win32.h"

#include <xinput.h>

#include "host/focus_events.h"
#include "host/win32/window_win32.h"
#include "runtime/engine.h"
#include "runtime/exception_log.h"

namespace tn {

namespace {

// Bits 16 to 23 of lp are the scan code; the mask drops the flags above them. wp alone is the same
// for the left and right Shift.
int32_t keyCodeOf(WPARAM wp, LPARAM lp) {
    return sidedKeyCode(static_cast<int32_t>(wp), static_cast<uint32_t>(lp >> 16) & 0xFF);
}

using XInputGetStateFn = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

XInputGetStateFn loadXInput() {
    // Looked up at run time so that the game starts where XInput is missing.
    for (const wchar_t* dll : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        if (HMODULE module = LoadLibraryW(dll)) {
            auto fn =
                reinterpret_cast<XInputGetStateFn>(reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
            // The module stays loaded, because fn points into it.
            if (fn) return fn;
            FreeLibrary(module);
        }
    }
    return nullptr;
}

}  // namespace

bool handleInputMessage(Win32GameWindow& window, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    InputRouter& router = inputRouter();
    result = 0;
    switch (msg) {
        case WM_KEYDOWN: {
            // Bit 30 is set when the key was already down, which marks an auto-repeat.
            bool repeat = (lp & (1 << 30)) != 0;
            int32_t code = keyCodeOf(wp, lp);
            bool hostKey = window.display && window.display->handleHostKey(code, repeat, GetKeyState(VK_SHIFT) < 0);
            if (!hostKey) router.translateKey(code, true, repeat);
            return true;
        }
        case WM_KEYUP:
            router.translateKey(keyCodeOf(wp, lp), false, false);
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            router.translateKey(vk::LButton, msg == WM_LBUTTONDOWN, false);
            return true;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            router.translateKey(vk::RButton, msg == WM_RBUTTONDOWN, false);
            return true;
        case WM_KILLFOCUS:
            // Nothing stays held while the game is paused.
            router.releaseAllKeys();
            // engine is null once destroyGameWindow has begun, and a focus message can still
            // arrive then.
            if (window.engine) focusLost(*window.engine, reportJavaException);
            return true;
        case WM_SETFOCUS:
            if (window.engine) focusGained(*window.engine, reportJavaException);
            return true;
        default:
            return false;
    }
}

namespace {
XInputGetStateFn xinputGetState = nullptr;
// Kept apart from the pointer so that a failed load is remembered too and not tried again at each
// poll.
bool xinputLoaded = false;
}  // namespace

void loadGamepadSupport() {
    if (xinputLoaded) return;
    xinputLoaded = true;
    xinputGetState = loadXInput();
}

PadState readGamepad() {
    loadGamepadSupport();
    XInputGetStateFn getState = xinputGetState;
    PadState pad;
    XINPUT_STATE state{};
    if (!getState || getState(0, &state) != ERROR_SUCCESS) return pad;
    pad.connected = true;
    pad.buttons = state.Gamepad.wButtons;
    pad.leftTrigger = state.Gamepad.bLeftTrigger;
    pad.rightTrigger = state.Gamepad.bRightTrigger;
    pad.thumbLX = state.Gamepad.sThumbLX;
    pad.thumbLY = state.Gamepad.sThumbLY;
    return pad;
}

}  // namespace tn
