/*
 * Answers the main loop's questions about time, messages, window size and the pad with Win32
 * calls, and hands finished frames to the game window. The constructor reads the counter frequency
 * and copies the key log path, so setTestKeyLog has to run before the platform is built. Window
 * and engine are held by reference and must outlive it. With a log path set, key latches are
 * written after the frame is presented.
 */
#include "host/win32/loop_platform_win32.h"

#include <mmsystem.h>

#include <cstdio>

#include "host/display_control.h"
#include "host/input_routing.h"
#include "host/win32/input_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"

namespace tn {

namespace {
// A function-local static is built on first use, so the setter works however early it is called.
std::string& keyLogSetting() {
    static std::string path;
    return path;
}
}  // namespace

void setTestKeyLog(const std::string& path) { keyLogSetting() = path; }
const std::string& testKeyLogPath() { return keyLogSetting(); }

Win32LoopPlatform::Win32LoopPlatform(Win32GameWindow& window, Engine& engine) : window_(window), engine_(engine) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    frequency_ = static_cast<double>(f.QuadPart);
    keyLogPath_ = testKeyLogPath();
}

void Win32LoopPlatform::requestTimerResolution() { timeBeginPeriod(1); }

void Win32LoopPlatform::updateTitle() {
    if (window_.display) window_.display->updateWindowTitle();
}

double Win32LoopPlatform::nowMillis() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    // Ticks times 1000 over ticks per second: 25,000 ticks at 10,000,000 a second give 2.5 ms.
    return static_cast<double>(c.QuadPart) * 1000.0 / frequency_;
}

uint32_t Win32LoopPlatform::systemMillis() { return timeGetTime(); }

bool Win32LoopPlatform::pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Stops at once and leaves later messages undispatched.
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

bool Win32LoopPlatform::messageWaiting() {
    MSG msg;
    // PM_NOREMOVE leaves the message in the queue for pumpMessages.
    return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0;
}

// With no handles given, the wait ends at new input or after ms. Messages that an earlier peek saw
// and left queued do not end it.
void Win32LoopPlatform::waitForInput(uint32_t ms) { MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT); }

void Win32LoopPlatform::yieldTimeSlice() { SwitchToThread(); }

void Win32LoopPlatform::sleepMillis(uint32_t ms) { Sleep(ms); }

void Win32LoopPlatform::clientSize(int32_t& width, int32_t& height) {
    RECT r{0, 0, 0, 0};
    GetClientRect(window_.hwnd, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

void Win32LoopPlatform::pollGamepad() { inputRouter().pollGamepad(readGamepad()); }

void Win32LoopPlatform::presentFrame(const Graphics& framebuffer) {
    window_.present(framebuffer);
    // A key that is merely held writes nothing; a press or release latch is needed.
    if (!keyLogPath_.empty() && tickedThisFrame && (engine_.pressedKeys | engine_.releasedKeys) != 0) logKeys();
}

std::string Win32LoopPlatform::perfLogDetail() { return window_.presenter ? window_.presenter->statusLine() : ""; }

void Win32LoopPlatform::logKeys() {
    if (std::FILE* f = openFile(keyLogPath_, "ab")) {
        std::fprintf(f, "tick %d pressed %08x released %08x down %08x\n", engine_.tickCount,
                     static_cast<unsigned>(engine_.pressedKeys), static_cast<unsigned>(engine_.releasedKeys),
                     static_cast<unsigned>(engine_.downKeys));
        std::fclose(f);
    }
}

}  // namespace tn
