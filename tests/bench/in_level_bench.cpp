// The in-level frame (a game step and the paint) on the demo data, against a
// memset of a framebuffer of the same size. Each bench counts, itself, the
// frames in which the world stepped and the player moved, and the enemies and
// shots on screen; when the counts fall short of what the bench stands for it
// fails instead of reporting a time for some other frame (a message box left
// open stops the world: the walk keeps the triggers from firing and closes
// any other message at once). The frame with the message box open is a bench
// of its own. All report "pixels": framebuffer pixels a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"

namespace {

void setPixels(benchmark::State& state, double perIteration) {
    state.counters["pixels"] =
        benchmark::Counter(perIteration * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The first level started on a framebuffer `width` wide; null (the bench
// failed) without the demo data.
std::unique_ptr<tn::Game> levelGame(benchmark::State& state, tn::Graphics& g, int32_t width) {
    g.resize(width);
    tn::setDataFolder(TN_DEMO_DATA_DIR);
    auto game = std::make_unique<tn::Game>(nullptr);
    tn::fillKeyCodes();
    game->readGameData();
    for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
    game->screenWidth = width;
    if (!game->dataLoaded) {
        state.SkipWithError("no demo data");
        return nullptr;
    }
    game->startLevel(1, 0);
    return game;
}

// What the frames of one bench showed.
struct Counts {
    double frames = 0, stepped = 0, moved = 0, messages = 0, enemies = 0, shots = 0;
};

bool onScreen(const tn::Game& game, int32_t x, int32_t y) {
    const int32_t sx = game.cameraX + (x >> 8), sy = game.cameraY + (y >> 8);
    return sx >= 0 && sx < game.screenWidth && sy >= 21 && sy < 320 + 40;
}

// One frame: a step of 41 ms (just over one: every frame makes one) and the paint.
void playFrame(tn::Game& game, tn::Graphics& g, Counts& counts) {
    const int32_t time = game.levelTime, x = game.playerX, y = game.playerY;
    game.tickMillis = 41;
    game.update();
    game.paint(g);
    benchmark::DoNotOptimize(g.pixels.data());
    benchmark::ClobberMemory();
    counts.frames += 1;
    if (game.levelTime != time) counts.stepped += 1;
    if (game.playerX != x || game.playerY != y) counts.moved += 1;
    if (game.messageOpen) counts.messages += 1;
    for (int32_t s = 0; s < game.enemySlotCount; ++s) {
        const tn::Enemy* e = game.enemies.at(s);
        if (e->type != -1 && onScreen(game, e->x, e->y)) counts.enemies += 1;
    }
    for (int32_t k = 0; k < 10; ++k) {
        const tn::Projectile* shots[2] = {game.enemyShots.at(k), game.playerShots.at(k)};
        for (const tn::Projectile* p : shots) {
            if (p->type >= 0 && onScreen(game, p->x, p->y)) counts.shots += 1;
        }
    }
}

// The share of frames (or the number a frame) below which a bench measures
// something else than its name says.
struct Claim {
    double stepped = 0, moved = 0, messages = 0, enemies = 0, shots = 0;
};

// Reports the counts, and fails the bench when they fall short of its claim.
void check(benchmark::State& state, const Counts& c, const Claim& claim) {
    const double n = std::max(1.0, c.frames);
    const struct {
        const char* name;
        double value, least;
    } rows[] = {
        {"stepped", c.stepped / n, claim.stepped},   {"moved", c.moved / n, claim.moved},
        {"message", c.messages / n, claim.messages}, {"enemies", c.enemies / n, claim.enemies},
        {"shots", c.shots / n, claim.shots},
    };
    for (const auto& r : rows) {
        state.counters[r.name] = r.value;
        if (r.value < r.least) {
            const std::string why = std::string(r.name) + " " + std::to_string(r.value) + " a frame, below the " +
                                    std::to_string(r.least) + " this bench stands for";
            state.SkipWithError(why.c_str());
            return;
        }
    }
}

// The world keeps stepping: no message trigger fires, no weapon levels up,
// and a message opened some other way is closed before the next frame.
void keepStepping(tn::Game& game) {
    game.hintFlags = 0;
    game.hintFlags2 = 0;
    for (int32_t w = 0; w < game.weaponKills.length; ++w) game.weaponKills.at(w) = 0;
    for (int32_t i = 0; i < 8 && game.messageOpen; ++i) game.messageEnd();
    game.health = 20;
}

// Walk right for a second, then left, round a stretch of the room.
void walk(tn::Game& game, int32_t frame) {
    const bool right = (frame / 25) % 2 == 0;
    if (frame % 25 == 0) {
        game.keyEvent(right ? -3 : -4, false);
        game.keyEvent(right ? -4 : -3, true);
    }
}

// range(0): screen width.
void BM_InLevelFrame(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    tn::Graphics g;
    auto game = levelGame(state, g, width);
    if (game == nullptr) return;
    Counts counts;
    int32_t frame = 0;
    for (auto _ : state) {
        keepStepping(*game);
        walk(*game, frame++);
        playFrame(*game, g, counts);
    }
    check(state, counts, Claim{.stepped = 0.99, .moved = 0.9});
    setPixels(state, static_cast<double>(width) * 320);
}
BENCHMARK(BM_InLevelFrame)->Arg(240)->Arg(853);

// Keeps `count` enemies of every kind around the player (one that walked off
// screen is taken away and placed again) and `count` shots of each side in
// flight: shots, explosions and sparks.
void keepBusy(tn::Game& game, int32_t count) {
    static const int32_t variants[10] = {0, 3, 6, 14, 1, 4, 7, 17, 2, 9};
    static const int32_t playerTypes[10] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 30};
    static const int32_t enemyTypes[10] = {0, 6, 21, 0, 6, 30, 0, 6, 21, 3};
    const int32_t column = game.playerPixelX() / tn::cellWidth;
    game.graceSteps = 2;
    for (int32_t s = 0; s < count; ++s) {
        tn::Enemy& e = *game.enemies.at(s);
        if (e.type != -1 && !onScreen(game, e.x, e.y)) e.type = -1;
        if (e.type != -1) continue;
        game.enemyAlive.at(0) = game.enemyAlive.at(1) = -1;
        game.spawnEnemy(std::max(1, std::min(26, column - 2 + s % 5)), game.playerRow, variants[s], s);
    }
    for (int32_t k = 0; k < count; ++k) {
        const int32_t x = game.playerX + (k - count / 2) * 20 * 256;
        const int32_t y = game.playerY - (8 + 4 * k) * 256;
        if (game.playerShots.at(k)->type == -1) {
            game.ammo.at(game.currentWeapon) = 100;
            game.spawnPlayerShot(x, y, playerTypes[k], false);
        }
        if (game.enemyShots.at(k)->type == -1) game.spawnEnemyShot(x, y, enemyTypes[k], k % 2 == 0, false, 0, 6);
    }
}

// range(0): screen width, range(1): enemies (and shots of each side) kept
// around the player while the world steps.
void BM_InLevelFrameBusy(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    const int32_t count = static_cast<int32_t>(state.range(1));
    tn::Graphics g;
    auto game = levelGame(state, g, width);
    if (game == nullptr) return;
    Counts counts;
    for (auto _ : state) {
        keepStepping(*game);
        keepBusy(*game, count);
        playFrame(*game, g, counts);
    }
    // Enemies die and shots end between refills: most of them, not all, are on
    // show (of the 2 * count shots, sparks and explosions at least half).
    check(state, counts, Claim{.stepped = 0.99, .enemies = 0.6 * count, .shots = static_cast<double>(count)});
    setPixels(state, static_cast<double>(width) * 320);
}
BENCHMARK(BM_InLevelFrameBusy)->ArgsProduct({{240, 400, 640, 853}, {1, 4, 8, 10}});

// The frame with a message box open over the room: the world stands still,
// the box and the status bar are painted.
void BM_InLevelFrameMessageBox(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    tn::Graphics g;
    auto game = levelGame(state, g, width);
    if (game == nullptr) return;
    game->openMessage(120);
    Counts counts;
    for (auto _ : state) playFrame(*game, g, counts);
    check(state, counts, Claim{.messages = 1});
    setPixels(state, static_cast<double>(width) * 320);
}
BENCHMARK(BM_InLevelFrameMessageBox)->Arg(240)->Arg(853);

void BM_FramebufferMemset(benchmark::State& state) {
    const size_t width = static_cast<size_t>(state.range(0));
    std::vector<uint32_t> fb(width * 320);
    int c = 0;
    for (auto _ : state) {
        std::memset(fb.data(), ++c & 0xFF, fb.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
    setPixels(state, static_cast<double>(width) * 320);
}
BENCHMARK(BM_FramebufferMemset)->Arg(240)->Arg(400)->Arg(640)->Arg(853);

}  // namespace

BENCHMARK_MAIN();
