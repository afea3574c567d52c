/*
 * Pins down the launcher's arithmetic and its state tables with worked values, without opening a
 * window. Sizes are given at 96 DPI and scaled through mulDiv, so its rounding shows up in the
 * window size and the panel layout tested after it. The window size supplies the width and panel
 * top from which the layout places its boxes. The remaining tests cover colours, path shortening,
 * and which controls are usable in which state.
 */
#include "launcher/app/launcher_layout.h"

#include <gtest/gtest.h>

#include "launcher/app/launcher_look.h"

namespace tn {
namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroLikeTheSystem) {
    EXPECT_EQ(mulDiv(760, 144, 96), 1140);
    EXPECT_EQ(mulDiv(1, 3, 2), 2);
    // Halves move away from zero on both sides: 1.5 becomes 2 and -1.5 becomes -2. Likewise 35 /
    // -2 is -17.5 and gives -18.
    EXPECT_EQ(mulDiv(-1, 3, 2), -2);
    EXPECT_EQ(mulDiv(1, 1, 3), 0);
    EXPECT_EQ(mulDiv(2, 1, 3), 1);
    EXPECT_EQ(mulDiv(5, 7, -2), -18);
    EXPECT_EQ(mulDiv(1044, 760, 1400), 567);
    // A zero divisor gives -1, the same value as a result that does not fit.
    EXPECT_EQ(mulDiv(10, 20, 0), -1);
    EXPECT_EQ(mulDiv(2000000000, 2000000000, 1), -1);  // does not fit
    // The product needs 64 bits but the quotient fits, so only the final result decides about
    // overflow.
    EXPECT_EQ(mulDiv(2000000000, 2000000000, 2000000000), 2000000000);
    EXPECT_EQ(scaled(36, 120), 45);
}

TEST(WindowSize, DensityAndWorkArea) {
    struct Case {
        int dpi, availableWidth, availableHeight, artWidth, artHeight;
        int clientWidth, clientHeight, panelTop;
    };
    // The client height is the panel top plus a panel of 240 at 96 DPI. In the usual case the art
    // is 760 * 1044 / 1400 = 567 high, which makes 807. With 700 available, 460 remain for the
    // art, and 460 * 1400 / 1044 gives the width 617. With 600 available the same sum gives 483,
    // below 520, so the width goes back to 760 and the art is cut to 360.
    const Case cases[] = {
        {96, 2000, 2000, 1400, 1044, 760, 807, 567},     // the usual case
        {144, 4000, 4000, 1400, 1044, 1140, 1210, 850},  // panel 360 high at 144 DPI
        {120, 4000, 4000, 1400, 1044, 950, 1008, 708},
        {96, 300, 2000, 1400, 1044, 520, 628, 388},  // too narrow: still s(520) wide
        {144, 300, 4000, 1400, 1044, 780, 942, 582},
        {96, 2000, 700, 1400, 1044, 617, 700, 460},  // short: narrowed, art kept whole
        {96, 2000, 600, 1400, 1044, 760, 600, 360},  // narrowing would go below s(520): art cut
        {96, 2000, 100, 1400, 1044, 760, 320, 80},   // never below s(80) of art
        {96, 2000, 2000, 0, 0, 760, 440, 200},       // no art
        {96, 2000, 300, 0, 0, 760, 320, 80},
        {96, 640, 2000, 1400, 1044, 640, 717, 477},  // width between the limits
    };
    for (const Case& c : cases) {
        WindowSize s = computeWindowSize(c.dpi, c.availableWidth, c.availableHeight, c.artWidth, c.artHeight);
        EXPECT_EQ(s.clientWidth, c.clientWidth) << c.dpi << " " << c.availableWidth << "x" << c.availableHeight;
        EXPECT_EQ(s.clientHeight, c.clientHeight) << c.dpi << " " << c.availableWidth << "x" << c.availableHeight;
        EXPECT_EQ(s.panelTop, c.panelTop) << c.dpi << " " << c.availableWidth << "x" << c.availableHeight;
    }
}

