// Framebuffer drawing speed against plain memset/memcpy of the same bytes.
// Every case reports "pixels": destination pixels a second (M/s, G/s).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "runtime/graphics.h"
#include "runtime/pixel_transfer.h"

namespace {

void setMpix(benchmark::State& state, double pixelsPerIteration) {
    state.counters["pixels"] =
        benchmark::Counter(pixelsPerIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

constexpr int kScreenW = 240;
constexpr int kScreenH = 320;
constexpr int kCellW = 57;
constexpr int kCellH = 38;

void BM_FillRectFullScreen(benchmark::State& state) {
    tn::Graphics g;
    uint32_t c = 0xFF102030u;
    for (auto _ : state) {
        g.setColor(c++);
        g.fillRect(0, 0, kScreenW, kScreenH);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, kScreenW * kScreenH);
}
BENCHMARK(BM_FillRectFullScreen);

void BM_MemsetFullScreen(benchmark::State& state) {
    std::vector<uint32_t> fb(kScreenW * kScreenH);
    int c = 0;
    for (auto _ : state) {
        std::memset(fb.data(), ++c & 0xFF, fb.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, kScreenW * kScreenH);
}
BENCHMARK(BM_MemsetFullScreen);

// A tileset-like image with the region in its middle.
enum class Fill { Opaque, HalfAlpha, Mixed };
tn::Image makeImage(Fill fill) {
    tn::Image img(4 * kCellW, 4 * kCellH);
    std::mt19937 rng(7);
    for (uint32_t& p : img.pixels) {
        uint32_t rgb = rng() & 0xFFFFFFu;
        switch (fill) {
            case Fill::Opaque:
                p = 0xFF000000u | rgb;
                break;
            case Fill::HalfAlpha:
                p = 0x80000000u | rgb;
                break;
            case Fill::Mixed:
                p = ((rng() & 1u) ? 0xFF000000u : 0u) | rgb;
                break;  // sprite edges, worst case
        }
    }
    return img;
}

// range(0): 0 opaque, 1 every pixel alpha 0x80 (blend), 2 random half transparent, half opaque.
// range(1): transform (0 plain, 2 mirrored, 3 turned).
void BM_DrawRegion57x38(benchmark::State& state) {
    tn::Image img = makeImage(static_cast<Fill>(state.range(0)));
    int transform = static_cast<int>(state.range(1));
    tn::Graphics g;
    int k = 0;
    for (auto _ : state) {
        int x = 10 + (k & 63), y = 20 + ((k >> 6) & 127);  // several destinations, all on screen
        ++k;
        g.drawRegion(&img, kCellW, kCellH, kCellW, kCellH, transform, x, y, tn::TOP | tn::LEFT);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, kCellW * kCellH);
}
BENCHMARK(BM_DrawRegion57x38)
    ->ArgNames({"fill", "transform"})
    ->Args({0, 0})
    ->Args({0, 2})
    ->Args({0, 3})
    ->Args({1, 0})
    ->Args({2, 0});

void BM_MemcpyRows57x38(benchmark::State& state) {
    tn::Image img = makeImage(Fill::Opaque);
    std::vector<uint32_t> fb(kScreenW * kScreenH);
    int k = 0;
    for (auto _ : state) {
        int x = 10 + (k & 63), y = 20 + ((k >> 6) & 127);
        ++k;
        for (int r = 0; r < kCellH; ++r) {
            std::memcpy(fb.data() + (y + r) * kScreenW + x, img.pixels.data() + (kCellH + r) * img.width + kCellW,
                        kCellW * sizeof(uint32_t));
        }
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, kCellW * kCellH);
}
BENCHMARK(BM_MemcpyRows57x38);

// The blended rows of the region above (every pixel alpha 0x80) through one
// path each, so that the paths can be compared on one processor.
// range(0): 0 scalar reference, 1 SSE2, 2 AVX2 (skipped where missing).
using RowsPath = void (*)(const tn::blit::Rows&);
RowsPath rowsPath(benchmark::State& state, int64_t path) {
    RowsPath rows = tn::blit::transferRowsScalar<1>;
    if (path == 1) rows = tn::blit::transferRowsSse2<1>;
    if (path == 2) {
#if defined(TN_BLIT_AVX2)
        rows = tn::blit::transferRowsAvx2<1>;
        if (!tn::blit::kHaveAvx2) state.SkipWithError("no AVX2 on this processor");
#else
        state.SkipWithError("no AVX2 path in this build");
#endif
    }
    if (path == 3) rows = tn::blit::transferRows<1>;
    return rows;
}

void BM_BlendRows57x38(benchmark::State& state) {
    tn::Image img = makeImage(Fill::HalfAlpha);
    std::vector<uint32_t> fb(kScreenW * kScreenH, 0xFF000000u);
    const RowsPath rows = rowsPath(state, state.range(0));
    int k = 0;
    for (auto _ : state) {
        int x = 10 + (k & 63), y = 20 + ((k >> 6) & 127);
        ++k;
        rows({fb.data() + y * kScreenW + x, kScreenW, img.pixels.data() + kCellH * img.width + kCellW, img.width,
              kCellW, kCellH});
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, kCellW * kCellH);
}
BENCHMARK(BM_BlendRows57x38)->ArgName("path")->Arg(0)->Arg(1)->Arg(2);

// Rows as short as a glyph's (hard edges: opaque ink, clear paper), forty
// blocks of ten rows side by side, through one path each; path 3 is the one
// drawing takes.
// range(0): path as above, 3 the chosen one; range(1): row length.
void BM_BlendRowsShort(benchmark::State& state) {
    tn::Image img = makeImage(Fill::Mixed);
    std::vector<uint32_t> fb(kScreenW * kScreenH, 0xFF000000u);
    const RowsPath rows = rowsPath(state, state.range(0));
    const int w = static_cast<int>(state.range(1));
    int k = 0;
    for (auto _ : state) {
        const int y = 20 + (k++ & 127);
        for (int i = 0; i < 40; ++i) {
            rows({fb.data() + y * kScreenW + (i * w) % (kScreenW - w), kScreenW, img.pixels.data() + i, img.width, w,
                  10});
        }
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, 40.0 * w * 10);
}
BENCHMARK(BM_BlendRowsShort)->ArgNames({"path", "length"})->ArgsProduct({{1, 2, 3}, {2, 3, 4, 5, 6, 7, 8, 12, 16}});

// range(0): box size; Mpix/s counts the box, not only the covered pixels.
void BM_FillOval(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    tn::Graphics g;
    g.setColor(0xFFFF8830u);
    for (auto _ : state) {
        g.fillOval(5, 5, size, size);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setMpix(state, static_cast<double>(size) * size);
}
BENCHMARK(BM_FillOval)->Arg(16)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
