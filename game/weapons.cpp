// Weapons: firing the guns, placing projectiles and their effects, the
// wrench, and shots against crates and the player.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// The free slot with the highest index, or null.
Projectile* freeSlot(const Arr<Projectile*>& shots) {
    for (int32_t i = shots.length - 1; i >= 0; --i) {
        if (shots.at(i)->type == -1) return shots.at(i);
    }
    return nullptr;
}

// explodeShot turns types 3 to 8 into 21 to 26 and types 18 to 20 into 27 to 29, so its blasts
// fall in this range.
bool isEffect(int32_t t) { return t >= 21 && t <= 30; }

}  // namespace

// False means only that the current weapon has no ammunition. A full shot pool still returns true,
// and costs nothing, because the round is taken inside spawnPlayerShot after a free slot has been
// found.
bool Game::fireWeapon() {
    const int32_t w = currentWeapon;
    if (ammo.at(w) < 1) return false;
    const int32_t l = weaponLevel.at(w);
    if (playerAction == action::Standing) {
        playerAction = 7;
        startAnimation(playerSpriteSlot, playerAnimationSet, 7);
    }
    // Positions are in 1/256 pixel. Clearing the low eight bits puts the shot on a whole pixel
    // row, and the offsets below are whole pixels too: 6144 is 24 and 7168 is 28.
    const int32_t y = playerY & ~0xFF;
    const int32_t ahead = facingRight ? playerX + 7168 : playerX - 7168;
    // The straight guns start a little further back when facing left.
    const int32_t gunX = facingRight ? playerX + 7168 : playerX + 7168 - 14308;
    switch (w) {
        case 1:
            // The shot type is a base per weapon plus the level, so levels 0 to 2 give weapon 1
            // the types 0 to 2, weapon 2 the types 3 to 5, and so on in threes up to 18 to 20.
            spawnPlayerShot(gunX, y + 6144, l, false);
            break;
        case 2:
            spawnPlayerShot(gunX, y + 6144, 3 + l, false);
            break;
        case 3:
            spawnPlayerShot(gunX, y + 7424, 6 + l, false);
            break;
        case 4:
            spawnPlayerShot(ahead, y + 6912, 9 + l, false);
            // The first shot may have used the last round, so the count is read again. With 1
            // round left only one shot leaves, and the count does not drop below zero.
            if (l == 2 && ammo.at(4) > 0) spawnPlayerShot(ahead, y + 6912, 11, false);
            break;
        case 5:
            // Each shot takes a round, so the parity of the count alternates the muzzle height by
            // 6 pixels: 10 rounds gives 7424, then 9 gives 8960.
            spawnPlayerShot(ahead, y + 7424 + ((ammo.at(5) & 1) != 0 ? 1536 : 0), 12 + l, false);
            break;
        case 6:
            spawnPlayerShot(ahead, y + 6912, 15 + l, false);
            break;
        case 7:
            spawnPlayerShot(gunX, y + 6144, 18 + l, false);
            break;
        default:
            // Faithful: the wrench has no projectile; nothing is placed and no ammunition is used.
            break;
    }
    if (frontScreen != 5) playSound(6);
    return true;
}

// Effect slot 0 is never handed out here. An owner entry of -1 means free, and a taken entry holds
// its own index. When none is free, p.effectSlot keeps its value.
bool Game::takeEffectSlot(Projectile& p) {
    for (int32_t i = 1; i < effectSlotCount; ++i) {
        if (effectOwners.at(i) == -1) {
            p.effectSlot = i;
            effectOwners.at(i) = i;
            return true;
        }
    }
    return false;
}