TEST(WindowSize, CentredOrAtTheWorkAreaEdge) {
    int x = 0, y = 0;
    // The box is x, y, width, height: (1280 - 776) / 2 = 252 and (1024 - 846) / 2 = 89. An offset
    // work area adds its own origin, as in 60 + 222 = 282.
    centreInWorkArea(Box{0, 0, 1280, 1024}, 776, 846, x, y);
    EXPECT_EQ(x, 252);
    EXPECT_EQ(y, 89);
    centreInWorkArea(Box{60, 30, 1220, 994}, 776, 846, x, y);  // taskbar on the left and top
    EXPECT_EQ(x, 282);
    EXPECT_EQ(y, 104);
    // The window is larger than the area both ways. Centring would give negative offsets, so it
    // starts at the area's corner, where its top left stays visible.
    centreInWorkArea(Box{60, 30, 700, 600}, 776, 846, x, y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 30);
}

TEST(PanelLayout, At96And144Dpi) {
    PanelLayout p = computePanelLayout(96, 760, 567);
    // The right column ends 36 before the window's edge: 760 - 36 - 160 = 564. Vertical positions
    // count from the panel top, here 567 + 32 = 599.
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Choose)], (Box{564, 599, 160, 30}));
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Play)], (Box{564, 643, 160, 44}));
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Update)], (Box{564, 767, 160, 30}));
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Fullscreen)], (Box{36, 663, 104, 28}));
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Windowed)], (Box{148, 663, 104, 28}));
    EXPECT_EQ(p.gameFileLabel, (Box{36, 587, 400, 18}));
    EXPECT_EQ(p.pathLine, (Box{36, 607, 508, 22}));
    EXPECT_EQ(p.displayLabel, (Box{36, 643, 400, 18}));
    EXPECT_EQ(p.status, (Box{36, 707, 688, 38}));
    EXPECT_EQ(p.footer, (Box{36, 745, 688, 18}));
    EXPECT_EQ(p.updateLine, (Box{36, 767, 508, 28}));
    EXPECT_EQ(p.characterBudget, 72);  // 508 / 7
    EXPECT_EQ(p.gradientRows, 48);
    EXPECT_EQ(p.separatorHeight, 1);

    // All distances grow by half: the margin 36 becomes 54 and the play button starts at 1140 - 54
    // - 240 = 846. A separator of 1.5 rounds up to 2.
    p = computePanelLayout(144, 1140, 850);
    EXPECT_EQ(p.buttons[buttonIndex(ButtonId::Play)], (Box{846, 964, 240, 66}));
    EXPECT_EQ(p.pathLine, (Box{54, 910, 762, 33}));
    EXPECT_EQ(p.characterBudget, 69);  // 762 / s(7), and s(7) rounds 10.5 up to 11
    EXPECT_EQ(p.separatorHeight, 2);
    EXPECT_EQ(computePanelLayout(96, 300, 200).characterBudget, 24);  // never below 24
}

TEST(PanelColours, GradientAndBaseColour) {
    const Rgb base{100, 50, 10};
    // t is row * 255 / 48, rounded down. Row 0 is the pure base colour, and the last row stops
    // just short of the panel colour.
    EXPECT_EQ(gradientRow(0, 48, base), base);
    EXPECT_EQ(gradientRow(24, 48, base), (Rgb{58, 32, 15}));  // t = 127
    EXPECT_EQ(gradientRow(47, 48, base), (Rgb{17, 14, 21}));  // t = 249

    // Only the bottom row counts: its mean, blended 105:150 with the panel colour.
    std::vector<uint32_t> art(3 * 2, 0xFFFFFF);
    // Indexes 3 to 5 are the bottom row. The row above stays white, so counting it by mistake
    // would raise every mean.
    art[3] = 0x000000;
    art[4] = 0x00FF00;
    art[5] = 0x0000FF;  // means 0, 85, 85
    EXPECT_EQ(panelBaseColor(art, 3, 2), (Rgb{9, 43, 47}));
    // Three rows of 3 would need 9 pixels, and there are 6.
    EXPECT_EQ(panelBaseColor(art, 3, 3), colors::kPanel);  // inconsistent size: no art
    EXPECT_EQ(panelBaseColor({}, 0, 0), colors::kPanel);
}

