#include "host/display_control.h"

#include <gtest/gtest.h>

#include "host/display_settings.h"
#include "host/input_routing.h"
#include "runtime/file_io.h"
#include "stand_in_game.h"

namespace tn {
namespace {

struct FakeWindow : GameWindow {
    bool fullscreen = false;
    bool monitorReadable = true;
    int repaints = 0;
    std::u16string title;
    bool setFullscreen(bool on) override {
        if (!monitorReadable) return false;
        fullscreen = on;
        return true;
    }
    bool fullscreenActive() const override { return fullscreen; }
    void repaint() override { ++repaints; }
    void setTitle(const std::u16string& t) override { title = t; }
};

struct DisplayControl : ::testing::Test {
    test::GameFixture fixture;
    std::string cfg = fixture.dir.file("tbx-tn-port/display.cfg");
    DisplaySettings previous = displaySettings;
    FakeWindow window;
    test::StandInGame game;

    void SetUp() override {
        displaySettings = DisplaySettings{};
        overrideDisplayConfigPath(&cfg);
        setDisplayEngine(&game);
        setGameWindow(&window);
    }
    void TearDown() override {
        setGameWindow(nullptr);
        setDisplayEngine(nullptr);
        overrideDisplayConfigPath(nullptr);
        displaySettings = previous;
    }
    std::string file() { return pathExists(cfg) ? test::readBytes(cfg) : "(none)"; }
};

TEST_F(DisplayControl, OptionsMenuChangesSettingsSavesAndRetitles) {
    changeDisplayOption(0, -1);
    EXPECT_EQ(displaySettings.aspectMode, 0);
    EXPECT_EQ(file(), "0 0 25 0 0\n");
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [25 Hz logic | Original fps | Original | Fit scaling]");
    EXPECT_EQ(displayOptionLabel(0).text(), u"Resolution: Original");

    changeDisplayOption(1, 0);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(file(), "1 0 25 0 0\n");
    EXPECT_EQ(displayOptionLabel(1).text(), u"Fullscreen: ON");

    game.logicHz = 33;
    changeDisplayOption(2, 1);
    EXPECT_EQ(game.logicHz, 40);
    EXPECT_EQ(file(), "1 0 40 0 0\n");
    EXPECT_EQ(displayOptionLabel(2).text(), u"Speed: 40 Hz");

    changeDisplayOption(7, -1);
    EXPECT_EQ(displaySettings.fpsSetting, -1);
    EXPECT_EQ(displayOptionLabel(3).text(), u"FPS: Unlimited");
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [40 Hz logic | Unlimited fps | Original | Fit scaling]");
    EXPECT_EQ(window.repaints, 3);  // aspect, fullscreen, frame rate (the rate needs none)
}

TEST_F(DisplayControl, WithoutAWindowNothingChanges) {
    setGameWindow(nullptr);
    changeDisplayOption(0, 1);
    changeDisplayOption(1, 1);
    EXPECT_EQ(displaySettings.aspectMode, 1);
    EXPECT_EQ(file(), "(none)");
    EXPECT_EQ(displayOptionLabel(1).text(), u"Fullscreen: OFF");
    setDisplayEngine(nullptr);
    EXPECT_EQ(displayOptionLabel(2).text(), u"Speed: 25 Hz");
}

TEST_F(DisplayControl, FullscreenThatCannotReadTheMonitorChangesNothing) {
    window.monitorReadable = false;
    toggleFullscreen(window);
    EXPECT_FALSE(displaySettings.startFullscreen);
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(file(), "(none)");
}

TEST_F(DisplayControl, HostKeys) {
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(handleHostKey(window, vk::F5, i > 0, false));  // repeats act
    EXPECT_EQ(game.logicHz, 5);
    EXPECT_EQ(displaySettings.logicHz, 5);
    EXPECT_TRUE(handleHostKey(window, vk::F6, false, false));
    EXPECT_EQ(game.logicHz, 10);
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [10 Hz logic | Original fps | Auto | Fit scaling]");

    EXPECT_TRUE(handleHostKey(window, vk::F8, false, true));  // Shift: backwards
    EXPECT_EQ(displaySettings.aspectMode, 0);
    EXPECT_TRUE(handleHostKey(window, vk::F8, true, false));  // repeat ignored, still swallowed
    EXPECT_EQ(displaySettings.aspectMode, 0);
    EXPECT_TRUE(handleHostKey(window, vk::F9, false, false));
    EXPECT_EQ(displaySettings.fpsSetting, 60);
    EXPECT_TRUE(handleHostKey(window, vk::F7, false, false));
    EXPECT_EQ(displaySettings.integerScaling, 1);
    EXPECT_TRUE(handleHostKey(window, vk::F11, false, false));
    EXPECT_TRUE(handleHostKey(window, vk::F11, true, false));
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(file(), "1 1 10 0 60\n");
    EXPECT_FALSE(handleHostKey(window, vk::Space, false, false));
    EXPECT_FALSE(handleHostKey(window, 0x70, false, false));  // F1 is the game's to ignore

    for (int i = 0; i < 30; ++i) handleHostKey(window, vk::F6, true, false);
    EXPECT_EQ(game.logicHz, 120);
}

}  // namespace
}  // namespace tn
