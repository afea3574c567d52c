// The in-level frame on the demo data set, against a plain memset of the
// framebuffer: a room with ten enemies and twenty shots and effects in
// flight. Run from a Release build: the ratio of the two times is the figure.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"

namespace {

using namespace tn;

// The game loaded from the demo data, in level 5 with a busy room.
std::unique_ptr<Game> busyRoom() {
    setDataFolder(TN_DEMO_DATA_DIR);
    auto game = std::make_unique<Game>(nullptr);
    game->gameState = screen::LoadingStart;
    for (int i = 0; i < 1000 && game->gameState != screen::FrontEnd; ++i) {
        game->tickMillis = 50;
        game->update();
    }
    Game& G = *game;
    G.currentLevel = 5;
    G.loadLevel(5);
    G.currentRoom = G.levelStartRoom;
    for (int32_t i = 0; i < G.effectOwners.length; ++i) G.effectOwners.at(i) = -1;
    for (int32_t i = 0; i < 50; ++i) G.crateKind.at(i) = -1;
    for (int32_t i = 0; i < 12; ++i) G.pickupKind.at(i) = -1;
    G.enemyAlive.at(0) = G.enemyAlive.at(1) = -1;
    G.gameState = screen::Playing;
    G.cameraX = -300;
    G.cameraY = -200;
    G.playerX = 420 * 256;
    G.playerY = 9 * 38 * 256;
    // Ten enemies of every kind across the screen.
    const int32_t variants[10] = {0, 3, 6, 14, 1, 4, 7, 17, 2, 9};
    for (int32_t s = 0; s < 10; ++s) G.spawnEnemy(5 + s % 5, 7 + s / 5 * 2, variants[s], s);
    // Ten shots of the player, ten of the enemies, explosions and sparks among them.
    const int32_t types[10] = {0, 3, 6, 9, 12, 15, 18, 21, 24, 30};
    for (int32_t k = 0; k < 10; ++k) {
        G.facingRight = k % 2 == 0;
        G.ammo.at(G.currentWeapon) = 100;
        G.spawnPlayerShot((320 + 20 * k) * 256, (240 + 8 * k) * 256, types[k], false);
        G.spawnEnemyShot((330 + 20 * k) * 256, (250 + 8 * k) * 256,
                         k % 3 == 0   ? 0
                         : k % 3 == 1 ? 6
                                      : 21,
                         true, false, k % 4, 6);
    }
    G.forceStep = false;
    return game;
}

void BM_InLevelFrameTenEnemiesTwentyShots(benchmark::State& state) {
    std::unique_ptr<Game> game = busyRoom();
    Graphics g;
    renderAlpha = 256;
    tickedThisFrame = true;
    int32_t shots = 0;
    for (int32_t k = 0; k < 10; ++k)
        shots += (game->playerShots.at(k)->type >= 0 ? 1 : 0) + (game->enemyShots.at(k)->type >= 0 ? 1 : 0);
    state.counters["shots"] = shots;
    for (auto _ : state) {
        game->frameMillis = 0;  // effects stay on screen
        game->paint(g);
        benchmark::DoNotOptimize(g.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InLevelFrameTenEnemiesTwentyShots);

void BM_FramebufferMemset(benchmark::State& state) {
    std::vector<uint32_t> fb(240 * 320);
    int c = 0;
    for (auto _ : state) {
        std::memset(fb.data(), ++c & 0xFF, fb.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(fb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FramebufferMemset);

}  // namespace

BENCHMARK_MAIN();
