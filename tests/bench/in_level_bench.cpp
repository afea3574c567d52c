// One in-level frame (a game step and the paint of the playfield, the player
// walking to and fro in the first room of a demo level) against a memset of
// a framebuffer of the same size, at the narrow and a wide screen width; and
// the same frame in a busy room, ten enemies and twenty shots in flight.
// All report "pixels": framebuffer pixels a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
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

std::unique_ptr<tn::Game> levelGame(int32_t width) {
    tn::setDataFolder(TN_DEMO_DATA_DIR);
    auto game = std::make_unique<tn::Game>(nullptr);
    tn::fillKeyCodes();
    game->readGameData();
    for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
    game->screenWidth = width;
    game->startLevel(1, 0);
    return game;
}

// range(0): screen width.
void BM_InLevelFrame(benchmark::State& state) {
    const int32_t width = static_cast<int32_t>(state.range(0));
    tn::Graphics g;
    g.resize(width);
    auto game = levelGame(width);
    if (!game->dataLoaded) {
        state.SkipWithError("no demo data");
        return;
    }
    int32_t frame = 0;
    for (auto _ : state) {
        // Walk right for a second, then left, round a stretch of the room.
        const bool right = (frame / 25) % 2 == 0;
        if (frame % 25 == 0) {
            game->keyEvent(right ? -3 : -4, false);
            game->keyEvent(right ? -4 : -3, true);
        }
        ++frame;
        game->tickMillis = 41;  // just over a step: every frame makes one
        game->update();
        game->paint(g);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setPixels(state, static_cast<double>(width) * 320);
}
BENCHMARK(BM_InLevelFrame)->Arg(240)->Arg(853);

// Keeps ten enemies of every kind around the player and all twenty shot
// slots in use: shots, explosions and sparks on both sides.
void keepBusy(tn::Game& game) {
    static const int32_t variants[10] = {0, 3, 6, 14, 1, 4, 7, 17, 2, 9};
    static const int32_t playerTypes[10] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 30};
    static const int32_t enemyTypes[10] = {0, 6, 21, 0, 6, 30, 0, 6, 21, 3};
    const int32_t column = game.playerPixelX() / tn::cellWidth;
    game.health = 20;
    game.graceSteps = 2;
    for (int32_t s = 0; s < 10; ++s) {
        if (game.enemies.at(s)->type != -1) continue;
        game.enemyAlive.at(0) = game.enemyAlive.at(1) = -1;
        game.spawnEnemy(std::max(1, std::min(26, column - 2 + s % 5)), game.playerRow, variants[s], s);
    }
    for (int32_t k = 0; k < 10; ++k) {
        const int32_t x = game.playerX + (k - 5) * 20 * 256;
        const int32_t y = game.playerY - (8 + 4 * k) * 256;
        if (game.playerShots.at(k)->type == -1) {
            game.ammo.at(game.currentWeapon) = 100;
            game.spawnPlayerShot(x, y, playerTypes[k], false);
        }
        if (game.enemyShots.at(k)->type == -1) game.spawnEnemyShot(x, y, enemyTypes[k], k % 2 == 0, false, 0, 6);
    }
}

void BM_InLevelFrameBusyRoom(benchmark::State& state) {
    tn::Graphics g;
    auto game = levelGame(240);
    if (!game->dataLoaded) {
        state.SkipWithError("no demo data");
        return;
    }
    for (auto _ : state) {
        keepBusy(*game);
        game->tickMillis = 40;
        game->update();
        game->paint(g);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
    setPixels(state, 240.0 * 320);
}
BENCHMARK(BM_InLevelFrameBusyRoom);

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
BENCHMARK(BM_FramebufferMemset)->Arg(240)->Arg(853);

}  // namespace

BENCHMARK_MAIN();
