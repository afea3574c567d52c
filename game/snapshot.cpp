// The snapshot of everything that moves, taken before each step and again
// before a smoothed frame is painted.
#include "game/game.h"

namespace tn {

bool Game::captureSnapshot(const Arr<int32_t>& into) {
    if (enemies.isNull() || playerShots.isNull() || enemyShots.isNull() || platformKind.isNull() || pickupX.isNull() ||
        crateKind.isNull() || crateDrop.isNull()) {
        return false;
    }
    into.at(0) = cameraX;
    into.at(1) = cameraY;
    into.at(2) = playerX;
    into.at(3) = playerY;
    auto put = [&into](int32_t triple, int32_t id, int32_t a, int32_t b) {
        const int32_t e = snapshot::entryOf(triple);
        into.at(e) = id;
        into.at(e + 1) = a;
        into.at(e + 2) = b;
    };
    // Exactly ten enemy slots: fewer throw, as every other short array does.
    for (int32_t k = 0; k < 10; ++k) {
        const Enemy* e = enemies.at(k);
        put(snapshot::enemies + k, e->type, e->x, e->y);
    }
    for (int32_t k = 0; k < 10; ++k) {
        const Projectile* p = playerShots.at(k);
        put(snapshot::playerShots + k, p->type, p->x, p->y);
    }
    for (int32_t k = 0; k < 10; ++k) {
        const Projectile* p = enemyShots.at(k);
        put(snapshot::enemyShots + k, p->type, p->x, p->y);
    }
    for (int32_t k = 0; k < 4; ++k)
        put(snapshot::platforms + k, platformKind.at(k), platformOffsetX.at(k), platformOffsetY.at(k));
    for (int32_t k = 0; k < 12; ++k) put(snapshot::pickups + k, pickupKind.at(k), pickupX.at(k), pickupY.at(k));
    for (int32_t k = 0; k < 50; ++k) put(snapshot::crates + k, crateKind.at(k), crateDrop.at(k), 0);
    return true;
}

}  // namespace tn