TEST(ShortenPath, HeadEllipsisTail) {
    std::u16string path;
    for (int i = 0; i < 200; ++i) path += static_cast<char16_t>(u'a' + i % 26);
    std::u16string shown = shortenPath(path, 60);
    // 17 characters, 3 dots and the last 40 make exactly 60. A path as long as the limit is left
    // alone, and one character over it still has to end up at the limit with the dots included.
    EXPECT_EQ(shown, path.substr(0, 17) + u"..." + path.substr(160));
    EXPECT_EQ(shortenPath(path, 200), path);
    EXPECT_EQ(shortenPath(u"C:\\short", 24), u"C:\\short");
    EXPECT_EQ(shortenPath(path, 199).size(), 199u);
}

TEST(ButtonLook, Table) {
    using L = ButtonLook;
    // primary, selected, pressed, hovered, disabled
    EXPECT_EQ(buttonLook(true, false, true, true, false), (L{{168, 128, 56}, {250, 210, 140}, {28, 20, 8}}));
    // Pressed wins over hovered: the case above sets both and gets the darker first colour.
    EXPECT_EQ(buttonLook(true, false, false, true, false), (L{{240, 190, 100}, {250, 210, 140}, {28, 20, 8}}));
    EXPECT_EQ(buttonLook(true, false, false, false, false), (L{{224, 178, 88}, {250, 210, 140}, {28, 20, 8}}));
    EXPECT_EQ(buttonLook(false, true, true, false, false), (L{{78, 60, 32}, {224, 178, 88}, {224, 178, 88}}));
    EXPECT_EQ(buttonLook(false, true, false, true, false), (L{{64, 48, 24}, {224, 178, 88}, {224, 178, 88}}));
    // Pressing also takes back the brighter second colour that hovering alone gives.
    EXPECT_EQ(buttonLook(false, false, true, true, false), (L{{48, 40, 28}, {70, 58, 38}, {230, 224, 210}}));
    EXPECT_EQ(buttonLook(false, false, false, true, false), (L{{48, 40, 28}, {120, 98, 46}, {230, 224, 210}}));
    EXPECT_EQ(buttonLook(false, false, false, false, false), (L{{30, 26, 42}, {70, 58, 38}, {230, 224, 210}}));
    // Disabled wins over all the other flags, and both kinds of button then look the same.
    for (bool primary : {false, true})
        EXPECT_EQ(buttonLook(primary, !primary, true, true, true), (L{{30, 26, 20}, {48, 40, 30}, {100, 92, 78}}));
}

TEST(ControlStates, BusyDisablesEverything) {
    ControlStates c = controlStates(true, false, false, false, UpdateState::Available);
    EXPECT_TRUE(c.chooseEnabled && c.playEnabled && c.togglesEnabled && c.updateShown);
    EXPECT_TRUE(c.fullscreenSelected);
    EXPECT_FALSE(c.windowedSelected);

    // With the first flag off, Play is disabled but Choose stays usable. A running check hides the
    // update button without blocking anything else.
    c = controlStates(false, false, false, true, UpdateState::Checking);
    EXPECT_TRUE(c.chooseEnabled && c.togglesEnabled && c.windowedSelected);
    EXPECT_FALSE(c.playEnabled || c.updateShown || c.fullscreenSelected);

    // Either flag alone must switch everything off, even where an update is available and Play
    // would otherwise be enabled.
    for (auto [installing, updating] : {std::pair{true, false}, std::pair{false, true}}) {
        c = controlStates(true, installing, updating, false, UpdateState::Available);
        EXPECT_FALSE(c.chooseEnabled || c.playEnabled || c.togglesEnabled || c.updateShown);
    }
    // Nothing is busy here, so it is the update state alone that hides the button.
    for (UpdateState s : {UpdateState::Disabled, UpdateState::UpToDate, UpdateState::Updating, UpdateState::Failed})
        EXPECT_FALSE(controlStates(true, false, false, false, s).updateShown);
}

}  // namespace
}  // namespace tn
