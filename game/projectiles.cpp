// Projectiles in flight: each type's motion and lifetime, homing, and what
// they hit: walls, crates and the player.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/map_codes.h"

namespace tn {

// Type -1 alone makes the slot free; the rest is zeroed so that the next shot starts with age 0,
// no target and no old trail. effectSlot is left alone, so discard has to deal with it first.
void Projectile::release() {
    type = -1;
    x = y = 0;
    trailX1 = trailY1 = trailX2 = trailY2 = 0;
    vx = vy = 0;
    age = 0;
    halfWidth = halfHeight = 0;
    spent = false;
    source = 0;
    target = -1;
}

void Projectile::discard(Game& G) {
    // The owner entry is cleared while effectSlot still names it. Values of 0 and -1 hold no entry
    // to give back.
    if (effectSlot > 0) G.effectOwners.at(effectSlot) = -1;
    effectSlot = -1;
    release();
}

void Projectile::shotStep(Game& G, bool isEnemy) {
    if (spent) {
        // Fix: a spent effect gives its effect slot back here; nothing else would, and the slots would run out.
        discard(G);
        return;
    }
    if (type < 0) return;
    // Fix: an explosion without an effect slot is never drawn, so nothing would free it; it lasts this one step.
    if (type >= 21 && type <= 29 && effectSlot <= 0) {
        release();
        return;
    }

    // World position plus camera gives the screen position, so -cameraX is the left edge of the
    // view. Shots get one cell of margin at the left, right and top.
    auto outside = [&G, this] {
        const int32_t px = x >> 8;
        const int32_t py = y >> 8;
        return px < -G.cameraX - cellWidth || px > G.screenWidth - G.cameraX + cellWidth ||
               py < -G.cameraY - cellHeight || py > 358 - G.cameraY;
    };
    if (type <= 2) {
        x += vx;
        y += vy;
        if (outside()) {
            release();
            return;
        }
    } else if (type <= 5) {
        // A bomb: its vy points up.
        x += vx;
        const int32_t px = x >> 8;
        const int32_t py = y >> 8;
        // The sign tests must come before floorAt: its division rounds towards zero, so an x of -5
        // would count as column 0.
        const bool inRoom = x >= 0 && y >= 0 && py < 647 && px < 1540;
        if (!inRoom || py + G.shotHalfHeight.at(type) >= G.floorAt(px, py)) explodeShot(G, isEnemy);
        y -= vy;
        // Gravity takes one pixel per step off the rise. From vy 512 the bomb rises 2 pixels, then
        // 1, then 0, then falls 1, 2 and so on.
        vy -= 256;
    } else if (type <= 8) {
        x += vx;
        y += vy;
        if (outside()) explodeShot(G, isEnemy);
    } else if (type <= 11 || (type >= 15 && type <= 17)) {
        const int32_t old = age;
        age += 1;
        // These types only live out their time. From age 0, types 9 to 11 go on the third call
        // (old is 2) and types 15 to 17 on the fourth.
        if (old == (type <= 11 ? 2 : 3)) {
            release();
            return;
        }
    } else if (type <= 14) {
        homingStep(G);
        if (outside()) {
            release();
            return;
        }
    } else if (type <= 20) {
        // homingStep picks its targets from the enemies, so an enemy's own shot of these types is
        // not steered, moved or tested against walls here.
        if (isEnemy) return;
        homingStep(G);
        if (outside() && !spent) explodeShot(G, false);
    } else {
        return;  // effects do not move
    }

    if ((type >= 9 && type <= 11) || (type >= 15 && type <= 17)) return;
    const int32_t c = (x >> 8) / cellWidth;
    // For y of 0 or more this equals the pixel row. Above the room it turns negative, passable
    // then says no, and the shot explodes.
    const int32_t r = (y / cellHeight) >> 8;
    if (G.passable(c, r)) return;
    explodeShot(G, isEnemy);
    if (type >= 12 && type <= 14 && G.cellCode(c, r) == mapcode::signedCode(mapcode::WeakWall) && c >= 1 && c <= 27 &&
        r >= 1 && r <= 17) {
        // A weak wall breaks for this visit; the map keeps it.
        G.cellMap.at(c).at(r) = mapcode::Empty;
        // The three records change together: cellMap for passable, floorMask for floorAt and the
        // tile for the picture. Leaving one out would give, say, an invisible floor. buildRoom
        // restores the wall from the map.
        G.floorMask.at(c) &= ~shl(1, r);
        G.tileLayer.setCell(c, r, 1);
    }
}

void Projectile::homingStep(const Game& G) {
    const int32_t px = x >> 8;
    const int32_t py = y >> 8;
    if (target == -1) {
        // The highest matching slot wins, not the nearest enemy. The target is then kept until it
        // dies or its slot empties.
        for (int32_t s = G.enemySlotCount - 1; s >= 0; --s) {
            const Enemy& e = *G.enemies.at(s);
            if (e.type == enemytype::None || e.action == enemyaction::Dying) continue;
            const int32_t a = e.pixelX() - px;
            const int32_t b = e.boxTop(G) - py;
            const bool ahead = vx <= 0 ? e.pixelX() < px : e.pixelX() > px;
            // 15876 is 126 squared, so the reach is 126 pixels. An enemy 100 across and 70 down
            // gives 14900 and is taken. A shot with vx 0 looks to the left.
            if (a * a + b * b <= 15876 && ahead) {
                target = s;
                break;
            }
        }
    }
    if (target != -1) {
        const Enemy& e = *G.enemies.at(target);
        if (e.type == enemytype::None || e.action == enemyaction::Dying) {
            // The shot flies on with its old speed this step and looks for a new target on the
            // next.
            target = -1;
        } else {
            const int32_t a = e.pixelX() - px;
            // Vertical aim is at the middle of the enemy's body, while the search above measured
            // to the top of its box.
            const int32_t c = e.boxTop(G) + G.enemyBodyY.at(e.type) + G.enemyBodyHeight.at(e.type) / 2 - py;
            const int32_t s = G.shotSpeed.at(type) * 256;
            if (type <= 14) {
                if (age > 9) {
                    // Turn at a right angle towards the target every ten steps.
                    trailX2 = trailX1;
                    // The older corner is saved before the newer one is overwritten, so the trail
                    // keeps the last two turning points.
                    trailY2 = trailY1;
                    trailX1 = x;
                    trailY1 = y;
                    // The longer distance decides the axis, and a tie goes vertical. With a = -40
                    // and c = 25 the shot turns left at full speed and vy becomes 0.
                    if (std::abs(c) < std::abs(a)) {
                        vx = a < 1 ? -s : s;
                        vy = 0;
                    } else {
                        vy = c < 1 ? -s : s;
                        vx = 0;
                    }
                    age = 0;
                }
            } else {
                vy = c < 1 ? -s : s;
                // Closer than one step, the shot stops climbing or sinking, or it would swing
                // around the target's height. At speed 6, s is 1536; a distance of 5 gives 1280,
                // so vy is 0.
                if (std::abs(c) * 256 < s) vy = 0;
            }
        }
    }
    age += 1;
    x += vx;
    y += vy;
}

bool Game::crateOnScreen(int32_t i) const {
    const int32_t sx = crateX.at(i) + cameraX;
    const int32_t sy = crateY.at(i) + cameraY;
    return sx >= -crateWidth && sx <= screenWidth && sy >= -crateHeight && sy <= 320;
}

void Game::crateBroken(int32_t i, int32_t sparkY) {
    playSound(0);
    breakCrate(i);
    crateDrops(i);
    levelHits += 1;
    // The spark wants 8.8 coordinates, while crate positions and sparkY are whole pixels.
    spawnPlayerShot((crateX.at(i) + crateWidth / 2) * 256, sparkY * 256, shot::Spark, true);
    // The slot is freed last, so the calls above still find the crate's kind.
    crateKind.at(i) = -1;
}

void Game::shotsHitCrates(int32_t i) {
    Projectile& p = *playerShots.at(i);
    if ((p.type >= 15 && p.type <= 17) || p.type == shot::Spark) return;
    const int32_t bx = (p.x >> 8) - p.halfWidth;
    const int32_t by = (p.y >> 8) - p.halfHeight + 12;
    // A hit does not end the loop, so one shot can break several crates.
    for (int32_t c = 49; c >= 0; --c) {
        if (crateKind.at(c) == -1 || !crateOnScreen(c)) continue;
        const int32_t top = crateY.at(c) + crateDrop.at(c);
        if (!boxesOverlap(crateX.at(c), top, crateWidth, crateHeight, bx, by, 2 * p.halfWidth, 2 * p.halfHeight))
            continue;
        crateBroken(c, top + crateHeight / 2 - crateHeight / 4);
        p.explodeShot(*this, false);
    }
}

// Enemy shots burst on a crate but leave it whole; only the player's shots go through crateBroken.
void Game::enemyShotHitsCrates(int32_t i) {
    Projectile& p = *enemyShots.at(i);
    if ((p.type >= 15 && p.type <= 17) || p.type == shot::Spark) return;
    for (int32_t c = 49; c >= 0; --c) {
        if (crateKind.at(c) == -1 || !crateOnScreen(c)) continue;
        if (boxesOverlap(crateX.at(c), crateY.at(c) + crateDrop.at(c), crateWidth, crateHeight,
                         (p.x >> 8) - p.halfWidth, (p.y >> 8) - p.halfHeight, 2 * p.halfWidth, 2 * p.halfHeight))
            p.explodeShot(*this, true);
    }
}

void Game::enemyShotsHitPlayer() {
    const int32_t bx = playerPixelX() - bodyLeft;
    const int32_t by = playerPixelY() + bodyTop - 12;
    for (int32_t i = 9; i >= 0; --i) {
        if (playerAction == action::Dying) return;
        Projectile& p = *enemyShots.at(i);
        const int32_t t = p.type;
        // Skipping spent shots keeps one shot from hurting twice before shotStep clears it.
        if (t < 0 || t == shot::Spark || p.spent) continue;
        if (!boxesOverlap((p.x >> 8) - p.halfWidth, (p.y >> 8) - p.halfHeight, 2 * p.halfWidth, 2 * p.halfHeight, bx,
                          by, bodyWidth, bodyHeight))
            continue;
        // Bombs and rockets hurt only through their explosions.
        if (t != 3 && t != 6 && t != 18) {
            health -= p.source == 2 ? 2 : variantDamage.at(p.source);
            boltMultiplier = 1;
            damageTaken = true;
            hudDirty = true;
            playerAction = 9;
            startAnimation(playerSpriteSlot, playerAnimationSet, 9);
            hurtSteps = 0;
            if (jumpPhase == 2) jumpPhase = 1;
            // The masks drop the fraction to whole pixels, and 3072 puts the spark 12 pixels
            // lower.
            spawnPlayerShot(playerX & ~0xFF, (playerY & ~0xFF) + 3072, shot::Spark, true);
        }
        p.explodeShot(*this, true);
    }
}

}  // namespace tn
