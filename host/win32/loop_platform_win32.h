// The main loop's platform on Windows: the performance counter, the system
// millisecond clock, the message queue and the message-aware wait, the pad,
// and the presentation into the game window.
#pragma once

#include <windows.h>

#include <string>

#include "host/main_loop.h"

namespace tn {

class Engine;
class Win32GameWindow;

// Test builds only (the entry sets it from TN_KEY_LOG): a file that gets the
// key latches of every tick that saw a key, so a script can check that keys
// sent to the window reach the engine. Empty: no log.
void setTestKeyLog(const std::string& path);
const std::string& testKeyLogPath();

class Win32LoopPlatform : public LoopPlatform {
public:
    Win32LoopPlatform(Win32GameWindow& window, Engine& engine);

    void requestTimerResolution() override;
    void updateTitle() override;
    double nowMillis() override;
    uint32_t systemMillis() override;
    bool pumpMessages() override;
    bool messageWaiting() override;
    void waitForInput(uint32_t ms) override;
    void yieldTimeSlice() override;
    void sleepMillis(uint32_t ms) override;
    void clientSize(int32_t& width, int32_t& height) override;
    void pollGamepad() override;
    void presentFrame(const Graphics& framebuffer) override;
    std::string perfLogDetail() override;

private:
    void logKeys();

    Win32GameWindow& window_;
    Engine& engine_;
    double frequency_ = 1.0;
    std::string keyLogPath_;
};

}  // namespace tn
