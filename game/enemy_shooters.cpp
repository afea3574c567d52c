// The shooting enemies: the shooter that keeps its distance and the turret
// on its floor, ceiling or wall mount, the burst they both fire, and the
// harmless critter that weapon 6 makes of them.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// Projectile type fired by a variant, or -1 for the variants that go
// through the motions of firing without releasing anything.
int32_t shotKind(int32_t variant) {
    // The remainder of the variant divided by 3 picks the kind: 0 gives 0, 1 gives 6, and 2 gives
    // 3, but the last only from 17 up. So variant 16 fires kind 6, while 8, 11 and 14 fall through
    // to -1.
    switch (variant) {
        case 6:
        case 9:
        case 12:
        case 15:
        case 18:
        case 21:
            return 0;
        case 7:
        case 10:
        case 13:
        case 16:
        case 19:
        case 22:
            return 6;
        case 17:
        case 20:
        case 23:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

// Called once per step by shooterStep and turretStep until the burst is used up. The cooldown is
// counted down first and a shot goes out when it drops below zero, so 0 fires at once and a
// cooldown of 5 gives five waiting calls and a shot on the sixth.
void Enemy::enemyFire(Game& G) {
    cooldown -= 1;
    if (cooldown >= 0) {
        animState = 2;
        // After this the next turretStep passes its test of more than 100 ms only if one frame
        // lasts that long; variants 15, 18 and 21 skip that test.
        if (type == enemytype::Turret) timer = 0;
        return;
    }
    if (type == enemytype::Shooter) {
        if (action != enemyaction::Jumping && action != enemyaction::Attacking) {
            setEnemyAnim(G, 2, 3);
            action = 3;
        }
        animState = 1;
    } else {
        action = 3;
    }

    // The offset is in 8.8 units and d is in whole pixels. A turret on mount 0 that faces right
    // without aiming out fires from 3072 / 256 = 12 pixels right of its centre and 2 below
    // mid-height.
    int32_t offset = 0;
    int32_t d = aimOut ? 0 : -2;
    if (type == enemytype::Turret) {
        const bool f = facingRight;
        switch (mount) {
            case 0:
                offset = aimOut ? (f ? -2560 : 2560) : (f ? 3072 : -3072);
                d = aimOut ? -28 : 2;
                break;
            case 1:
                offset = aimOut ? (f ? -2560 : 1536) : (f ? 3072 : -3072);
                d = aimOut ? 28 : -12;
                break;
            case 2:
                offset = aimOut ? 5120 : -1792;
                // On mounts 2 and 3 facingRight means up the wall, so it moves the muzzle
                // vertically: 24 pixels up or down when not aiming out.
                d = aimOut ? (f ? -12 : 0) : (f ? -24 : 24);
                break;
            default:
                offset = aimOut ? -5120 : 0;
                d = aimOut ? (f ? -12 : 0) : (f ? -24 : 24);
                break;
        }
    }
    const int32_t kind = shotKind(variant);
    if (kind >= 0)
        G.spawnEnemyShot(x + offset, (boxTop(G) + G.actorHeight / 2 + d) * 256, kind, facingRight, aimOut, mount,
                         variant);
    // Counted even when the kind is -1, or the burst of such a variant would not end.
    shotsFired += 1;
    cooldown = G.typeCooldown.at(type);
}

void Enemy::shooterStep(Game& G) {
    const int32_t dx = G.playerPixelX() - pixelX();
    const int32_t dy = G.playerPixelY() - (y >> 8) - 12;
    const int32_t walk = enemyWalkSpeed.at(2);

    // A standing shooter turns round after 1.1 seconds. Setting animState to 2 is what lets the
    // later tests leave the idle state, to walk on or to drop attackMode back to 0.
    if (action == enemyaction::Idle) {
        timer += G.frameMillis;
        if (timer > 1099) {
            animState = 2;
            hopInPlace = false;
            turnAround();
            timer = 0;
        }
    }
    if ((blockedTurn || wallAhead || edgeAhead) && (action == enemyaction::Walking || action == enemyaction::Stunned) &&
        animState != 2) {
        setEnemyAnim(G, 2, 0);
        action = 0;
        vx = 0;
        animState = 1;
    }
    // Steps since the last backward leap. The test for more than 15 allows the next leap on the
    // sixteenth step at the earliest.
    stepCount += 1;

    // Backing off from a player who comes too close.
    const bool clear = !wallBehind && !edgeAhead && !wallAhead && stepCount > 15 && action != enemyaction::Attacking &&
                       std::abs(dy) < cellHeight;
    const bool backRight = reachLeft && dx > -104;  // the player is on the left: leap right
    if (clear && ((reachRight && dx < 104) || backRight)) {
        if (action == enemyaction::Jumping || G.cellCode(pixelX() / cellWidth + 1, row + 1) == mapcode::Sparks) return;
        // A player close on the right takes precedence: with reachRight set and dx at 80 the
        // shooter leaps left and also faces left.
        const bool right = !(reachRight && dx < 104);
        setEnemyAnim(G, 2, 2);
        action = 2;
        animState = 1;
        vy = -2432;
        facingRight = right;
        vx = right ? 2 * walk : -2 * walk;
        stepCount = 0;
        hopInPlace = true;
        return;
    }

    // Mode 0 walks until the player is within 38 pixels in height and 170 sideways, then switches
    // to mode 1. The cleared cooldown makes the first enemyFire call shoot without a wait.
    if (attackMode == 0) {
        if (std::abs(dy) < 39 && std::abs(dx) < 171 && action != enemyaction::Jumping) {
            vx = 0;
            vy = 0;
            attackMode = 1;
            shotsFired = 0;
            cooldown = 0;
            facingRight = dx > 0;
            hopInPlace = false;
            return;
        }
        if (action == enemyaction::Jumping || (action == enemyaction::Idle && animState != 2)) return;
        hopInPlace = false;
        enemyWalk(G);
        return;
    }

    if (action == enemyaction::Jumping || action == enemyaction::Stunned) return;
    if (reachRight) facingRight = true;
    if (reachLeft) facingRight = false;
    if (shotsFired < G.variantBurst.at(variant)) {
        enemyFire(G);
        return;
    }
    // With the burst spent, the shooter first lets its animation finish, then stands idle with
    // animState 1. It stays in mode 1 until the idle timer above sets animState to 2.
    if (animState == 2) {
        attackMode = 0;
    } else if (action != enemyaction::Idle && action != enemyaction::Jumping && !animRunning) {
        animState = 1;
        setEnemyAnim(G, 2, 0);
        action = 0;
        vx = 0;
    }
}

void Enemy::turretStep(Game& G) {
    const int32_t dx = G.playerPixelX() - pixelX();
    const int32_t dy = G.playerPixelY() - (y >> 8) - 12;
    timer += G.frameMillis;

    if (attackMode == 0) {
        if (shotsFired < G.variantBurst.at(variant) &&
            (timer > 100 || variant == 15 || variant == 18 || variant == 21)) {
            enemyFire(G);
        } else {
            attackMode = 1;
            shotsFired = 0;
        }
    }
    if (attackMode != 1) return;

    // Waiting between bursts, then aiming again.
    const int32_t waited = shotsFired;
    // In mode 1 shotsFired counts waiting steps instead of shots. The first eleven passes return;
    // from the twelfth on the aim is tested every step until a target is found and reset starts a
    // new burst.
    shotsFired += 1;
    if (waited < 11) return;
    auto reset = [this] {
        attackMode = 0;
        shotsFired = 0;
    };
    const int32_t ax = std::abs(dx);
    switch (mount) {
        case 0:
        case 1: {
            // True when the player is more above a mount 0 turret, or below a mount 1 turret, than
            // to its side: dx 30 and dy -50 on mount 0 aims out.
            const bool beyondMount = mount == 0 ? -dy > ax : dy > ax;
            if (beyondMount) {
                aimOut = true;
                reset();
            } else if (reachRight) {
                facingRight = true;
                aimOut = false;
                reset();
            } else if (reachLeft) {
                facingRight = false;
                aimOut = false;
                reset();
            }
            break;
        }
        default: {
            if (ax < -dy) {
                facingRight = true;  // up the wall
                aimOut = false;
                reset();
            } else if (ax < dy) {
                facingRight = false;  // down the wall
                aimOut = false;
                reset();
            } else if (mount == 2 ? reachRight : reachLeft) {
                // Mount 2 aims out to the right and the other wall mount to the left, so only the
                // matching reach flag counts.
                aimOut = true;
                reset();
            }
            break;
        }
    }
}

void Enemy::critterStep(Game& G) {
    if (blockedTurn || wallAhead || edgeAhead) turnAround();
    enemyWalk(G);
}

}  // namespace tn
