// Enemies: spawning, the common part of each step (dying, stun, distance
// freeze, reach, gravity and the walking test, hazards, knock-back), and
// what the player's shots do to them. The behaviour of each type lives in
// enemy_walkers.cpp, enemy_shooters.cpp and boss.cpp.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// Java's shift: only the low five bits of the count matter.
int32_t bitAt(int32_t n) { return 1 << (n & 31); }

}  // namespace

// Top of the actor's box in pixels. boxTop plus actorHeight stays 50 pixels below y whatever the
// actors' height: a height of 44 gives y + 6, a height of 50 gives y itself.
int32_t Enemy::boxTop(const Game& G) const { return (y >> 8) - G.actorHeight + 50; }

// The table's offset reaches left from x. These body methods index their tables by type, so they
// need a type of 0 or more; an empty slot has -1.
int32_t Enemy::bodyLeft(const Game& G) const { return pixelX() - G.enemyBodyX.at(type); }
int32_t Enemy::bodyTopEdge(const Game& G) const { return boxTop(G) + G.enemyBodyY.at(type); }
int32_t Enemy::bodyWidth(const Game& G) const { return G.enemyBodyWidth.at(type); }
int32_t Enemy::bodyHeight(const Game& G) const { return G.enemyBodyHeight.at(type); }

bool Enemy::bodyTouchesPlayer(const Game& G) const {
    return boxesOverlap(bodyLeft(G), bodyTopEdge(G), bodyWidth(G), bodyHeight(G), G.playerPixelX() - G.bodyLeft,
                        G.playerPixelY() + G.bodyTop - 12, G.bodyWidth, G.bodyHeight);
}

// The attack box is mirrored with the facing. With x 100, offset 10 and width 20 it spans 110 to
// 130 facing right and 70 to 90 facing left.
bool Enemy::attackTouchesPlayer(const Game& G) const {
    const int32_t w = G.enemyAttackWidth.at(type);
    const int32_t ax = facingRight ? pixelX() + G.enemyAttackX.at(type) : pixelX() - w - G.enemyAttackX.at(type);
    return boxesOverlap(ax, boxTop(G) + G.enemyAttackY.at(type), w, G.enemyAttackHeight.at(type),
                        G.playerPixelX() - G.bodyLeft, G.playerPixelY() + G.bodyTop - 12, G.bodyWidth, G.bodyHeight);
}

// Ten bits to a room: spawn index 4 in room 3 is number 34, bit 2 of word 1. With the bit clear,
// spawnEnemy refuses the enemy until the room is fresh again.
void Game::clearEnemyAlive(int32_t spawnIndex) {
    const int32_t e = spawnIndex + 10 * mapRoom();
    enemyAlive.at(e >> 5) &= ~bitAt(e);
}

// Fills slot s with variant v at column c, row r. The variant picks the type, the sprite set and
// the hit points, and later the bolts dropped. A refused enemy leaves the slot as it was.
void Game::spawnEnemy(int32_t c, int32_t r, int32_t v, int32_t s) {
    // Fix: an unspawned boss part (killed earlier) is not active; else every hit reads slot -1, the boss unharmable.
    auto refuse = [this, v] {
        if (v == 27) bossActive5 = false;
        if (v == 28) bossActive6 = false;
        if (v == 26) bossActive7 = false;
    };
    if (s < 0 || s >= enemySlotCount) {
        refuse();  // more than ten enemies is a map error
        return;
    }
    const int32_t room = mapRoom();
    const int32_t e = s + 10 * room;
    if (roomFresh.at(room) != 0) enemyAlive.at(e >> 5) |= bitAt(e);
    if ((enemyAlive.at(e >> 5) & bitAt(e)) == 0) {
        refuse();
        return;
    }
    Enemy& n = *enemies.at(s);

    struct Kind {
        int32_t type, spriteSet, startRow;
    };
    Kind kind{3, -1, -1};  // 14 and above: a turret, which keeps its sprite set and has no animation
    if (v <= 2) {
        kind = {enemytype::Brawler, 1024, 1};
    } else if (v <= 5) {
        kind = {enemytype::Exploder, 1025, 1};
    } else if (v <= 13) {
        kind = {enemytype::Shooter, 1029, 1};
    } else if (v == 27) {
        kind = {enemytype::BossPart5, 1032, 0};
        bossSlot5 = s;
    } else if (v == 28) {
        kind = {enemytype::BossPart6, 1033, 2};
        bossSlot6 = s;
    } else if (v == 26) {
        kind = {enemytype::BossPart7, 1031, 0};
        bossSlot7 = s;
    }
    n.type = kind.type;
    if (kind.spriteSet >= 0) {
        // Set first, because setEnemyAnim starts the animation from spriteSet.
        n.spriteSet = kind.spriteSet;
        n.setEnemyAnim(*this, kind.type, kind.startRow);
    }

    // 7168 is 28 pixels, the middle of a 57 pixel cell.
    n.x = c * columnWidth88 + 7168;
    n.column = c;
    n.row = r;
    n.vx = 0;
    n.vy = 0;
    n.y = r * rowHeight88;
    n.hitPoints = variantHitPoints.at(v);
    n.mount = 0;
    n.facingRight = currentLevel == 12 ? playerX >= n.x : true;
    n.spinHit = false;
    n.aimOut = false;
    n.shotsFired = 0;
    n.spawnIndex = s;
    n.knockback = 0;
    n.attackMode = 0;
    n.jumpDelay = n.type == enemytype::Brawler ? 0 : n.x;

    if (n.type == enemytype::Turret) {
        n.facingRight = false;
        auto wall = [this](int32_t col, int32_t row) {
            const int32_t code = cellCode(col, row);
            return mapcode::isWall(code);
        };
        // The later tests win: a wall above beats one on the left, which beats one on the right.
        // Without any wall the mount stays 0.
        if (wall(c + 1, r)) n.mount = 3;
        if (wall(c - 1, r)) n.mount = 2;
        if (wall(c, r - 1)) {
            n.mount = 1;
            // Hangs the turret 12 pixels below the top of its cell.
            n.y = r * rowHeight88 + 3072;
        }
    }
    n.variant = v;
    n.action = 0;
    n.animState = 1;
    n.frameHint = 1;
}

