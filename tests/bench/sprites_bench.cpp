// Tile layer, sprite and text drawing speed, each against a plain row copy
// (memcpy) of the same pixel count. "draws" is whole draws a second (a full
// layer, 50 sprites, one line of text); "pixels" is destination pixels a second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "runtime/bitmap_font.h"
#include "runtime/graphics.h"
#include "runtime/sprite_drawing.h"
#include "runtime/tile_layer.h"

namespace {

// Times each drawing call of the runtime and pairs it with a memcpy benchmark that moves the same
// nominal number of pixels. Images, text and fonts are built before the timed loop from fixed
// random seeds, so repeated runs draw the same data. Inside the loop a counter k moves the
// position, and the framebuffer is then marked as used so the compiler keeps the writes. Both
// halves of a pair finish by handing the same pixel count to setRates, which has to come after the
// loop, when the iteration count is final.
void setRates(benchmark::State& state, double pixelsPerDraw) {
    const double n = static_cast<double>(state.iterations());
    state.counters["draws"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["pixels"] = benchmark::Counter(pixelsPerDraw * n, benchmark::Counter::kIsRate);
}

// The row copies a blit of w x h pixels at (x, y) would make, with nothing else.
void copyRows(std::vector<uint32_t>& fb, int fbWidth, const std::vector<uint32_t>& src, int srcWidth, int x, int y,
              int w, int h) {
    // Nothing is clipped, so the caller keeps the rectangle inside fb. Reading starts at the top
    // left of src, which means a sprite sheet supplies its first sprite each time.
    for (int r = 0; r < h; ++r) {
        std::memcpy(fb.data() + (y + r) * fbWidth + x, src.data() + r * srcWidth, w * sizeof(uint32_t));
    }
}

// The grid is 28 * 57 = 1596 by 18 * 38 = 684 pixels, larger than the view both ways, so there is
// room to scroll.
constexpr int kTw = 57, kTh = 38, kCols = 28, kRows = 18;
constexpr int kViewW = 853, kViewH = 299;

tn::Image opaqueImage(int w, int h) {
    tn::Image img(w, h);
    std::mt19937 rng(3);
    for (uint32_t& p : img.pixels) p = 0xFF000000u | (rng() & 0xFFFFFFu);
    return img;
}

void BM_TileLayerFull(benchmark::State& state) {
    // 570 x 76 holds 10 x 2 tiles of 57 x 38, matching the cell values 1 to 20 set below.
    const tn::Image tileset = opaqueImage(570, 76);
    tn::TileLayer layer;
    layer.setup(kCols, kRows, &tileset, kTw, kTh);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) layer.setCell(c, r, 1 + (c * 7 + r) % 20);
    }
    layer.setViewSize(kViewW, kViewH);
    tn::Graphics g;
    g.resize(kViewW);
    int k = 0;
    for (auto _ : state) {
        layer.scrollX = (k * 13) % 800;  // partial cells on every side
        layer.scrollY = (k * 7) % 380;
        ++k;
        // Set again before each paint so that every iteration starts from the same offset; 21 +
        // 299 rows end at 320, as in the memcpy version.
        g.translateY = 21;
        layer.paint(g);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setRates(state, kViewW * kViewH);
}
BENCHMARK(BM_TileLayerFull);

void BM_MemcpyTileLayerPixels(benchmark::State& state) {
    const tn::Image src = opaqueImage(kViewW, kViewH);
    std::vector<uint32_t> fb(kViewW * 320);
    for (auto _ : state) {
        copyRows(fb, kViewW, src.pixels, kViewW, 0, 21, kViewW, kViewH);
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setRates(state, kViewW * kViewH);
}
BENCHMARK(BM_MemcpyTileLayerPixels);

constexpr int kSpriteCount = 50, kSpriteSize = 32;

// A sheet of 32 x 32 sprites: a transparent border, a soft (blended) ring
// and an opaque middle, the way character art looks.
tn::Image spriteSheet() {
    tn::Image img(4 * kSpriteSize, kSpriteSize);
    std::mt19937 rng(5);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Squared distance from pixel (16, 16) of the sprite, which spares a square root; cx
            // and cy run from -16 to 15.
            const int cx = x % kSpriteSize - 16, cy = y - 16, d = cx * cx + cy * cy;
            const uint32_t rgb = rng() & 0xFFFFFFu;
            // The limits are 15 and 13 squared: cx = 14, cy = 0 gives 196, a half-transparent
            // pixel, while cx = -16 gives at least 256, a transparent one. Transparent pixels
            // still carry a random colour under zero alpha.
            img.pixels[y * img.width + x] = d > 225 ? rgb : d > 169 ? 0x80000000u | rgb : 0xFF000000u | rgb;
        }
    }
    return img;
}