void Game::spawnPlayerShot(int32_t x, int32_t y, int32_t t, bool burst) {
    Projectile* slot = freeSlot(playerShots);
    if (slot == nullptr) return;
    Projectile& p = *slot;
    // Types 15 to 17 and the effects from 21 up take no round here, so a blast or spark does not
    // charge the weapon that happens to be selected.
    if (t < 15 || (t >= 18 && t <= 20)) {
        ammo.at(currentWeapon) = static_cast<int16_t>(ammo.at(currentWeapon) - 1);
        hudDirty = true;
    }
    if (isEffect(t) && p.effectSlot < 0) {
        // One random number serves three uses. For 427 the low three bits move x by 3 pixels, the
        // next three move y by 5, and bits 7 and 8 pass 3 to the animation.
        const int32_t r = gameRandom();
        const bool placed = takeEffectSlot(p);
        // Animation slots for effects come after those of the enemies, hence the added
        // enemySlotCount.
        if (placed) startAnimation(enemySlotCount + p.effectSlot, 1027, (r >> 7) & 3);
        // Fix: a spark without an effect slot is dropped at once; never drawn, nothing would free its shot slot.
        if (!placed && t == shot::Spark) return;
        x += (r & 7) * 256;
        y += ((r >> 3) & 7) * 256;
        if (burst) {
            for (int32_t k = 0; k < 3; ++k) spawnPlayerShot(x, y, shot::Spark, false);
        }
    }
    if ((t >= 9 && t <= 11) || (t >= 15 && t <= 17)) {
        // The blast and the ray: a long box that starts 84 pixels ahead.
        p.halfWidth = 84;
        p.halfHeight = 11;
        // 21504 is 84 * 256, the same distance as halfWidth, so a box centred on the new x has its
        // near edge at the old one.
        x += facingRight ? 21504 : -21504;
    } else {
        p.halfWidth = shotHalfWidth.at(t);
        p.halfHeight = shotHalfHeight.at(t);
    }
    p.x = x;
    p.y = y;
    // Slots are reused, so both trail ends are reset to the start, or the trail would reach back
    // to an earlier shot.
    p.trailX1 = p.trailX2 = x;
    p.trailY1 = p.trailY2 = y;
    p.type = t;
    p.vx = shotSpeed.at(t) * 256;
    if (!facingRight) p.vx = -p.vx;
    p.vy = t >= 3 && t <= 5 ? 768 : 0;
    p.age = 0;
}

void Game::spawnEnemyShot(int32_t x, int32_t y, int32_t t, bool facing, bool aimOut, int32_t mount, int32_t source) {
    Projectile* slot = freeSlot(enemyShots);
    if (slot == nullptr) return;
    Projectile& p = *slot;
    // Mounts 0 and 1 push the start 12 pixels towards the facing side. For these mounts aimOut
    // means vertical flight, while for the others it means horizontal flight.
    if (mount == 0 || mount == 1) x += facing ? 3072 : -3072;
    const int32_t s = shotSpeed.at(t) * 256;
    if (isEffect(t) && p.effectSlot < 0) {
        const int32_t r = gameRandom();
        const bool placed = takeEffectSlot(p);
        if (placed) startAnimation(enemySlotCount + p.effectSlot, 1027, (r >> 7) & 3);
        // Fix: a spark without an effect slot is dropped, as the player's are.
        if (!placed && t == shot::Spark) return;
        // The sparks go into the player's pool even for an enemy blast. They share one offset, and
        // passing false for burst stops them from spawning more.
        for (int32_t k = 0; k < 3; ++k)
            spawnPlayerShot(x + (r & 7) * 256, y + ((r >> 3) & 7) * 256, shot::Spark, false);
    }
    p.x = x;
    p.y = y;
    p.type = t;
    p.age = 0;
    p.source = source;
    p.halfWidth = shotHalfWidth.at(t);
    p.halfHeight = shotHalfHeight.at(t);
    if (mount == 0 || mount == 1) {
        if (aimOut) {
            // Straight out of the mount; bombs' speeds point up.
            const bool bomb = source == 17 || source == 20 || source == 23 || source == 27;
            p.vx = 0;
            // Mount 0 gives s to the bomb sources and -s to the rest; mount 1 gives the reverse.
            p.vy = (mount == 0) == bomb ? s : -s;
        } else {
            p.vx = facing ? s : -s;
            if (source == 27) p.vx *= 2;
            p.vy = 0;
        }
    } else if (aimOut) {
        p.vx = mount == 2 ? s : -s;
        p.vy = 0;
    } else {
        p.vx = 0;
        p.vy = facing ? -s : s;
    }
}

// The spent flag lets a shot explode only once, however often it is reported as hitting. Types
// without a blast are just marked, and since blast types map to no further blast, there is no
// chain.
void Projectile::explodeShot(Game& G, bool isEnemy) {
    if (spent) return;
    spent = true;
    int32_t blast = -1;
    if (type >= 3 && type <= 8) blast = type + 18;
    if (type >= 18 && type <= 20) blast = type + 9;
    if (blast < 0) return;
    if (isEnemy) {
        G.spawnEnemyShot(x, y, blast, true, false, 0, source);
    } else {
        G.spawnPlayerShot(x, y, blast, true);
    }
}