void Enemy::setEnemyAnim(Game& G, int32_t enemyType, int32_t n) {
    G.startAnimation(slot, spriteSet, enemyAnimTable.at(enemyType * 10 + n));
}

// Returns the pixel height of the nearest floor or crate top below the enemy's row. As a side
// effect it stores the cell codes that enemyStep tests for hazards; with refreshCell false the
// enemy's own cell code is kept, which the look-ahead in enemyMove relies on.
int32_t Enemy::enemyFloor(Game& G, bool refreshCell) {
    floorCode = G.cellCode(column, row + 1);
    if (refreshCell) ownCellCode = G.cellCode(column, row);
    // The bottom of the room, 18 rows of 38 pixels, for a column without floor.
    int32_t result = 684;
    if (row <= 16) {
        const int32_t mask = G.floorMask.at(column);
        for (int32_t r = row + 1; r <= 17; ++r) {
            if ((mask & bitAt(r)) != 0) {
                result = r * cellHeight;
                break;
            }
        }
    }
    const int32_t ex = pixelX();
    for (int32_t i = 0; i < 50; ++i) {
        if (G.crateKind.at(i) == -1) continue;
        const int32_t cx = G.crateX.at(i);
        const int32_t cy = G.crateY.at(i);
        // A crate in row 10 has its top at 392, and 392 / 38 is 10, the same as for a floor at
        // 380. Callers that divide by the cell height therefore treat both alike.
        if (cx <= ex + 8 && ex - 8 <= cx + G.crateWidth && cy < result && cy > row * cellHeight) result = cy;
    }
    return result;
}

bool Enemy::crateAhead(const Game& G) const {
    const int32_t ex = pixelX();
    const int32_t et = boxTop(G);
    for (int32_t i = 49; i >= 0; --i) {
        if (G.crateKind.at(i) == -1) continue;
        const int32_t cx = G.crateX.at(i);
        const int32_t cy = G.crateY.at(i);
        // The two distance tests are a cheap filter before the exact box test.
        if (std::abs(ex - cx) <= cellWidth && std::abs(et - cy) <= cellHeight &&
            boxesOverlap(cx, cy, G.crateWidth, G.crateHeight, ex - 8, et, 16, 37))
            return true;
    }
    return false;
}

// Puts the enemy into walking at its type's speed, in the direction it faces. The animation starts
// on the change of action alone, so repeated calls do not restart it. Clearing shotsFired lets
// enemyStep report the player as within reach again.
void Enemy::enemyWalk(Game& G) {
    if (action != enemyaction::Walking) {
        if (type == enemytype::Exploder || type == enemytype::Brawler || type == enemytype::Shooter ||
            type == enemytype::Critter)
            setEnemyAnim(G, type, 1);
        action = 1;
    }
    animState = 0;
    shotsFired = 0;
    vx = enemyWalkSpeed.at(type);
    if (!facingRight) vx = -vx;
}

