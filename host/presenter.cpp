/*
 * Scales pictures by nearest-neighbour sampling and keeps one active presenter at a time behind a
 * switch. The constructor tries the GPU factory unless GDI was forced, and turns to the fallback
 * factory when that yields nothing. A frame that fails on the GPU is tried again within the same
 * present call, first on a recreated presenter and then on the fallback. The flags onGpu_ and
 * recreated_ and the text why_ carry that history from frame to frame, and statusLine reports it.
 */
#include "host/presenter.h"

#include <cstring>

namespace tn {

void scaleNearest(const uint32_t* src, int32_t srcWidth, int32_t srcHeight, uint32_t* dst, int32_t dstWidth,
                  int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    std::vector<int32_t> columns(static_cast<size_t>(dstWidth));
    // The column mapping is the same for all rows, so it is worked out once. Widening 2 pixels to
    // 4 gives columns 0, 0, 1, 1.
    for (int32_t x = 0; x < dstWidth; ++x) columns[static_cast<size_t>(x)] = nearestSource(x, dstWidth, srcWidth);
    // No source row is -1, so the first output row is always sampled and the copy below never
    // reaches in front of dst.
    int32_t lastRow = -1;
    for (int32_t y = 0; y < dstHeight; ++y) {
        uint32_t* out = dst + static_cast<size_t>(y) * static_cast<size_t>(dstWidth);
        int32_t row = nearestSource(y, dstHeight, srcHeight);
        if (row == lastRow) {  // a repeated source row: copy the row just made
            std::memcpy(out, out - dstWidth, static_cast<size_t>(dstWidth) * sizeof *out);
            continue;
        }
        const uint32_t* in = src + static_cast<size_t>(row) * static_cast<size_t>(srcWidth);
        for (int32_t x = 0; x < dstWidth; ++x) out[x] = in[columns[static_cast<size_t>(x)]];
        lastRow = row;
    }
}

PresentChoice parsePresentChoice(const std::string& text) {
    if (text == "gdi") return PresentChoice::gdi;
    if (text == "d3d11") return PresentChoice::d3d11;
    return PresentChoice::automatic;
}

PresenterSwitch::PresenterSwitch(PresentChoice choice, PresenterFactory gpu, PresenterFactory fallback)
    : gpu_(std::move(gpu)), fallback_(std::move(fallback)) {
    if (choice == PresentChoice::gdi) {
        why_ = "--present gdi";
    } else {
        std::string why;
        active_ = gpu_(why);
        if (active_) {
            onGpu_ = true;
            return;
        }
        why_ = why;
    }
    std::string ignored;
    active_ = fallback_(ignored);
}

// Clearing onGpu_ is what ends the retries in present. If this factory returns null too, active_
// stays null and later frames are dropped without an error.
void PresenterSwitch::fallBack(const std::string& why) {
    why_ = why;
    onGpu_ = false;
    std::string ignored;
    active_ = fallback_(ignored);
}

void PresenterSwitch::present(const PresentInput& input) {
    std::string why;
    // At most two GPU attempts per run, then the fallback shows the frame.
    while (active_ && !active_->present(input, why)) {
        if (!onGpu_) return;  // the fallback has no device to lose
        active_.reset();      // the lost device goes before a new one is made
        // recreated_ is never cleared, so a second loss ends GPU use however many good frames lie
        // between the two.
        if (recreated_) {
            fallBack(why + " (again)");
            continue;
        }
        recreated_ = true;
        std::string again;
        active_ = gpu_(again);
        if (!active_) fallBack(why + "; recreating failed: " + again);
    }
}

std::string PresenterSwitch::statusLine() const {
    std::string line = std::string("presenter ") + activeName();
    if (!onGpu_ && !why_.empty()) line += " (d3d11 not used: " + why_ + ")";
    if (onGpu_ && recreated_) line += " (recreated after a device loss)";
    return line + "\n";
}

}  // namespace tn
