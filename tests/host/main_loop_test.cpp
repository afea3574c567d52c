/*
 * Runs runMainLoop() on a simulated clock, so seconds of play pass at once and timings repeat
 * exactly. FakePlatform moves its clock when the loop waits, yields or sleeps, and delivers
 * scripted messages at set times. StandInGame and the platform record ticks, paints, presents and
 * delays, which the tests compare afterwards. A test schedules its messages and hooks first and
 * then calls run(), which returns when a quit message arrives, the game quits or a level jump
 * fails.
 */
#include "host/main_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <regex>

#include "host/display_settings.h"
#include "runtime/file_io.h"
#include "stand_in_game.h"

namespace tn {
namespace {

// A platform on a simulated clock: waiting advances time, a queued message
// wakes a wait at its arrival time, frames and ticks take no time.
struct FakePlatform : LoopPlatform {
    struct Message {
        double at;
        std::function<bool()> handle;  // false: the quit message
    };
    // Test times are absolute on this clock: quitAt(2000.0) ends a run after one second.
    double t = 1000.0;
    std::deque<Message> queue;
    int32_t clientWidth = 240, clientHeight = 320;
    std::vector<double> presents;
    std::vector<double> handled;  // arrival-to-handling delay of each message
    std::vector<uint32_t> sleeps;
    double longestOverrun = 0;  // how far a blocking wait went past its deadline - 1 ms
    int timerRequests = 0, titles = 0, polls = 0, yields = 0;
    double waitDeadline = 0;

    // Messages have to be added in order of time, because the pump and the waits look at the front
    // of the queue alone.
    void at(double time, std::function<bool()> handle) { queue.push_back({time, std::move(handle)}); }
    void quitAt(double time) {
        at(time, [] { return false; });
    }

    void requestTimerResolution() override { ++timerRequests; }
    void updateTitle() override { ++titles; }
    double nowMillis() override { return t; }
    uint32_t systemMillis() override { return static_cast<uint32_t>(t); }
    // Handles whatever is due and stops at the quit message. A message leaves the queue before its
    // handler runs, so the handler may queue another.
    bool pumpMessages() override {
        while (!queue.empty() && queue.front().at <= t) {
            Message m = std::move(queue.front());
            queue.pop_front();
            handled.push_back(t - m.at);
            if (!m.handle()) return false;
        }
        return true;
    }
    bool messageWaiting() override { return !queue.empty() && queue.front().at <= t; }
    // Ends at the deadline or at the next arrival, whichever is earlier. The max keeps the clock
    // from running backwards when the front message is already due.
    void waitForInput(uint32_t ms) override {
        double until = t + ms;
        if (!queue.empty() && queue.front().at < until) until = std::max(t, queue.front().at);
        t = until;
    }
    // Has to cost time: a loop that yields until a deadline would otherwise spin forever on a
    // clock that stands still.
    void yieldTimeSlice() override {
        t += 0.05;
        ++yields;
    }
    void sleepMillis(uint32_t ms) override {
        sleeps.push_back(ms);
        t += ms;
    }
    void clientSize(int32_t& w, int32_t& h) override {
        w = clientWidth;
        h = clientHeight;
    }
    void pollGamepad() override { ++polls; }
    void presentFrame(const Graphics&) override { presents.push_back(t); }
    std::vector<std::string> failures;
    void reportFailure(const std::string& text) override { failures.push_back(text); }
    std::string perfLogDetail() override { return detail; }
    std::string detail;
};

// GoogleTest builds a new fixture object for each test, so clock, queue and records start afresh.
struct MainLoop : ::testing::Test {
    test::GameFixture fixture;
    test::StandInGame game;
    Graphics fb;
    FakePlatform platform;
    MainLoopOptions options;
    DisplaySettings settings;