// Applies gravity, contact with the player and one step sideways, and leaves flags for what is
// ahead and behind. The flags are cleared first, so for an enemy without sideways speed they all
// read false.
void Enemy::enemyMove(Game& G) {
    column = pixelX() / cellWidth;
    const int32_t f = enemyFloor(G, true) / cellHeight;
    blockedTurn = false;
    edgeAhead = false;
    wallAhead = false;
    wallBehind = false;

    // f is the row of the floor, so an enemy standing on it has row + 1 equal to f. Turrets hold
    // their place.
    if ((row + 1 < f && type != enemytype::Turret) || action == enemyaction::Jumping) {
        vy += 256;
        y += vy;
        row = (y >> 8) / cellHeight;
        // The speed limit lets a leap get away: while still rising at 1824 or more, the enemy does
        // not land on the floor it has just left.
        if (row + 1 == f && vy > -1824) {
            action = 1;
            vx = 0;
            if (type >= 0 && type <= 2) setEnemyAnim(G, type, 1);
            vy = 0;
            y = row * rowHeight88;
        }
    }
    // An enemy rising into a solid cell is sent down again at the same speed.
    if (row >= 1 && !G.passable(column, row) && vy <= 0) vy = -vy;

    const int32_t px = G.playerPixelX();
    int32_t ex = pixelX();
    if (type <= 4 && bodyTouchesPlayer(G)) {
        vx = 0;
        if (vy >= 0 && type != enemytype::Turret) {
            vy = -(vy >> 1);
            // Pushes the enemy about two pixels a step away from the player while it turns to face
            // the player, so it moves backwards.
            vx = px < ex ? 510 : -510;
            facingRight = px >= ex;
        } else {
            vy = -vy;
        }
    }
    if (vx == 0) return;

    const bool left = !facingRight;
    ex = pixelX();
    probeColumn = left ? (ex - 12) / cellWidth : (ex + 12) / cellWidth;
    probeRow = row;
    int32_t behind;
    if (left) {
        // Twelve pixels back may still be the enemy's own column; then the next one is taken, so
        // that the test looks at a neighbouring cell.
        behind = (ex + 12) / cellWidth;
        if (behind == column) behind += 1;
    } else {
        behind = (ex - 12) / cellWidth;
        if (behind == column) behind -= 1;
    }

    // Look one step ahead for an edge, from the cell the enemy is about to enter.
    const int32_t keptColumn = column;
    const int32_t keptX = x;
    if (ex % cellWidth < 14 && left) column -= 1;
    if (ex % cellWidth > 43 && !left) column += 1;
    // 7296 is 28.5 pixels, half a cell. x is shifted along with the column because enemyFloor
    // finds crates by x; both are put back below.
    x = left ? x - 7296 : x + 7296;
    edgeAhead = enemyFloor(G, false) / cellHeight > f;
    // Stops a knocked-back enemy at an edge instead of moving it over.
    if (knockback != 0 && (edgeAhead || wallAhead || wallBehind)) vx = 0;
    column = keptColumn;
    x = keptX;

    // Fix: an enemy moving against its facing also tests the cell it enters; the cell ahead alone let it into walls.
    const bool backwards = (vx < 0) != left;
    const int32_t entered = vx < 0 ? (ex - 12) / cellWidth : (ex + 12) / cellWidth;
    const bool intoWall = backwards && !G.passable(entered, probeRow);
    // Columns 0 and 27, the borders of the room, are closed to enemies whatever they contain.
    if (probeColumn >= 1 && probeColumn <= 26 && G.passable(probeColumn, probeRow)) {
        // An enemy already inside a solid cell is moved a quarter of a cell towards the nearer
        // side.
        if (!G.passable(column, probeRow)) x += ex % cellWidth < 28 ? -3648 : 3648;
        if (!intoWall) x += vx;
        if (crateAhead(G)) {
            blockedTurn = true;
            // Takes back the move just made and goes one more step the other way, so the enemy
            // ends clear of where it started.
            x -= 2 * vx;
        }
    } else {
        wallAhead = true;
    }
    wallBehind = !G.passable(behind, probeRow);
}

