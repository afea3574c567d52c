// window.cfg: the window's place written and read back, damaged files
// refused, a place measured at another DPI scaled, and the client width that
// suits each aspect mode.
#include "host/window_placement.h"

#include <gtest/gtest.h>

#include "host/display_settings.h"
#include "runtime/file_io.h"
#include "support/temp_dir.h"

namespace tn {
namespace {

TEST(WindowPlacement, ReadsWhatItWritesAndRefusesDamagedText) {
    const WindowPlacement p{-1900, 40, 736, 999, true, 144};
    WindowPlacement back;
    ASSERT_TRUE(parseWindowPlacement(formatWindowPlacement(p), back));
    EXPECT_EQ(back, p);
    const char* damaged[] = {
        "",
        "1 2 300 400 0",
        "1 2 300 400 0 96 7",
        "1 2 99 400 0 96",
        "1 2 300 400 2 96",
        "1 2 300 400 0 20",
        "x 2 300 400 0 96",
        "1 2 300 400000000000000000000 0 96",
    };
    for (const char* text : damaged) {
        WindowPlacement q = p;
        EXPECT_FALSE(parseWindowPlacement(text, q)) << text;
        EXPECT_EQ(q, p) << "left as it was: " << text;
    }
}

TEST(WindowPlacement, APlaceFromAnotherDpiScales) {
    const WindowPlacement p{100, 50, 736, 1000, false, 96};
    EXPECT_EQ(placementAtDpi(p, 144), (WindowPlacement{150, 75, 1104, 1500, false, 144}));
    EXPECT_EQ(placementAtDpi(p, 96), p);
}

TEST(WindowPlacement, TheFileLivesBesideDisplayCfg) {
    test::TempDir dir;
    const std::string cfg = dir.file("tbx-tn-port/display.cfg");
    overrideDisplayConfigPath(&cfg);
    WindowPlacement p;
    EXPECT_FALSE(loadWindowPlacement(p));
    ASSERT_TRUE(saveWindowPlacement({10, 20, 300, 400, false, 96}));
    ASSERT_TRUE(loadWindowPlacement(p));
    EXPECT_EQ(p, (WindowPlacement{10, 20, 300, 400, false, 96}));
    EXPECT_TRUE(pathExists(dir.file("tbx-tn-port/window.cfg")));
    EXPECT_FALSE(pathExists(cfg)) << "display.cfg is not touched";
    overrideDisplayConfigPath(nullptr);
}

TEST(WindowPlacement, ClientWidthFollowsTheAspectModeAtTheHeight) {
    const struct {
        int32_t mode, height, maxWidth, width;
    } cases[] = {
        {0, 960, 2000, 720},                        // Original, 240 wide
        {1, 960, 2000, 0},                          // Auto takes the window as it is
        {2, 960, 2000, 1281},                       // 4:3 (427 wide)
        {5, 960, 2000, 2000},                       // 21:9 (747) kept within the work area
        {5, 640, 2000, 1494}, {3, 320, 2000, 512},  // 16:10
        {4, 0, 2000, 0},                            // no height yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clientWidthForAspect(c.mode, c.height, c.maxWidth), c.width) << c.mode << " at " << c.height;
    }
}

}  // namespace
}  // namespace tn