    int run() { return runMainLoop(platform, game, fb, settings, options); }
    int ticksRun() const { return static_cast<int>(game.ticks.size()); }
};

// One second at 25 Hz is 25 ticks, give or take one at the ends. With the default frame setting a
// tick brings exactly one frame, drawn with alpha 256 and so not interpolated.
TEST_F(MainLoop, OriginalFramesFollowTheTicks) {
    game.state = 0;
    platform.quitAt(2000.0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform.timerRequests, 1);
    EXPECT_EQ(platform.titles, 1);
    EXPECT_TRUE(game.fixedRate);
    EXPECT_NEAR(ticksRun(), 25, 1);
    EXPECT_EQ(static_cast<int>(platform.presents.size()), ticksRun());
    for (int32_t a : game.alphas) EXPECT_EQ(a, 256);
    EXPECT_EQ(platform.polls, static_cast<int>(platform.presents.size()));
    // Frames are about 40 ms apart, each met to within about a millisecond.
    for (size_t i = 1; i < platform.presents.size(); ++i) {
        EXPECT_NEAR(platform.presents[i] - platform.presents[i - 1], 40.0, 1.1);
    }
}

// At 60 frames to 25 ticks there are two or three frames per tick. Alpha grows from frame to frame
// within a tick, falls back at the next one and stays below 256.
TEST_F(MainLoop, CappedFramesInALevelInterpolate) {
    game.state = 16;
    settings.fpsSetting = 60;
    platform.quitAt(2000.0);
    run();
    EXPECT_NEAR(static_cast<int>(platform.presents.size()), 60, 2);
    EXPECT_NEAR(ticksRun(), 25, 1);
    EXPECT_TRUE(game.smoothFrames);
    // About 60 frames give 59 steps; if alpha drops at some 25 of them, once per tick, around 34
    // rises remain, comfortably above the 25 asked for.
    int rising = 0;
    for (size_t i = 1; i < game.alphas.size(); ++i) {
        if (game.alphas[i] > game.alphas[i - 1]) ++rising;
        EXPECT_LE(game.alphas[i], 255);
    }
    EXPECT_GT(rising, 25);
}

// The same cap of 60 as in a level, but state 105 gets one frame per tick and no smoothing.
TEST_F(MainLoop, CappedFramesOnAMenuFollowTheTicks) {
    game.state = 105;
    settings.fpsSetting = 60;
    platform.quitAt(2000.0);
    run();
    EXPECT_FALSE(game.smoothFrames);
    EXPECT_NEAR(static_cast<int>(platform.presents.size()), 25, 1);
}

// Yields are what moves the clock here, so 100 ms in slices of 0.05 ms allow up to about 2000
// frames. Ticks keep their own pace and fall near 1000, 1040 and 1080.
TEST_F(MainLoop, UnlimitedYieldsOncePerFrame) {
    game.state = 0;
    settings.fpsSetting = -1;
    platform.quitAt(1100.0);
    run();
    EXPECT_GT(platform.presents.size(), 1000u);
    EXPECT_EQ(platform.yields, static_cast<int>(platform.presents.size()));
    EXPECT_NEAR(ticksRun(), 3, 1);
}

// The fractional times fall between whole-millisecond waits. A blocking wait ends right at the
// arrival, and a yield can overshoot it by at most 0.05 ms, hence the limit of 0.06.
TEST_F(MainLoop, MessagesAreHandledAsSoonAsTheyArrive) {
    game.state = 105;
    bool pressed = false;
    platform.at(1500.3, [&] {
        pressed = true;
        return true;
    });
    platform.at(1777.7, [] { return true; });
    platform.quitAt(1900.0);
    run();
    EXPECT_TRUE(pressed);
    for (double delay : platform.handled) EXPECT_LT(delay, 0.06);
}

TEST_F(MainLoop, FocusLossPausesAndRegainingItResumesAtOnce) {
    game.state = 0;
    platform.at(1200.0, [&] {
        game.pauseGame();
        return true;
    });
    platform.at(1450.5, [&] {
        game.resumeGame();
        return true;
    });
    platform.quitAt(1600.0);
    std::vector<double> tickTimes;
    // Takes the clock at each tick, so the checks below can look for ticks inside the pause and
    // for the first one after it.
    game.onUpdate = [&](test::StandInGame&) { tickTimes.push_back(platform.t); };
    run();
    EXPECT_EQ(game.events, (std::vector<int32_t>{0, 1, 2, 5}));
    for (double t : tickTimes) EXPECT_FALSE(t > 1200.0 && t < 1450.5) << t;
    // The wait while paused wakes for the focus message, and the fresh
    // schedule ticks at once.
    for (double delay : platform.handled) EXPECT_LT(delay, 0.06);
    // The first tick has to come within 0.1 ms of the resume; waiting out a full 40 ms interval
    // first would fail.
    auto first = std::find_if(tickTimes.begin(), tickTimes.end(), [](double t) { return t >= 1450.5; });
    ASSERT_NE(first, tickTimes.end());
    EXPECT_LT(*first, 1450.6);
    // Paused, the loop still presents about every 100 ms.
    int pausedFrames = 0;
    // The pause lasts about 250 ms, so presents 100 ms apart give two or three frames here.
    for (double t : platform.presents) pausedFrames += (t > 1200.0 && t < 1450.0) ? 1 : 0;
    EXPECT_NEAR(pausedFrames, 3, 1);
}

// The run goes from 1000 to 3000, hence the 2000 ms in the pattern. regex_match has to cover the
// whole file, so a second line would fail, and the two counts are checked against what the
// platform and the game recorded.
TEST_F(MainLoop, ClosingWithStatsWritesOnePerfLine) {
    options.stats = true;
    options.perfLogPath = fixture.dir.file("perf.log");
    settings.fpsSetting = 90;
    platform.quitAt(3000.0);
    EXPECT_EQ(run(), 0);
    std::string text = test::readBytes(options.perfLogPath);
    std::regex pattern(
        R"(^(\d+) frames in 2000 ms = (\d+\.\d\d) fps \(logic 25 Hz, fps setting 90\); (\d+) ticks = (\d+\.\d\d) Hz\n$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, pattern)) << text;
    EXPECT_EQ(std::stoi(m[1]), static_cast<int>(platform.presents.size()));
    EXPECT_EQ(std::stoi(m[3]), ticksRun());
    EXPECT_TRUE(platform.sleeps.empty());
    // Rates are the count times 1000 over the milliseconds: 51 ticks in 2000 ms are 25.50 Hz.
    EXPECT_EQ(perfLogLine(50, 2000, 25, -1, 51),
              "50 frames in 2000 ms = 25.00 fps (logic 25 Hz, fps setting -1); 51 ticks = 25.50 Hz\n");
}

TEST_F(MainLoop, ThePlatformsDetailFollowsTheFirstPerfLine) {
    options.stats = true;
    options.perfLogPath = fixture.dir.file("perf.log");
    platform.detail = "presenter gdi (d3d11 not used: --present gdi)\n";
    platform.quitAt(1500.0);
    EXPECT_EQ(run(), 0);
    std::string text = test::readBytes(options.perfLogPath);
    size_t end = text.find('\n');
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_EQ(text.substr(end + 1), platform.detail);
}

// Event 3, raised inside the tenth tick, makes the loop stop before painting, which leaves nine
// paints. It then sleeps 200 ms, which a closed window does not cause, and writes no log even with
// stats on. The quit message at 1e9 lies too far off to play a part.
TEST_F(MainLoop, AGameInitiatedQuitPausesAndWritesNoPerfLog) {
    options.stats = true;
    options.perfLogPath = fixture.dir.file("perf.log");
    game.onUpdate = [](test::StandInGame& g) {
        if (g.ticks.size() == 10) g.onEvent(3);
    };
    platform.quitAt(1e9);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(ticksRun(), 10);
    EXPECT_EQ(game.paints, 9);  // the quitting tick paints nothing
    EXPECT_EQ(platform.sleeps, (std::vector<uint32_t>{200}));
    EXPECT_FALSE(pathExists(options.perfLogPath));
}

// The check inside onUpdate shows that the notice does not come while the game still ticks; it
// arrives once, after the quit message. A game that quits by itself gets none.
TEST_F(MainLoop, OnlyAClosedWindowTellsTheGameTheProgramCloses) {
    game.onUpdate = [&](test::StandInGame& g) { EXPECT_EQ(g.closings, 0); };
    platform.quitAt(1500.0);
    run();
    EXPECT_EQ(game.closings, 1);

    test::StandInGame quitting;
    quitting.onUpdate = [](test::StandInGame& g) {
        if (g.ticks.size() == 3) g.onEvent(3);
    };
    FakePlatform p2;
    p2.quitAt(1e9);
    runMainLoop(p2, quitting, fb, settings, options);
    EXPECT_EQ(quitting.closings, 0);
}

// The jump waits for state 105, which the fifth tick sets, and is made before the sixth. The
// return to 105 at the ninth tick must not start it again.
TEST_F(MainLoop, LevelJumpOnceAtTheFrontEnd) {
    options.startLevel = 3;
    options.startRoom = 2;
    game.state = 99;  // loading
    game.onUpdate = [](test::StandInGame& g) {
        if (g.ticks.size() == 5) g.state = 105;
        if (g.ticks.size() == 6) g.state = 0;
        if (g.ticks.size() == 9) g.state = 105;
    };
    platform.quitAt(1600.0);
    run();
    ASSERT_EQ(game.jumps.size(), 1u);
    EXPECT_EQ(game.jumps[0].level, 3);
    EXPECT_EQ(game.jumps[0].room, 2);
    EXPECT_EQ(game.jumps[0].atTick, 5);

    test::StandInGame other;
    FakePlatform p2;
    p2.quitAt(1300.0);
    // The defaults carry a start level of -1, so even a game that reaches the front end is left
    // alone.
    MainLoopOptions off;  // -1: no jump
    runMainLoop(p2, other, fb, settings, off);
    EXPECT_TRUE(other.jumps.empty());
}

// The two host calls into the game outside the frame step: a failed level
// jump ends the run with its message and exit code 1; a throw on closing is
// logged and the program ends as it would have.
TEST_F(MainLoop, AThrowingLevelJumpOrClosingIsReportedNeverEscapes) {
    struct Case {
        const char* name;
        bool inJump;
        int exitCode;
        const char* logged;
        const char* message;
    };
    const Case cases[] = {
        {"jump", true, 1, "level jump: ArrayIndexOutOfBounds",
         "Could not start level 3, room 99: ArrayIndexOutOfBounds (see exceptions.log)."},
        {"close", false, 0, "close: ArrayIndexOutOfBounds", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir here;
        // exceptions.log is written to the current folder, so each row runs in a folder of its own
        // and cannot read the log of the row before. Being declared after the folder, this object
        // is destroyed before it.
        test::CurrentFolder inside(here.path());
        test::StandInGame g;
        g.throwInJump = c.inJump;
        // One of the two calls throws per row, so the log entry can be traced to it.
        g.throwInClosing = !c.inJump;
        FakePlatform p;
        p.quitAt(1500.0);
        MainLoopOptions o;
        o.startLevel = c.inJump ? 3 : -1;
        o.startRoom = 99;
        EXPECT_EQ(runMainLoop(p, g, fb, settings, o), c.exitCode);
        // A failed jump ends the run without the closing call; in the other row the call is
        // counted although it throws.
        EXPECT_EQ(g.closings, c.inJump ? 0 : 1);
        EXPECT_EQ(p.failures, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // rfind with position 0 tests for a prefix, so whatever follows the first words of the log
        // is left open.
        EXPECT_EQ(test::readBytes(here.file("exceptions.log")).rfind(c.logged, 0), 0u);
    }
}

// A 960 by 640 window is 3:2, which at a height of 320 makes the framebuffer 480 wide. The message
// at 1100 switches to aspect mode 0 during the run, and the width becomes 240 without a restart.
TEST_F(MainLoop, FramebufferFollowsTheWindowShape) {
    platform.clientWidth = 960;
    platform.clientHeight = 640;
    platform.at(1100.0, [&] {
        settings.aspectMode = 0;
        return true;
    });
    std::vector<int32_t> widths;
    // Packs the game's width and the framebuffer's into one number, so 480480 shows that both
    // changed together.
    game.onPaint = [&](test::StandInGame& g, Graphics& fbNow) { widths.push_back(g.screenWidth * 1000 + fbNow.width); };
    platform.quitAt(1200.0);
    run();
    ASSERT_GE(widths.size(), 3u);
    EXPECT_EQ(widths.front(), 480 * 1000 + 480);
    EXPECT_EQ(widths.back(), 240 * 1000 + 240);
}

// An option of 0 leaves the choice to the settings; another value wins over them. The result is
// held between 5 and 120, so 500 becomes 120 and 1 becomes 5.
TEST_F(MainLoop, LogicRateFromTheOptionOrTheSettingsClamped) {
    struct Case {
        int32_t option, setting, expected;
    } cases[] = {{0, 40, 40}, {500, 25, 120}, {1, 25, 5}, {60, 30, 60}, {0, 25, 25}};
    for (const Case& c : cases) {
        test::StandInGame g;
        FakePlatform p;
        // One millisecond is enough, since the rate is all that is looked at.
        p.quitAt(1001.0);
        settings.logicHz = c.setting;
        MainLoopOptions o;
        o.logicHz = c.option;
        runMainLoop(p, g, fb, settings, o);
        EXPECT_EQ(g.logicHz, c.expected) << c.option << " " << c.setting;
    }
}

// Blocking waits take whole milliseconds and may wake late on a real system, so the last stretch
// is yielded instead. Here the block ends at 9.0, and the remaining 1.7 ms make 34 yields.
TEST(WaitUntil, BlocksAtMostToOneMillisecondBeforeAndYieldsTheRest) {
    struct Recording : FakePlatform {
        std::vector<uint32_t> blocks;
        void waitForInput(uint32_t ms) override {
            blocks.push_back(ms);
            // The base version still has to run, because it is what moves the clock during a
            // block.
            FakePlatform::waitForInput(ms);
        }
    } p;
    p.t = 0.0;
    waitUntil(p, 10.7);
    EXPECT_EQ(p.blocks, (std::vector<uint32_t>{9}));  // 10.7 - 1, truncated
    EXPECT_GE(p.t, 10.7);
    EXPECT_LT(p.t, 10.8);
    EXPECT_EQ(p.yields, 34);  // 1.7 ms in 0.05 ms slices
    p.yields = 0;
    waitUntil(p, 5.0);  // already past
    EXPECT_EQ(p.yields, 0);
}

}  // namespace
}  // namespace tn
