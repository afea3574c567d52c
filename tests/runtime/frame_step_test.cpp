/*
 * Drives runFrame with made-up times in milliseconds, so pacing is tested without a real clock. A
 * recording game overrides update, paint and onEvent and notes what each call sees. With fixedRate
 * set, ticks follow a schedule derived from logicHz; without it, each frame ticks and the measured
 * frame time sets tickMillis. The later tests cover pausing, the sound pump, quitting and
 * exceptions thrown by game code. The values renderAlpha and tickedThisFrame are globals, so they
 * describe the last frame run by whichever game ran it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

// A stand-in game that records what the frame step does to it.
struct RecordingGame : Engine {
    std::vector<int32_t> events;
    std::vector<int32_t> tickMillisSeen;
    std::vector<int32_t> alphaAtPaint;
    int32_t updates = 0, paints = 0;
    bool quitInUpdate = false;
    bool throwInPaint = false;
    bool throwInStart = false;
    bool lastRepaint = false;
    int32_t translateAtPaint = -1, clipRightAtPaint = -1, clipBottomAtPaint = -1;

    RecordingGame() : Engine(nullptr) {}
    void update() override {
        ++updates;
        tickMillisSeen.push_back(tickMillis);
        if (quitInUpdate) quitRequested = true;
    }
    void paint(Graphics& g) override {
        ++paints;
        alphaAtPaint.push_back(renderAlpha);
        lastRepaint = repaintThisFrame;
        translateAtPaint = g.translateX + g.translateY;
        clipRightAtPaint = g.clipRight;
        clipBottomAtPaint = g.clipBottom;
        if (throwInPaint) throwJava("ArrayIndexOutOfBounds");
        g.translate(7, 9);  // must not leak into the next frame
        g.setClip(1, 1, 2, 2);
    }
    void onEvent(int32_t code) override {
        events.push_back(code);
        Engine::onEvent(code);
        // Throws only after the base class has handled the event, so the engine's own start work
        // is already done when the exception leaves.
        if (code == 0 && throwInStart) throwJava("ArrayIndexOutOfBounds");
    }
};

struct FrameStep : ::testing::Test {
    test::TempDir dir;
    std::string previousSaves = savesFolder();
    Graphics g;
    void SetUp() override { setSavesFolder(dir.file("saves")); }
    void TearDown() override { setSavesFolder(previousSaves); }
};

TEST_F(FrameStep, TickMillisFollowsTheLogicRate) {
    struct Case {
        // The expected value is 1000 / hz but at least 41, and a rate of 0 counts as 1. So 10 Hz
        // gives 100, while 25 Hz would give 40 and is raised to 41.
        int32_t hz, tickMillis;
    } cases[] = {{10, 100}, {20, 50}, {25, 41}, {50, 41}, {5, 200}, {120, 41}, {0, 1000}};
    for (const Case& c : cases) {
        RecordingGame e;
        e.fixedRate = true;
        e.logicHz = c.hz;
        e.runFrame(1000.0, g);
        ASSERT_EQ(e.updates, 1) << c.hz;
        EXPECT_EQ(e.tickMillisSeen[0], c.tickMillis) << c.hz;
    }
}

TEST_F(FrameStep, FirstFrameStartsAndTicksAtOnce) {
    RecordingGame e;
    e.fixedRate = true;
    EXPECT_EQ(e.runFrame(5000.0, g), 0);
    EXPECT_EQ(e.events, (std::vector<int32_t>{0}));
    EXPECT_EQ(e.updates, 1);
    EXPECT_EQ(e.paints, 1);
    EXPECT_EQ(e.tickCount, 1);
    EXPECT_TRUE(tickedThisFrame);
    EXPECT_EQ(e.lastTickTime, 5000.0);
    EXPECT_TRUE(e.lastRepaint);  // the start event asks for a full repaint
    // The schedule uses the true period of 40 ms, not the 41 in tickMillis: 5000 + 40 - 5010
    // leaves 30. A tick that is overdue gives 0, never a negative wait.
    EXPECT_DOUBLE_EQ(e.millisToNextTick(5010.0), 30.0);
    EXPECT_DOUBLE_EQ(e.millisToNextTick(5100.0), 0.0);

    // Every paint starts from no translation and the whole framebuffer as clip.
    e.runFrame(5040.0, g);
    EXPECT_FALSE(e.lastRepaint);
    EXPECT_EQ(e.translateAtPaint, 0);
    EXPECT_EQ(e.clipRightAtPaint, 240);
    EXPECT_EQ(e.clipBottomAtPaint, 320);
}

TEST_F(FrameStep, OriginalPacingAt25Hz) {
    RecordingGame e;
    e.fixedRate = true;
    for (int i = 0; i < 25; ++i) e.runFrame(1000.0 + 40.0 * i, g);
    EXPECT_EQ(e.updates, 25);
    EXPECT_EQ(e.paints, 25);
    for (int32_t a : e.alphaAtPaint) EXPECT_EQ(a, 256);
}

TEST_F(FrameStep, SmoothFramesInterpolateBetweenTicks) {
    RecordingGame e;
    e.fixedRate = true;
    e.smoothFrames = true;
    int ticks = 0;
    // Sixty frames span about 983 ms, or some 25 periods of 40 ms. The bounds allow one tick
    // either way, as frame times do not line up with the period.
    for (int i = 0; i < 60; ++i) {
        e.runFrame(1000.0 + 1000.0 / 60 * i, g);
        if (tickedThisFrame) ++ticks;
    }
    EXPECT_EQ(e.paints, 60);
    EXPECT_GE(ticks, 24);
    EXPECT_LE(ticks, 26);
    // Within one tick period the weight rises from near 0 towards 255.
    RecordingGame f;
    f.fixedRate = true;
    f.smoothFrames = true;
    f.runFrame(0.0, g);
    EXPECT_EQ(renderAlpha, 0);
    f.runFrame(10.0, g);
    // The weight is the time since the last tick as a share of 40 ms, scaled to 256 and cut to a
    // whole number: 10 ms gives 64 and 38.9 ms gives 248.
    EXPECT_EQ(renderAlpha, 64);
    f.runFrame(38.9, g);
    EXPECT_EQ(renderAlpha, 248);
    EXPECT_FALSE(tickedThisFrame);
    f.runFrame(39.0, g);  // up to 1 ms early counts as due
    // The tick moves lastTickTime one whole period, from 0 to 40, rather than to the call's time
    // of 39. Early ticks therefore do not shift the schedule.
    EXPECT_TRUE(tickedThisFrame);
    EXPECT_EQ(renderAlpha, 0);  // now - lastTickTime is -1: clamped
}

TEST_F(FrameStep, StallsCatchUpOrRestartTheSchedule) {
    struct Case {
        double stall;
        int32_t ticksInNextFrames;  // ticks over the 5 frames at 1 ms steps after the stall
        bool restarted;
    } cases[] = {{1000.0, 1, true}, {100.0, 2, false}, {40.0, 1, false}};
    for (const Case& c : cases) {
        RecordingGame e;
        e.fixedRate = true;
        e.runFrame(0.0, g);
        e.runFrame(40.0, g);
        int32_t before = e.updates;
        // The last tick was at 40. A stall of 100 resumes at 140 with the ticks for 80 and 120
        // overdue, and both are made up; the next is due at 160, beyond these frames. A stall of
        // 1000 is too long to make up, so one tick runs and the schedule restarts at 1040.
        double t = 40.0 + c.stall;
        for (int i = 0; i < 5; ++i) e.runFrame(t + i, g);
        EXPECT_EQ(e.updates - before, c.ticksInNextFrames) << c.stall;
        if (c.restarted) {
            EXPECT_EQ(e.lastTickTime, t) << c.stall;
        }
    }
}

TEST_F(FrameStep, PauseStopsTicksAndResumeRestartsTheSchedule) {
    RecordingGame e;
    e.fixedRate = true;
    e.runFrame(0.0, g);
    e.pauseGame();
    e.pauseGame();  // already paused: no second event
    int32_t updates = e.updates, paints = e.paints;
    // While paused, a frame neither updates nor paints and asks the caller to wait 100 ms.
    EXPECT_EQ(e.runFrame(40.0, g), 100);
    EXPECT_EQ(e.runFrame(140.0, g), 100);
    EXPECT_EQ(e.updates, updates);
    EXPECT_EQ(e.paints, paints);
    e.resumeGame();
    e.resumeGame();
    // Code 0 is the start event, 1 comes from the pause, and 2 and 5 from the resume. The repeated
    // calls add nothing.
    EXPECT_EQ(e.events, (std::vector<int32_t>{0, 1, 2, 5}));
    e.runFrame(5000.0, g);  // a fresh schedule with an immediate tick
    EXPECT_EQ(e.updates, updates + 1);
    EXPECT_EQ(e.lastTickTime, 5000.0);
}

TEST_F(FrameStep, VariableRateMeasuresTheFrame) {
    // The tick is the time since the previous call, held between 50 and 100, and a short frame
    // returns what is missing from 50 as its wait. At 70 only 20 ms have passed, so the tick is 50
    // and the wait 30. At 300 the gap of 218 is cut to 100. A step backwards also gives the
    // maximum.
    struct Case {
        double now;
        int32_t tickMillis, wait;
    } steps[] = {
        {0.0, 50, 0},                                      // resync: the minimum
        {50.0, 50, 0},                                     // the dump run's 50 ms frames
        {70.0, 50, 30},                                    // short frame: wait for the rest
        {75.0, 50, 45},  {82.0, 50, 43}, {300.0, 100, 0},  // longer than the maximum
        {200.0, 100, 0},                                   // time went backwards
        {290.0, 90, 0},
    };
    RecordingGame e;
    e.minFrameMillis = 50;
    for (const Case& c : steps) {
        int32_t wait = e.runFrame(c.now, g);
        EXPECT_EQ(e.tickMillisSeen.back(), c.tickMillis) << c.now;
        EXPECT_EQ(wait, c.wait) << c.now;
        EXPECT_EQ(renderAlpha, 256);
    }
    EXPECT_EQ(e.updates, 8);
    e.minFrameMillis = 5;
    // Only 3 ms have passed, which leaves 2 of the minimum 5; a wait that is not 0 is raised to
    // 10.
    EXPECT_EQ(e.runFrame(293.0, g), 10);
    EXPECT_EQ(e.tickMillisSeen.back(), 5);  // the wait is at least 10 ms, the tick the minimum
    e.resyncTiming();
    EXPECT_EQ(e.tickMillis, 5);
    EXPECT_TRUE(e.resyncPending);
}

TEST_F(FrameStep, TheSoundManagerIsPumpedAfterEveryTick) {
    struct CountingPump : AfterTick {
        RecordingGame* game = nullptr;
        int pumps = 0;
        int updatesAtLastPump = 0;
        void afterTick() override {
            ++pumps;
            updatesAtLastPump = game->updates;
        }
    } pump;
    RecordingGame e;
    pump.game = &e;
    e.fixedRate = true;
    e.runFrame(0.0, g);  // no manager registered yet
    e.tickSoundManager = &pump;
    e.runFrame(40.0, g);
    e.runFrame(41.0, g);  // no tick, no pump
    e.runFrame(80.0, g);
    // Only the frames at 40 and 80 count: the first ran before the pump was registered, and the
    // one at 41 had no tick.
    EXPECT_EQ(pump.pumps, 2);
    EXPECT_EQ(pump.updatesAtLastPump, e.updates);  // after the tick's update
}

TEST_F(FrameStep, AQuitInTheTickSkipsThePaint) {
    RecordingGame e;
    e.quitInUpdate = true;
    EXPECT_EQ(e.runFrame(0.0, g), 0);
    EXPECT_EQ(e.updates, 1);
    EXPECT_EQ(e.paints, 0);
}

TEST_F(FrameStep, AnExceptionInEveryPaintIsLoggedOnceAndTheFramesGoOn) {
    std::filesystem::path previous = std::filesystem::current_path();
    // The log is written to the current folder, so the test moves into its temporary one. It moves
    // back before the assertions, as a failed ASSERT would leave the function early.
    std::filesystem::current_path(test::pathOf(dir.path()));
    RecordingGame e;
    e.fixedRate = true;
    e.throwInPaint = true;
    for (int i = 0; i < 20; ++i) e.runFrame(40.0 * i, g);
    std::filesystem::current_path(previous);
    EXPECT_EQ(e.paints, 20);
    EXPECT_EQ(e.updates, 20);

    std::istringstream log(test::readBytes(dir.file("exceptions.log")));
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_EQ(line, "render: ArrayIndexOutOfBounds");
    // Then only the named frames of that one entry (none where symbols are unavailable).
    std::regex frame(R"(   \S.*  .+:\d+)");
    while (std::getline(log, line)) EXPECT_TRUE(std::regex_match(line, frame)) << line;
}

// The start event and the sound pump are game code called from the frame
// step as update and paint are: a throw there is logged, the frames go on.
TEST_F(FrameStep, AThrowFromTheStartEventOrTheSoundPumpIsLoggedAndTheFramesGoOn) {
    struct ThrowingPump : AfterTick {
        int pumps = 0;
        void afterTick() override {
            // Counted before the throw, so that calls which fail are included.
            ++pumps;
            throwJava("ArrayIndexOutOfBounds");
        }
    };
    struct Case {
        const char* label;
        bool inStart, inPump;
    };
    const Case cases[] = {{"start", true, false}, {"sound", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case keeps its log to that case's own entry.
        test::TempDir here;
        RecordingGame e;
        ThrowingPump pump;
        e.fixedRate = true;
        e.throwInStart = c.inStart;
        if (c.inPump) e.tickSoundManager = &pump;
        {
            test::CurrentFolder inside(here.path());
            for (int i = 0; i < 5; ++i) e.runFrame(40.0 * i, g);
        }
        // A throw costs no part of its frame: even the frame whose start event fails still updates
        // and paints.
        EXPECT_EQ(e.updates, 5);
        EXPECT_EQ(e.paints, 5);
        EXPECT_EQ(pump.pumps, c.inPump ? 5 : 0);
        std::istringstream log(test::readBytes(here.file("exceptions.log")));
        std::string line;
        ASSERT_TRUE(std::getline(log, line));
        // The case's label doubles as the prefix that names the failing step in the log.
        EXPECT_EQ(line, std::string(c.label) + ": ArrayIndexOutOfBounds");
    }
}

}  // namespace
}  // namespace tn