// One step of one enemy. The order matters: death, stun and distance each end the step before any
// movement, and enemyMove must run before the hazard, knock-back and type code, which use the cell
// codes and wall flags it leaves.
void Enemy::enemyStep(Game& G) {
    if (action == enemyaction::Dying || hitPoints < 1) {
        if (isBossPart()) bossDyingWork(G);
        type = -1;
        return;
    }
    if (action == enemyaction::Stunned && knockback == 0 && !isBossPart()) {
        knockSteps += 1;
        // The stun holds for ten steps without movement or gravity; the eleventh returns the enemy
        // to idle.
        if (knockSteps < 11) return;
        animState = 2;
        vx = 0;
        action = 0;
        return;
    }
    const int32_t px = G.playerPixelX();
    const int32_t py = G.playerPixelY();
    const int32_t dx = px - pixelX();
    const int32_t dy = py - (y >> 8) - 12;
    const int32_t et = boxTop(G);
    // An enemy this far from the player is frozen: it neither moves, falls nor takes hazard damage
    // until the player comes closer.
    if (std::abs(dx) > 399 || std::abs(py - et) > 342) {
        vy = 0;
        vx = 0;
        return;
    }

    // Having fired blocks reach until shotsFired is back at 0, as enemyWalk sets it. Turrets are
    // exempt.
    const bool mayReach = shotsFired == 0 || type == enemytype::Turret;
    reachRight = dx >= 53 && dx <= 170 && std::abs(dy) < 76 && G.passable(column - 1, row - 1) &&
                 G.passable(column - 2, row - 1) && mayReach;
    reachLeft = !reachRight && dx >= -170 && dx <= -53 && std::abs(dy) < 76 && G.passable(column + 1, row - 1) &&
                G.passable(column + 2, row - 1) && mayReach;
    if (type == enemytype::Turret && (std::abs(dx) > 199 || std::abs(py - et) > 190)) return;

    enemyMove(G);

    // Costs one hit point on every step spent in the hazard, with a small upward kick.
    if (mapcode::isHazard(floorCode) || mapcode::isHazard(ownCellCode)) {
        hitPoints -= 1;
        vy = -304;
        if (hitPoints < 1) {
            // Fix: a boss part dying in a hazard is done with as in any death; left active, the boss was unbeatable.
            if (isBossPart()) bossDyingWork(G);
            action = 0;
            // 17664 is 69 pixels, which puts the explosion 19 pixels below boxTop.
            G.spawnEnemyShot(x, ((y >> 8) - G.actorHeight) * 256 + 17664, shot::BombBlast, facingRight, false, 0,
                             variant);
            // Keeps enemyAnimStep from adding a spark to the explosion.
            animState = 2;
            type = -1;
            return;
        }
    }

    if (knockback != 0 && type != enemytype::Exploder && type != enemytype::Turret) {
        // The push fades by one pixel a step: a knockback of 3 sets vx to 768, then 512, then 256.
        // The next step's enemyMove is what applies the speed, and at 0 the stun count above takes
        // over.
        vx = knockback * 256;
        vy = 0;
        action = 4;
        if (type != enemytype::Critter) setEnemyAnim(G, type, 4);
        const int32_t old = knockback;
        knockback += old > 0 ? -1 : 1;
        // Faces the way it is pushed, so that enemyMove probes for walls on that side.
        facingRight = old > 0;
        if (wallAhead) vx = 0;
        return;
    }

    spinHit = false;
    switch (type) {
        case enemytype::Exploder:
            exploderStep(G);
            break;
        case enemytype::Brawler:
            brawlerStep(G);
            break;
        case enemytype::Shooter:
            shooterStep(G);
            break;
        case enemytype::Turret:
            turretStep(G);
            break;
        case enemytype::Critter:
            critterStep(G);
            break;
        default:
            bossStep(G);
            break;
    }
}

void Enemy::enemyAnimStep(Game& G) {
    if (animState == 2) return;
    if (type == -1) {
        G.spawnEnemyShot(x, ((y >> 8) - G.actorHeight) * 256 + 17664, shot::Spark, facingRight, false, 0, variant);
        return;
    }
    if (type != enemytype::Turret) animRunning = G.advanceAnimation(slot, G.frameMillis);
}

// Experience for weapon w; true when it levelled the weapon up.
bool Game::weaponExperience(int32_t w) {
    // Level 2 is the highest; from there kills are no longer counted for the weapon.
    if (weaponLevel.at(w) >= 2) return false;
    weaponKills.at(w) = static_cast<int16_t>(weaponKills.at(w) + 1);
    // The twentieth kill raises the level and starts the count again at 0.
    if (weaponKills.at(w) != 20) return false;
    weaponLevel.at(w) = static_cast<int8_t>(weaponLevel.at(w) + 1);
    weaponKills.at(w) = 0;
    messageChained = false;
    openMessage(78);
    return true;
}

void Game::countKill() {
    levelKills += 1;
    // Grows by one per kill in bonus mode and stops at 10.
    if (bonusMode && boltMultiplier < 10) boltMultiplier += 1;
}

void Game::dropBolts(const Enemy& e) {
    // The number comes from the variant, so this has to run before a morph changes it.
    for (int32_t k = variantBolts.at(e.variant); k > 0; --k) spawnPickup(e.pixelX(), e.boxTop(*this), 0);
}

