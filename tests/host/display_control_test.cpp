#include "host/display_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/display_settings.h"
#include "host/input_routing.h"
#include "host/screenshots.h"
#include "runtime/file_io.h"
#include "stand_in_game.h"

namespace tn {
namespace {

// Records what the control asks of a window. With monitorReadable false, a fullscreen request
// returns false and leaves the state as it was, which is how a test brings about a failed switch.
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
    std::vector<std::string> notices;
    int32_t scale = 1;
    void showNotice(const std::string& text) override { notices.push_back(text); }
    int32_t presentedScale() const override { return scale; }
};

struct HostDisplay : ::testing::Test {
    test::GameFixture fixture;
    std::string cfg = fixture.dir.file("tbx-tn-port/display.cfg");
    FakeWindow window;
    test::StandInGame game;
    // Declared ahead of display, which is built from it: members are destroyed in reverse order,
    // so the settings outlive the control.
    DisplaySettings settings;
    DisplayControl display{settings};

    void SetUp() override {
        overrideDisplayConfigPath(&cfg);
        display.setEngine(&game);
        display.setWindow(&window);
    }
    // Drops the override while cfg still exists, since the override was given this member's
    // address.
    void TearDown() override { overrideDisplayConfigPath(nullptr); }
    // A missing file reads as "(none)", which keeps "not saved" apart from a saved but empty file.
    std::string file() { return pathExists(cfg) ? test::readBytes(cfg) : "(none)"; }
};

TEST_F(HostDisplay, OptionsMenuChangesSettingsSavesAndRetitles) {
    // The aspect mode starts at 1 (Auto), so one step back gives 0 (Original).
    display.changeDisplayOption(0, -1);
    EXPECT_EQ(settings.aspectMode, 0);
    // The saved fields are, in order: fullscreen, integer scaling, logic rate, aspect mode, frame
    // rate setting.
    EXPECT_EQ(file(), "0 0 25 0 0\n");
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [25 Hz logic | Original fps | Original | Fit scaling]");
    EXPECT_EQ(display.displayOptionLabel(0).text(), u"Resolution: Original");

    // A direction of 0 still flips fullscreen.
    display.changeDisplayOption(1, 0);
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(file(), "1 0 25 0 0\n");
    EXPECT_EQ(display.displayOptionLabel(1).text(), u"Fullscreen: ON");

    // The step starts from the rate the engine runs at and lands on a multiple of 5: 33 goes to
    // 40, where the saved 25 would have given 30 and plain adding 38.
    game.logicHz = 33;
    display.changeDisplayOption(2, 1);
    EXPECT_EQ(game.logicHz, 40);
    EXPECT_EQ(file(), "1 0 40 0 0\n");
    EXPECT_EQ(display.displayOptionLabel(2).text(), u"Speed: 40 Hz");

    // The frame rate is changed as option 7, but its label is read as 3. One step back from 0
    // (Original) is -1, Unlimited.
    display.changeDisplayOption(7, -1);
    EXPECT_EQ(settings.fpsSetting, -1);
    EXPECT_EQ(display.displayOptionLabel(3).text(), u"FPS: Unlimited");
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [40 Hz logic | Unlimited fps | Original | Fit scaling]");
    EXPECT_EQ(window.repaints, 3);  // aspect, fullscreen, frame rate (the rate needs none)
}

TEST_F(HostDisplay, WithoutAWindowNothingChanges) {
    display.setWindow(nullptr);
    display.changeDisplayOption(0, 1);
    display.changeDisplayOption(1, 1);
    EXPECT_EQ(settings.aspectMode, 1);
    EXPECT_EQ(file(), "(none)");
    EXPECT_EQ(display.displayOptionLabel(1).text(), u"Fullscreen: OFF");
    display.setEngine(nullptr);
    EXPECT_EQ(display.displayOptionLabel(2).text(), u"Speed: 25 Hz");
}

TEST_F(HostDisplay, FullscreenThatCannotReadTheMonitorChangesNothing) {
    // The setting follows the window's answer: a refused switch must leave startFullscreen off and
    // skip both the repaint and the save.
    window.monitorReadable = false;
    display.toggleFullscreen();
    EXPECT_FALSE(settings.startFullscreen);
    EXPECT_EQ(window.repaints, 0);
    EXPECT_EQ(file(), "(none)");
}

TEST_F(HostDisplay, HostKeys) {
    // From 25 the six presses give 20, 15, 10, 5 and then stay at 5, the lower limit.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(display.handleHostKey(vk::F5, i > 0, false));  // repeats act
    EXPECT_EQ(game.logicHz, 5);
    EXPECT_EQ(settings.logicHz, 5);
    EXPECT_TRUE(display.handleHostKey(vk::F6, false, false));
    EXPECT_EQ(game.logicHz, 10);
    EXPECT_EQ(window.title, u"Plover: Tinhollow Port  [10 Hz logic | Original fps | Auto | Fit scaling]");

    EXPECT_TRUE(display.handleHostKey(vk::F8, false, true));  // Shift: backwards
    EXPECT_EQ(settings.aspectMode, 0);
    EXPECT_TRUE(display.handleHostKey(vk::F8, true, false));  // repeat ignored, still swallowed
    EXPECT_EQ(settings.aspectMode, 0);
    EXPECT_TRUE(display.handleHostKey(vk::F9, false, false));
    EXPECT_EQ(settings.fpsSetting, 60);
    EXPECT_TRUE(display.handleHostKey(vk::F7, false, false));
    EXPECT_EQ(settings.integerScaling, 1);
    EXPECT_TRUE(display.handleHostKey(vk::F11, false, false));
    // If the repeat toggled too, the window would have left fullscreen again by the next check.
    EXPECT_TRUE(display.handleHostKey(vk::F11, true, false));
    EXPECT_TRUE(window.fullscreen);
    EXPECT_EQ(file(), "1 1 10 0 60\n");
    EXPECT_FALSE(display.handleHostKey(vk::Space, false, false));
    EXPECT_FALSE(display.handleHostKey(0x70, false, false));  // F1 is the game's to ignore

    // From 10, the limit of 120 is reached after 22 steps of 5; the other eight must not pass it.
    for (int i = 0; i < 30; ++i) display.handleHostKey(vk::F6, true, false);
    EXPECT_EQ(game.logicHz, 120);
}

// Each host key that changes a setting says so on screen; repeats that change
// nothing and keys that are not the host's say nothing.
TEST_F(HostDisplay, HostKeysShowTheNewSetting) {
    struct Case {
        int32_t key;
        bool repeat, shift;
        std::vector<std::string> notices;
    };
    using V = std::vector<std::string>;
    // The rows share one control and run from top to bottom, so an expected text builds on the
    // rows before it: the rate goes 25, 20, 15, 20. Adding or moving a row can change what later
    // rows should say.
    const Case cases[] = {
        {vk::F5, false, false, V{"Logic rate: 20 Hz"}},
        {vk::F5, true, false, V{"Logic rate: 15 Hz"}},
        {vk::F6, false, false, V{"Logic rate: 20 Hz"}},
        {vk::F7, false, false, V{"Scaling: Integer"}},
        {vk::F7, false, false, V{"Scaling: Fit"}},
        {vk::F8, false, false, V{"Aspect: 4:3"}},
        {vk::F8, false, true, V{"Aspect: Auto"}},
        {vk::F8, true, false, V{}},
        {vk::F9, false, false, V{"Frame rate: 60 fps"}},
        {vk::F9, false, true, V{"Frame rate: Original"}},
        {vk::F9, false, true, V{"Frame rate: Unlimited"}},
        {vk::F11, false, false, V{"Fullscreen: ON"}},
        {vk::F11, true, false, V{}},
        {vk::F11, false, false, V{"Fullscreen: OFF"}},
        {vk::Space, false, false, V{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each row, so the comparison sees this key's notices alone and an empty list
        // means silence.
        window.notices.clear();
        display.handleHostKey(c.key, c.repeat, c.shift);
        EXPECT_EQ(window.notices, c.notices);
    }
    display.setWindow(nullptr);  // the dump run: no window, nothing to show
    EXPECT_TRUE(display.handleHostKey(vk::F5, false, false));
}

}  // namespace
}  // namespace tn

namespace tn {
namespace {

// F12 is the host's: the frame goes to the screenshot folder at 1x and at the
// window's scale, the notice names the file, an auto-repeat takes none, and
// the settings file is left alone.
TEST_F(HostDisplay, F12WritesTheFrameAndSaysWhere) {
    Graphics fb;
    fb.pixels.assign(static_cast<size_t>(fb.width) * fb.height, 0xFF102030u);
    const std::string folder = fixture.dir.file("screenshots");
    display.setFramebuffer(&fb);
    display.setScreenshotFolder(folder);
    // With a scale of 2 the single press should leave two files, one at 1x and one at 2x.
    window.scale = 2;
    EXPECT_TRUE(display.handleHostKey(vk::F12, false, false));
    EXPECT_TRUE(display.handleHostKey(vk::F12, true, false));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(test::pathOf(folder))) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
    ASSERT_EQ(window.notices.size(), 1u);
    // rfind with position 0 is a "starts with" test; the file name after the folder is left open.
    EXPECT_EQ(window.notices[0].rfind("Screenshot: " + folder + "/", 0), 0u) << window.notices[0];
    EXPECT_EQ(file(), "(none)");

    // A file where the folder would be.
    ASSERT_TRUE(writeFileAtomically(fixture.dir.file("blocker"), "x", 1));
    // The path runs through a regular file, so the folder can't be created. The key still counts
    // as handled, and the failure shows up as a notice.
    display.setScreenshotFolder(fixture.dir.file("blocker/screenshots"));
    EXPECT_TRUE(display.handleHostKey(vk::F12, false, false));
    ASSERT_EQ(window.notices.size(), 2u);
    EXPECT_EQ(window.notices[1].rfind("Screenshot failed", 0), 0u) << window.notices[1];
}

}  // namespace
}  // namespace tn