void Game::wrenchHit() {
    if (playerAction > action::Falling && playerAction != action::Slam) return;
    const bool slam = playerAction == action::Slam;
    const int32_t px = playerPixelX();
    const int32_t py = playerPixelY();
    const int32_t k = attackFrame;
    const int32_t sw = swingWidth.at(k);
    const int32_t sh = swingHeight.at(k);
    // Facing left mirrors the box about px. With px 100, offset 10 and width 30 it spans 110 to
    // 140 facing right and 60 to 90 facing left.
    const int32_t sx = facingRight ? px + swingX.at(k) : px - sw - swingX.at(k);
    const int32_t sy = py + swingY.at(k);

    for (int32_t c = 49; c >= 0; --c) {
        if (crateKind.at(c) == -1) continue;
        if (std::abs(crateX.at(c) - px) > 85 || std::abs(crateY.at(c) - py) > 76) continue;
        const int32_t top = crateY.at(c) + crateDrop.at(c);
        if (boxesOverlap(crateX.at(c), top, crateWidth, crateHeight, sx, sy, sw, sh)) crateBroken(c, top);
    }
    if (!slam) {
        playerAction = 8;
        startAnimation(playerSpriteSlot, playerAnimationSet, 8);
    }

    for (int32_t s = 2; s >= 0; --s) {
        const int32_t c = switchColumn.at(s);
        if (c == -1) continue;
        const int32_t r = switchRow.at(s);
        const int32_t left = cellWidth * c + (cellWidth - pickupWidth) / 2;
        if (std::abs(left - px) > 85 || std::abs(cellHeight * r - py) > cellHeight) continue;
        if (!boxesOverlap(left, cellHeight * r, pickupWidth, pickupHeight, sx, sy, sw, sh)) continue;
        const int32_t door = cellCode(c, r) - mapcode::SwitchFirst;
        doorBits &= ~(1 << (door & 31));
        if (door == 0 && currentLevel >= 1 && currentLevel <= 15) {
            const int32_t group = (currentLevel - 1) / 5;
            // Each mask covers five levels with six bits per level, one per room. Level 7, room 2
            // gives group 1 and bit 2 + 6 * 1 = 8.
            const int32_t bit = currentRoom + 6 * (currentLevel - 1 - 5 * group);
            switchMasks.at(group) &= ~(1 << (bit & 31));
        }
    }

    for (int32_t s = enemySlotCount - 1; s >= 0; --s) {
        Enemy& e = *enemies.at(s);
        if (e.type == enemytype::None || e.action == enemyaction::Dying) continue;
        const int32_t bx = e.bodyLeft(*this);
        const int32_t by = e.bodyTopEdge(*this);
        if (std::abs(bx - px) > 85 || std::abs(by - py) > cellHeight) continue;
        if (!boxesOverlap(bx, by, e.bodyWidth(*this), e.bodyHeight(*this), sx, sy, sw, sh)) continue;
        if (slam) {
            // A slam can overlap the same enemy on several calls; the flag limits it to one hit.
            if (e.spinHit) continue;
            e.spinHit = true;
        }
        if (e.isBossPart()) return;  // the wrench never harms the boss
        e.hitPoints -= wrenchDamage.at(weaponLevel.at(slam ? 1 : 0));
        const int32_t ex = e.pixelX();
        // The push is away from the player. A jumping enemy still loses hit points but is neither
        // pushed nor, if it survives, switched to action 4.
        if (e.action != enemyaction::Jumping) e.knockback = px < ex ? 10 : -10;
        if (e.hitPoints <= 0) {
            clearEnemyAlive(e.spawnIndex);
            e.action = 5;
            e.animState = 1;
            if (e.type != enemytype::Critter) {
                countKill();
                if (currentLevel != 0) dropBolts(e);
            }
        } else if (e.action != enemyaction::Jumping) {
            e.action = 4;
            e.knockSteps = 0;
        }
    }
    if (jumpPhase == -1) moveIntent = 0;
}

}  // namespace tn