void BM_Sprites50(benchmark::State& state) {
    const tn::Image sheet = spriteSheet();
    tn::Sprite sprites[4];
    for (int i = 0; i < 4; ++i) {
        sprites[i].srcX = static_cast<int16_t>(i * kSpriteSize);
        sprites[i].width = sprites[i].height = kSpriteSize;
        sprites[i].offsetX = sprites[i].offsetY = -16;
        sprites[i].image = &sheet;
    }
    tn::Graphics g;
    int k = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSpriteCount; ++i) {
            // These are the memcpy version's positions plus 16, which the sprites' offset of -16
            // takes back. The left edge stays within 0..207 and the top within 0..287, so a
            // 32-pixel square fits 240 x 320.
            const int x = 16 + (i * 37 + k) % 208, y = 16 + (i * 53) % 288;
            // i & 2 is nonzero just for sprites 2 and 3, so 24 of the 50 draws pass a true flag.
            tn::drawSprite(g, sprites[i & 3], x, y, i & 2);
        }
        ++k;
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    // Counts whole squares, 50 * 32 * 32 = 51200, transparent pixels included.
    setRates(state, kSpriteCount * kSpriteSize * kSpriteSize);
}
BENCHMARK(BM_Sprites50);

void BM_MemcpySprites50Pixels(benchmark::State& state) {
    const tn::Image sheet = spriteSheet();
    std::vector<uint32_t> fb(240 * 320);
    int k = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSpriteCount; ++i) {
            const int x = (i * 37 + k) % 208, y = (i * 53) % 288;
            copyRows(fb, 240, sheet.pixels, sheet.width, x, y, kSpriteSize, kSpriteSize);
        }
        ++k;
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setRates(state, kSpriteCount * kSpriteSize * kSpriteSize);
}
BENCHMARK(BM_MemcpySprites50Pixels);

constexpr int kGlyphs = 40, kGlyphW = 6, kGlyphH = 10;

// A converted font of 64 glyphs (codes 32..95), each 6 x 10 with the ink
// opaque and the rest transparent.
struct Font {
    Font() : sheet(64 * kGlyphW, kGlyphH) {
        std::mt19937 rng(9);
        // About one pixel in four is ink.
        for (uint32_t& p : sheet.pixels) p = (rng() & 3) == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu;
        glyphs.resize(64);
        for (int i = 0; i < 64; ++i) {
            tn::Sprite& s = glyphs[i];
            s.aux0 = static_cast<int16_t>(32 + i);
            s.aux2 = kGlyphW;
            s.srcX = static_cast<int16_t>(i * kGlyphW);
            s.width = kGlyphW;
            s.height = kGlyphH;
            s.image = &sheet;
        }
        glyphs[0].aux3 = kGlyphH;
        glyphs[1].aux3 = 8;
        glyphs[2].aux3 = kGlyphW;
        table = tn::Arr<tn::Sprite*>(64);
        // The table points into glyphs, and each glyph points at sheet, so glyphs must not be
        // resized after this and a Font must not be copied or moved.
        for (int i = 0; i < 64; ++i) table.raw()[i] = &glyphs[i];
    }
    tn::Image sheet;
    std::vector<tn::Sprite> glyphs;
    tn::Arr<tn::Sprite*> table;
};

// range(0): 1 through a glyph cache, as the engine draws its text; 0 each
// glyph looked up in the font's table.
void BM_TextLine40(benchmark::State& state) {
    Font font;
    tn::Arr<char16_t> text(kGlyphs);
    // Steps of 7 through 26 letters visit all of them before repeating: i = 4 gives 28 % 26 = 2, a
    // C.
    for (int i = 0; i < kGlyphs; ++i) text.raw()[i] = static_cast<char16_t>(u'A' + (i * 7) % 26);
    tn::Graphics g;
    // Made outside the loop, so the cache lasts from one iteration to the next.
    tn::GlyphCache cache;
    tn::GlyphCache* glyphs = state.range(0) != 0 ? &cache : nullptr;
    int k = 0;
    for (auto _ : state) {
        tn::drawChars(font.table, g, text, 0, kGlyphs, 0, 20 + (k++ & 127), tn::TOP | tn::LEFT, glyphs);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setRates(state, kGlyphs * kGlyphW * kGlyphH);
}
BENCHMARK(BM_TextLine40)->ArgName("cache")->Arg(0)->Arg(1);

void BM_MemcpyText40Pixels(benchmark::State& state) {
    Font font;
    std::vector<uint32_t> fb(240 * 320);
    int k = 0;
    for (auto _ : state) {
        const int y = 20 + (k++ & 127);
        for (int i = 0; i < kGlyphs; ++i) {
            for (int r = 0; r < kGlyphH; ++r) {
                // Adding 33 turns a letter's place in the alphabet into its glyph index, since A
                // is code 65 and the sheet starts at 32. For i = 4 that is glyph 35, at sheet
                // column 210.
                std::memcpy(fb.data() + (y + r) * 240 + i * kGlyphW,
                            font.sheet.pixels.data() + r * font.sheet.width + ((i * 7) % 26 + 33) * kGlyphW,
                            kGlyphW * sizeof(uint32_t));
            }
        }
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setRates(state, kGlyphs * kGlyphW * kGlyphH);
}
BENCHMARK(BM_MemcpyText40Pixels);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
