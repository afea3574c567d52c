/*
 * Checks the nearest-pixel scaling rule and the choice between the two presenters. The scaling
 * tests compare nearestSource and scaleNearest with a map built independently by referenceMap,
 * over enlarging, shrinking and whole-multiple sizes. The switch tests feed PresenterSwitch with
 * presenters that fail in a scripted order, all sharing one Script, and then compare which
 * presenter showed each frame, how often a GPU one was tried and the final status line.
 */
#include "host/presenter.h"

#include <gtest/gtest.h>

#include <deque>

#include "runtime/graphics.h"

namespace tn {
namespace {

// The same rule walked the other way round: source pixel s owns the
// destination pixels whose centres lie in [s * dst / src, (s + 1) * dst / src).
std::vector<int32_t> referenceMap(int32_t src, int32_t dst) {
    std::vector<int32_t> map;
    // s only moves forward, as d does. Both sides of the test are doubled so that the centre d +
    // 1/2 stays a whole number, and 64 bits hold the products. With src 2 and dst 5 the map is 0 0
    // 1 1 1: for d = 2 both sides are 10, and a centre right on the border belongs to the next
    // source pixel.
    int64_t s = 0;
    for (int64_t d = 0; d < dst; ++d) {
        while ((2 * d + 1) * src >= 2 * (s + 1) * dst) ++s;
        map.push_back(static_cast<int32_t>(s));
    }
    return map;
}

struct Sizes {
    int32_t src, dst;
};
// 240 to 720, 320 to 960 and 1 to 7 are whole multiples; 853 to 200 and 240 to 239 shrink; the
// rest enlarge by fractions.
const Sizes kSizes[] = {{240, 720},  {240, 1000}, {569, 1920}, {853, 3840}, {320, 960},
                        {320, 1080}, {320, 1437}, {853, 200},  {240, 239},  {1, 7}};

TEST(NearestRule, AgreesWithTheReferenceScaler) {
    for (const Sizes& z : kSizes) {
        SCOPED_TRACE(std::to_string(z.src) + " -> " + std::to_string(z.dst));
        std::vector<int32_t> want = referenceMap(z.src, z.dst);
        for (int32_t d = 0; d < z.dst; ++d) ASSERT_EQ(nearestSource(d, z.dst, z.src), want[d]) << "at " << d;
        // For 240 to 1000 each source pixel gets 4 or 5 destination pixels, as 1000 / 240 is about
        // 4.17. When shrinking some source pixels get none, so the check is left out there.
        if (z.dst >= z.src) {  // enlarging: every source pixel shows, runs differ by at most one
            std::vector<int32_t> runs(static_cast<size_t>(z.src), 0);
            for (int32_t s : want) ++runs[static_cast<size_t>(s)];
            auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
            EXPECT_GE(*lo, 1);
            EXPECT_LE(*hi - *lo, 1);
        }
        // Never true when shrinking, because the remainder is then dst itself.
        if (z.dst % z.src == 0) {  // whole multiples: k x k blocks, as every stretch gives
            int32_t k = z.dst / z.src;
            for (int32_t d = 0; d < z.dst; ++d) ASSERT_EQ(want[d], d / k);
        }
    }
}

TEST(NearestRule, ScalesAPictureLikeTheReference) {
    struct Case {
        int32_t sw, sh, dw, dh;
    };
    const Case cases[] = {{240, 320, 720, 960},
                          {240, 320, 525, 700},
                          {569, 320, 1920, 1080},
                          {853, 320, 3840, 1440},
                          {427, 320, 200, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " -> " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        std::vector<uint32_t> src(static_cast<size_t>(c.sw) * c.sh);
        // The factor is odd, so modulo 2^32 different indices give different colours, and a pixel
        // taken from the wrong place cannot match by chance.
        for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint32_t>(i * 2654435761u);
        // Filled beforehand, so that a pixel the scaler leaves out keeps a value unrelated to the
        // picture.
        std::vector<uint32_t> dst(static_cast<size_t>(c.dw) * c.dh, 0xDEADBEEF);
        scaleNearest(src.data(), c.sw, c.sh, dst.data(), c.dw, c.dh);
        // Columns and rows are mapped separately, so a stretch that differs between the axes is
        // covered too.
        std::vector<int32_t> cols = referenceMap(c.sw, c.dw), rows = referenceMap(c.sh, c.dh);
        for (int32_t y = 0; y < c.dh; ++y)
            for (int32_t x = 0; x < c.dw; ++x)
                ASSERT_EQ(dst[static_cast<size_t>(y) * c.dw + x], src[static_cast<size_t>(rows[y]) * c.sw + cols[x]])
                    << "at " << x << "," << y;
    }
}

TEST(PresentChoice, ParsesTheOption) {
    EXPECT_EQ(parsePresentChoice("gdi"), PresentChoice::gdi);
    EXPECT_EQ(parsePresentChoice("d3d11"), PresentChoice::d3d11);
    // The match is exact and case-sensitive; an unknown or empty word is no error but leaves the
    // choice automatic.
    for (const char* other : {"", "GDI", "d3d12", "auto"})
        EXPECT_EQ(parsePresentChoice(other), PresentChoice::automatic);
}

// Presenters whose presents succeed or lose the device as scripted.
struct Script {
    std::deque<bool> gpuMakes;     // one per attempt to make the GPU presenter
    std::deque<bool> gpuPresents;  // one per GPU present; true when none left
    std::vector<std::string> presented;
    int gpuAttempts = 0;
};

// Holds the Script by reference, so a recreated GPU presenter goes on in the queue where the lost
// one stopped. Only "d3d11" takes from the queue; "gdi" always succeeds.
class ScriptedPresenter : public Presenter {
public:
    ScriptedPresenter(Script& s, const char* name) : s_(s), name_(name) {}
    const char* name() const override { return name_; }
    bool present(const PresentInput&, std::string& why) override {
        bool ok = true;
        if (std::string(name_) == "d3d11" && !s_.gpuPresents.empty()) {
            ok = s_.gpuPresents.front();
            s_.gpuPresents.pop_front();
        }
        if (!ok) why = "device removed";
        // Only shown frames are recorded, so a lost frame appears once, under the presenter that
        // showed it in the end.
        if (ok) s_.presented.push_back(name_);
        return ok;
    }

private:
    Script& s_;
    const char* name_;
};

// Both factories keep a reference to s, so the Script must outlive the switch returned here.
PresenterSwitch makeSwitch(PresentChoice choice, Script& s) {
    return PresenterSwitch(
        choice,
        [&s](std::string& why) -> std::unique_ptr<Presenter> {
            ++s.gpuAttempts;
            // An empty queue means success, so a case scripts only as many attempts as it needs
            // to.
            bool ok = s.gpuMakes.empty() || s.gpuMakes.front();
            if (!s.gpuMakes.empty()) s.gpuMakes.pop_front();
            if (!ok) {
                // This text reaches the user: it ends up in the brackets of the status line.
                why = "no device";
                return nullptr;
            }
            return std::make_unique<ScriptedPresenter>(s, "d3d11");
        },
        [&s](std::string&) { return std::make_unique<ScriptedPresenter>(s, "gdi"); });
}

TEST(PresenterSwitch, ChoosesRecreatesOnceAndFallsBack) {
    struct Case {
        const char* name;
        PresentChoice choice;
        std::deque<bool> gpuMakes, gpuPresents;
        int frames;
        std::vector<std::string> presented;
        int gpuAttempts;
        std::string status;
    };
    using V = std::vector<std::string>;
    // In "lost once", frame 1 takes true, frame 2 takes false, and the second presenter shows
    // frame 2 again with the last true; frame 3 finds the queue empty and succeeds. In "lost
    // twice" the second presenter fails on frame 2 as well, so gdi shows frames 2 and 3 and no
    // third attempt is made.
    const Case cases[] = {
        {"gpu by default", PresentChoice::automatic, {}, {}, 2, V{"d3d11", "d3d11"}, 1, "presenter d3d11\n"},
        {"no device",
         PresentChoice::automatic,
         {false},
         {},
         1,
         V{"gdi"},
         1,
         "presenter gdi (d3d11 not used: no device)\n"},
        {"forced gdi", PresentChoice::gdi, {}, {}, 1, V{"gdi"}, 0, "presenter gdi (d3d11 not used: --present gdi)\n"},
        {"forced d3d11 without a device",
         PresentChoice::d3d11,
         {false},
         {},
         1,
         V{"gdi"},
         1,
         "presenter gdi (d3d11 not used: no device)\n"},
        // The lost frame is shown by the new device.
        {"lost once, recreated",
         PresentChoice::automatic,
         {},
         {true, false, true},
         3,
         V{"d3d11", "d3d11", "d3d11"},
         2,
         "presenter d3d11 (recreated after a device loss)\n"},
        {"lost, recreating fails",
         PresentChoice::automatic,
         {true, false},
         {false},
         2,
         V{"gdi", "gdi"},
         2,
         "presenter gdi (d3d11 not used: device removed; recreating failed: no device)\n"},
        {"lost twice",
         PresentChoice::d3d11,
         {},
         {true, false, false},
         3,
         V{"d3d11", "gdi", "gdi"},
         2,
         "presenter gdi (d3d11 not used: device removed (again))\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case and declared before the switch, which refers to it until the end of
        // the loop body.
        Script s;
        s.gpuMakes = c.gpuMakes;
        s.gpuPresents = c.gpuPresents;
        PresenterSwitch sw = makeSwitch(c.choice, s);
        Graphics fb;
        PresentInput in;
        in.framebuffer = &fb;
        for (int i = 0; i < c.frames; ++i) sw.present(in);
        EXPECT_EQ(s.presented, c.presented);
        EXPECT_EQ(s.gpuAttempts, c.gpuAttempts);
        EXPECT_EQ(sw.statusLine(), c.status);
    }
}

}  // namespace
}  // namespace tn