// Tests the player's shots against one enemy and stops at the first hit, so an enemy takes at most
// one hit per call. The slot must hold an enemy, since the body box is looked up by type.
void Game::shotsHitEnemy(int32_t slot) {
    Enemy& e = *enemies.at(slot);
    const int32_t bx = e.bodyLeft(*this);
    const int32_t by = e.bodyTopEdge(*this);
    const int32_t bw = e.bodyWidth(*this);
    const int32_t bh = e.bodyHeight(*this);
    // Enemies outside the screen cannot be hit. The camera values are added, so they are offsets
    // from room to screen.
    if (bx + bw + cameraX < 0 || bx + cameraX > screenWidth || by + bh + cameraY < 0 || by + cameraY > 320) return;

    for (int32_t i = 9; i >= 0; --i) {
        Projectile& p = *playerShots.at(i);
        const int32_t t = p.type;
        // These types go on hitting after they are spent; the others count until then.
        const bool lasting = t == 2 || (t >= 9 && t <= 11) || (t >= 15 && t <= 17) || (t >= 21 && t <= 29);
        if (p.spent ? !lasting : (t < 0 || t == shot::Spark)) continue;
        if (!boxesOverlap((p.x >> 8) - p.halfWidth, (p.y >> 8) - p.halfHeight, 2 * p.halfWidth, 2 * p.halfHeight, bx,
                          by, bw, bh))
            continue;

        const int32_t w = shotPaintClass(t);
        if (w == 6 && (e.type == enemytype::Turret || e.type == enemytype::Critter)) return;  // the ray passes through
        const int32_t ex = e.pixelX();
        if (e.isBossPart()) {
            bossDamage(e, t);
        } else if (t >= 9 && t <= 11) {
            // The short blast weakens with the player's distance.
            const int32_t d = std::abs(playerPixelX() - ex);
            int32_t damage = shotDamage.at(t);
            // Up to 56 pixels the damage is full, up to 113 half, beyond that a quarter, though
            // type 11 stays at half. A damage of 40 at distance 120 becomes 10, or 20 for type 11.
            if (d > 56) damage >>= (d >= 114 && t != 11) ? 2 : 1;
            e.hitPoints -= damage;
        } else {
            e.hitPoints -= shotDamage.at(t);
            if (e.type != enemytype::Turret) e.setEnemyAnim(*this, e.type, 4);
        }
        p.explodeShot(*this, false);
        if (!(e.isBossPart() && currentLevel <= 9)) {
            int32_t et = e.boxTop(*this);
            if (e.type == enemytype::Turret && e.mount == 1) et -= bh / 2;
            spawnPlayerShot(ex * 256, et * 256 + 5632, shot::Spark, true);
        }
        levelHits += 1;

        if (e.hitPoints < 1) {
            // A second hit before enemyStep empties the slot must not count the kill or drop bolts
            // again.
            if (e.action == enemyaction::Dying) return;
            clearEnemyAlive(e.spawnIndex);
            // Fix: a boss part is never morphed; as a critter it would keep its flag and the last message never open.
            if (w == 6 && e.type != enemytype::Critter && !e.isBossPart()) {
                levelMorphs += 1;
                // Paid now, while the variant is still the old one; killing the critter later
                // brings no bolts.
                dropBolts(e);
                e.type = enemytype::Critter;
                e.spriteSet = 1030;
                e.variant = 24;
                e.hitPoints = variantHitPoints.at(24);
                e.action = 1;
                startAnimation(slot, 1030, 1);
                if (weaponExperience(6)) countKill();
                return;
            }
            countKill();
            if (e.type == enemytype::BossPart5) bossActive5 = false;
            if (e.type == enemytype::BossPart6) bossActive6 = false;
            if (e.type == enemytype::BossPart7) bossActive7 = false;
            // The slot is not emptied here: the next enemyStep sees the action, runs bossDyingWork
            // for a boss part and sets the type to -1.
            e.action = 5;
            e.animState = 1;
            // A critter counts as a kill but gives neither bolts nor weapon experience.
            if (e.type == enemytype::Critter) return;
            dropBolts(e);
            weaponExperience(w);
            return;
        }
        // A surviving enemy is stunned and its count restarted, so repeated hits prolong the stun.
        // One in mid-jump keeps its action, as enemyMove needs it to go on falling.
        if (e.action != enemyaction::Jumping && e.type != enemytype::Critter) {
            e.action = 4;
            e.knockSteps = 0;
        }
        return;
    }
}

}  // namespace tn
