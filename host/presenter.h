// How a finished frame reaches the screen: the presenter interface (one per
// graphics API), the nearest-neighbour rule every presenter scales with, and
// the switch that picks a presenter, recreates it once after a device loss
// and otherwise falls back for the rest of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/display_settings.h"

namespace tn {

class Graphics;

// --present: "gdi" or "d3d11" force one; anything else leaves the choice to
// the program (the GPU where a device can be made, else GDI).
enum class PresentChoice { automatic, gdi, d3d11 };
PresentChoice parsePresentChoice(const std::string& text);

// Destination pixel d of a run of dstLength pixels samples source pixel
// floor((d + 1/2) * srcLength / dstLength): the source pixel under the
// destination pixel's centre. Exact in integers, the same for every presenter.
inline int32_t nearestSource(int32_t d, int32_t dstLength, int32_t srcLength) {
    return static_cast<int32_t>((2 * static_cast<int64_t>(d) + 1) * srcLength / (2 * static_cast<int64_t>(dstLength)));
}

// Scales a srcWidth x srcHeight picture to dstWidth x dstHeight by that rule
// (the GDI presenter's fit scaling; integer scaling gives the same pixels).
void scaleNearest(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, uint32_t* dst, int32_t dstWidth,
                  int32_t dstHeight);

// A small picture the host lays over the presented frame (never part of the
// game's framebuffer), at its own size, 0x00RRGGBB pixels, rows top down.
struct Overlay {
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

struct PresentInput {
    const Graphics* framebuffer = nullptr;
    PresentLayout layout;
    int32_t clientWidth = 0, clientHeight = 0;
    bool unlimited = false;            // frame rate "Unlimited": tearing allowed where supported
    const Overlay* overlay = nullptr;  // none when null or empty
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual const char* name() const = 0;
    // False when the device was lost or removed; why says what happened.
    virtual bool present(const PresentInput& input, std::string& why) = 0;
};

// Makes a presenter, or returns null and says why.
using PresenterFactory = std::function<std::unique_ptr<Presenter>(std::string& why)>;

class PresenterSwitch {
public:
    PresenterSwitch(PresentChoice choice, PresenterFactory gpu, PresenterFactory fallback);

    void present(const PresentInput& input);
    const char* activeName() const { return active_ ? active_->name() : "none"; }
    // The perf.log line: the presenter in use and, after a fallback, why.
    std::string statusLine() const;

private:
    void fallBack(const std::string& why);

    PresenterFactory gpu_, fallback_;
    std::unique_ptr<Presenter> active_;
    bool onGpu_ = false;
    bool recreated_ = false;
    std::string why_;  // why the GPU presenter is not in use; empty when it is or was never wanted
};

}  // namespace tn
