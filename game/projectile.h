// One shot, explosion or spark. Twenty are created by the loading sequence
// (the player's ten and the enemies' ten) and reused; type -1 is free.
#pragma once

#include <cstdint>

namespace tn {

class Game;
class Graphics;

class Projectile {
public:
    // Fix: no effect slot (-1) at first, as the free marker says; with 0 no explosion or spark would get one.
    int32_t effectSlot = -1;
    int32_t type = -1;  // 0..30, -1 free
    int32_t x = 0;      // 8.8
    int32_t y = 0;
    int32_t trailX1 = 0;
    int32_t trailY1 = 0;
    int32_t trailX2 = 0;
    int32_t trailY2 = 0;
    int32_t vx = 0;
    int32_t vy = 0;  // positive downwards (bombs: upwards)
    int32_t age = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    bool spent = false;
    int32_t target = -1;  // enemy slot a homing shot follows
    int32_t source = 0;   // variant of the enemy that fired it

    bool inUse() const { return type >= 0; }

    // World step (projectiles).
    void shotStep(Game& G, bool isEnemy);
    void homingStep(const Game& G);
    // Spent; a bomb or rocket is replaced by its explosion.
    void explodeShot(Game& G, bool isEnemy);
    // Back to a free slot; the effect slot number is kept.
    void release();
    // Free, its effect slot given back as well.
    void discard(Game& G);
    // Playfield painting.
    void paintShot(Game& G, Graphics& g);
};

}  // namespace tn
