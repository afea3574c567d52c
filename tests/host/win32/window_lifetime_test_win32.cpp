// The game's window is gone when the windowed run returns: the game and the
// framebuffer it pointed to are freed after that, and no message may reach
// them. Needs a display (the test runs under its own virtual screen).
#include <gtest/gtest.h>
#include <windows.h>

#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/launch_options.h"
#include "host/windowed_run.h"
#include "runtime/file_io.h"
#include "stand_in_game.h"

namespace tn {
namespace {

TEST(GameWindow, IsDestroyedWhenTheRunEnds) {
    test::TempDir tmp;
    const std::string noFile;
    overrideDisplayConfigPath(&noFile);  // leave display.cfg alone
    DisplaySettings settings;
    DisplayControl display(settings);
    test::StandInGame game;
    game.onUpdate = [](test::StandInGame& g) {
        if (g.ticks.size() >= 3) g.quitRequested = true;
    };
    LaunchOptions options;
    options.windowMode = 0;
    runWindowed(game, display, options);
    overrideDisplayConfigPath(nullptr);
    if (game.ticks.empty()) GTEST_SKIP() << "no window could be made here";
    EXPECT_EQ(FindWindowW(L"TinhollowPortWindow", nullptr), nullptr);
    // Nothing is left to tell the main loop of this process to stop.
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace
}  // namespace tn
