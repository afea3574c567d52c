// One enemy slot. Ten of them are created by the loading sequence and reused
// for every room; type -1 marks an empty slot. Enemy operations are given
// the game they act in.
#pragma once

#include <cstdint>

namespace tn {

class Game;
class Graphics;

class Enemy {
public:
    int32_t type = -1;  // 0..7, -1 empty
    int32_t spriteSet = 0;
    int32_t row = 0;
    int32_t x = 0;   // 8.8, centre
    int32_t y = 0;   // 8.8, feet
    int32_t vy = 0;  // positive downwards
    int32_t vx = 0;
    int32_t column = 0;
    int32_t probeColumn = 0;
    int32_t probeRow = 0;
    int32_t frameHint = 0;
    int32_t hitPoints = 0;
    int32_t slot = 0;    // own slot number, also its animation slot
    int32_t action = 0;  // 0 idle, 1 walking, 2 jumping, 3 attacking, 4 stunned, 5 dying
    int32_t animState = 0;
    int32_t knockSteps = 0;
    bool facingRight = false;
    int32_t mount = 0;
    int32_t floorCode = 0;
    bool fired = false;
    bool aimOut = false;
    int32_t variant = 0;
    int32_t knockback = 0;
    bool blockedTurn = false;
    bool edgeAhead = false;
    bool wallAhead = false;
    bool wallBehind = false;
    bool reachLeft = false;
    bool reachRight = false;
    int32_t ownCellCode = 0;
    int32_t stepCount = 0;
    int32_t timer = 0;  // ms
    int32_t cooldown = 0;
    int32_t spawnIndex = 0;
    int32_t attackMode = 0;
    int32_t shotsFired = 0;
    int32_t jumpDelay = 0;
    bool animRunning = false;
    bool spinHit = false;
    bool hopInPlace = false;

    explicit Enemy(int32_t slotNumber) : slot(slotNumber) {}

    int32_t pixelX() const { return x >> 8; }
    // Top of the enemy's box: pixel y - actorHeight + 50.
    int32_t boxTop(const Game& G) const;
    // Body box (pixels) by the type's box tables.
    int32_t bodyLeft(const Game& G) const;
    int32_t bodyTopEdge(const Game& G) const;
    int32_t bodyWidth(const Game& G) const;
    int32_t bodyHeight(const Game& G) const;
    bool bodyTouchesPlayer(const Game& G) const;
    bool attackTouchesPlayer(const Game& G) const;
    bool isBossPart() const { return type >= 5 && type <= 7; }

    // World step (enemies).
    void enemyStep(Game& G);
    void enemyAnimStep(Game& G);
    void setEnemyAnim(Game& G, int32_t enemyType, int32_t n);
    int32_t enemyFloor(Game& G, bool refreshCell);
    bool crateAhead(const Game& G) const;
    void enemyWalk(Game& G);
    void enemyMove(Game& G);
    void enemyFire(Game& G);
    void turnAround() { facingRight = !facingRight; }
    // Behaviour of each type after the common part of the step.
    void exploderStep(Game& G);
    void brawlerStep(Game& G);
    void shooterStep(Game& G);
    void turretStep(Game& G);
    void critterStep(Game& G);
    void bossStep(Game& G);
    void bossDyingWork(Game& G);
    // Playfield painting.
    void paintEnemy(Game& G, Graphics& g, int32_t hint, int32_t cameraX, int32_t cameraY);

private:
    void turretPaint(Game& G, Graphics& g, int32_t sx, int32_t sy);
};

}  // namespace tn
