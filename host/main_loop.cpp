/*
 * Drives the game one frame per turn until the window closes, the game asks to quit or a level
 * jump fails. Each turn ends in one of four waits, chosen by the value runFrame returns, the
 * smoothFrames flag and the fps setting. The deadline carries the due time of evenly paced frames
 * from turn to turn, and the other timed waits reset it. A waiting message cuts a wait short, so
 * that the next turn can dispatch it.
 */
#include "host/main_loop.h"

#include <algorithm>
#include <cstdio>

#include "host/display_settings.h"
#include "host/game_calls.h"
#include "host/game_hooks.h"
#include "host/message_box.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/graphics.h"

namespace tn {

void waitUntil(LoopPlatform& platform, double t) {
    for (;;) {
        double remaining = t - platform.nowMillis();
        if (remaining <= 0) return;
        if (remaining > 2.0) {
            // Stops about a millisecond early, since a blocking wait may overshoot: with 10.4 ms
            // left it asks for 9, and the loop yields through the rest.
            platform.waitForInput(static_cast<uint32_t>(remaining - 1.0));
        } else {
            platform.yieldTimeSlice();
        }
        if (platform.messageWaiting()) return;
    }
}

void LoopPlatform::reportFailure(const std::string& text) { showMessageBox("Tinhollow", text, MessageIcon::Error); }

// Both rates are averages over the whole run: 600 frames and 250 ticks in 10000 ms give 60.00 fps
// and 25.00 Hz.
std::string perfLogLine(long frames, unsigned long millis, int32_t logicHz, int32_t fpsSetting, long ticks) {
    char line[256];
    double elapsed = static_cast<double>(millis);
    std::snprintf(line, sizeof line,
                  "%ld frames in %lu ms = %.2f fps (logic %d Hz, fps setting %d); %ld ticks = %.2f Hz\n", frames,
                  millis, frames * 1000.0 / elapsed, logicHz, fpsSetting, ticks, ticks * 1000.0 / elapsed);
    return line;
}

int runMainLoop(LoopPlatform& platform, GameHooks& game, Graphics& framebuffer, const DisplaySettings& settings,
                const MainLoopOptions& options) {
    Engine& engine = game.engine();
    // A nonzero option overrides the settings, and either is held to 5..120: a request for 500
    // runs at 120.
    int32_t hz = std::clamp(options.logicHz != 0 ? options.logicHz : settings.logicHz, 5, 120);
    platform.requestTimerResolution();
    engine.fixedRate = true;
    engine.logicHz = hz;
    platform.updateTitle();

    uint32_t startTime = platform.systemMillis();
    long frames = 0;
    double deadline = platform.nowMillis();
    bool levelJumpDone = false;

    while (!engine.quitRequested) {
        if (!platform.pumpMessages()) {
            if (options.stats) {
                // Unsigned subtraction stays right across a wrap of the clock: from 0xFFFFFFF0 to
                // 0x10 is 32 ms.
                unsigned long millis = platform.systemMillis() - startTime;
                std::string line = perfLogLine(frames, millis, engine.logicHz, settings.fpsSetting, engine.tickCount) +
                                   platform.perfLogDetail();
                if (std::FILE* f = openFile(options.perfLogPath, "wb")) {
                    std::fputs(line.c_str(), f);
                    std::fclose(f);
                }
            }
            // After the perf.log line, so that what the game does now is not timed.
            programClosingReported(game);
            return 0;
        }
        if (options.startLevel >= 0 && !levelJumpDone && game.atFrontEnd()) {
            // Set before the attempt, so a later return to the front end does not jump again.
            levelJumpDone = true;
            std::string failure;
            if (!jumpToLevelReported(game, options.startLevel, options.startRoom, failure)) {
                platform.reportFailure(failure);
                return 1;
            }
        }

        int32_t clientWidth = 0, clientHeight = 0;
        platform.clientSize(clientWidth, clientHeight);
        int32_t width = framebufferWidthFor(settings.aspectMode, clientWidth, clientHeight);
        if (width != framebuffer.width) framebuffer.resize(width);
        game.setScreenWidth(framebuffer.width);

        platform.pollGamepad();
        // Decided anew each turn, because it also selects the wait after the frame.
        engine.smoothFrames = game.inLevel() && settings.fpsSetting != 0;

        int32_t ms = engine.runFrame(platform.nowMillis(), framebuffer);
        platform.presentFrame(framebuffer);
        ++frames;

        if (ms > 0) {
            // Fix: the paused loop's wait is message-aware like every other, so regaining the focus is handled at once.
            waitUntil(platform, platform.nowMillis() + ms);
            deadline = platform.nowMillis();
        } else if (!engine.smoothFrames) {
            double now = platform.nowMillis();
            waitUntil(platform, now + engine.millisToNextTick(now));
            // Keeps the deadline current, so that smooth pacing starts one frame interval from now
            // and not from an old time.
            deadline = platform.nowMillis();
        } else if (settings.fpsSetting < 0) {
            platform.yieldTimeSlice();
        } else {
            // Adding to the last deadline, not to the current time, keeps the average rate: at 50
            // fps a frame 3 ms late leaves 17 ms for the next instead of 20.
            deadline += 1000.0 / settings.fpsSetting;
            double now = platform.nowMillis();
            // More than 100 ms behind, the schedule restarts from now. Otherwise a 500 ms stall at
            // 50 fps would be followed by some 25 frames without a wait.
            if (now - 100 > deadline) deadline = now;
            waitUntil(platform, deadline);
        }
    }
    platform.sleepMillis(200);
    return 0;
}

}  // namespace tn
