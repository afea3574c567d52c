// The windowed run's main loop: pump messages, keep the framebuffer width in
// step with the window, poll the pad, run one engine frame, present it, and
// wait (message-aware) until the next tick or frame is due. The platform is
// behind LoopPlatform so the scheduling can run against a fake clock.
#pragma once

#include <cstdint>
#include <string>

namespace tn {

class Graphics;
class GameHooks;
struct DisplaySettings;

class LoopPlatform {
public:
    virtual ~LoopPlatform() = default;

    // Asks for a 1 ms system timer resolution (never released).
    virtual void requestTimerResolution() = 0;
    virtual void updateTitle() = 0;
    // High-resolution counter in milliseconds.
    virtual double nowMillis() = 0;
    // The system millisecond clock (wraps after 49 days).
    virtual uint32_t systemMillis() = 0;
    // Removes and dispatches every queued message; false when the quit
    // message was met (the rest stays queued).
    virtual bool pumpMessages() = 0;
    // A message is waiting in the queue (looked at, not removed).
    virtual bool messageWaiting() = 0;
    // Blocks until any input or message arrives or ms milliseconds pass.
    virtual void waitForInput(uint32_t ms) = 0;
    virtual void yieldTimeSlice() = 0;
    virtual void sleepMillis(uint32_t ms) = 0;
    virtual void clientSize(int32_t& width, int32_t& height) = 0;
    virtual void pollGamepad() = 0;
    virtual void presentFrame(const Graphics& framebuffer) = 0;
    // Why the run ends early (a level jump that failed): a message box.
    virtual void reportFailure(const std::string& text);
    // Lines perf.log gets after its first (the presenter in use); may be empty.
    virtual std::string perfLogDetail() { return {}; }
};

struct MainLoopOptions {
    int32_t logicHz = 0;      // --hz; 0 = from the display settings
    int32_t startLevel = -1;  // --level, -1 = off
    int32_t startRoom = 0;
    bool stats = false;  // --stats: perf.log when the window closes
    std::string perfLogPath = "perf.log";
};

// Waits until time t (nowMillis scale): blocks for at most remaining - 1 ms,
// yields for the last 2 ms, and returns early once a message is waiting.
void waitUntil(LoopPlatform& platform, double t);

// Runs until the window is destroyed (exit code 0, perf.log with --stats,
// then the game's programClosing) or the game asks to quit (200 ms pause,
// exit code 0, no perf.log), or a --level jump fails (its message, exit code 1). The settings are read every frame: the
// host keys and the options menu change them while the loop runs.
int runMainLoop(LoopPlatform& platform, GameHooks& game, Graphics& framebuffer, const DisplaySettings& settings,
                const MainLoopOptions& options);

// One perf.log line.
std::string perfLogLine(long frames, unsigned long millis, int32_t logicHz, int32_t fpsSetting, long ticks);

}  // namespace tn
