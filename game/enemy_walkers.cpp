// The walking enemies: the one that explodes beside the player and the one
// with a melee attack that also jumps.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// Signed forms of the marks, for comparison with ownCellCode.
constexpr int32_t jumpMark = mapcode::signedCode(mapcode::JumpMark);
constexpr int32_t leapMark = mapcode::signedCode(mapcode::LeapMark);

struct Offsets {
    int32_t dx, dy;
};

// Positive dx means the player is to the right, negative dy that the player is higher. With both
// at the same pixel height dy is -12, which the ranges below have to allow for.
Offsets playerOffsets(const Game& G, const Enemy& e) {
    return {G.playerPixelX() - e.pixelX(), G.playerPixelY() - (e.y >> 8) - 12};
}

}  // namespace

void Enemy::exploderStep(Game& G) {
    const auto [dx, dy] = playerOffsets(G, *this);
    const int32_t walk = enemyWalkSpeed.at(0);

    if (blockedTurn) {
        shotsFired = 10;  // a delay that blocks the reach tests
        turnAround();
    } else if (wallAhead) {
        if (ownCellCode == jumpMark) {
            vy = -510;
            setEnemyAnim(G, 0, 2);
            action = 2;
            return;
        }
        shotsFired = 10;
        turnAround();
    } else if (edgeAhead) {
        // Over an edge the exploder leaps only from a leap mark with the player more than 28
        // pixels away. On a jump mark it neither leaps nor turns; on other cells it turns back.
        if (ownCellCode == leapMark && std::abs(dx) > 28) {
            vy = walk;
            vx = facingRight ? 4 * walk : -4 * walk;
            setEnemyAnim(G, 0, 2);
            action = 2;
            return;
        }
        if (ownCellCode != jumpMark) turnAround();
    }

    bool hopped = false;
    if (action != enemyaction::Jumping) {
        hopInPlace = false;
        // A player at most one cell to the side and 1 to 114 pixels higher makes it hop straight
        // up. The hopped flag keeps the chase below from replacing that hop with a run in the same
        // step.
        if (std::abs(dx) <= cellWidth && dy >= -114 && dy <= -1 && variant != 3) {
            vx = 0;
            hopInPlace = true;
            action = 2;
            setEnemyAnim(G, 0, 2);
            vy = -2432;
            hopped = true;
        }
    }
    // The right side wins when both reach flags are set, which is why facingRight can simply copy
    // reachRight. Variant 5 runs at four times the walking speed, the others at twice.
    if (!hopped && ((reachRight && dx <= 455) || (!reachRight && reachLeft && dx >= -456))) {
        if (action != enemyaction::Walking) {
            setEnemyAnim(G, 0, 1);
            action = 1;
        }
        const int32_t speed = walk * (variant == 5 ? 4 : 2);
        vx = reachRight ? speed : -speed;
        vy = 1216;
        facingRight = reachRight;
        hopInPlace = false;
    }

    // Two trigger boxes: beside the enemy, or 19 to 75 pixels above it and narrower. At dx 40 a dy
    // of -10 sets it off, but a dy of -40 does not.
    if ((std::abs(dx) < 53 && std::abs(dy) <= 19) || (dy >= -75 && dy <= -19 && std::abs(dx) < 29)) {
        vx = 0;
        G.spawnEnemyShot(x, ((y >> 8) - G.actorHeight) * 256 + 17664, shot::BombBlast, facingRight, false, 0, variant);
        type = -1;
        G.clearEnemyAlive(spawnIndex);  // it does not come back
    } else if (hopInPlace) {
        vx = 0;
    } else {
        // The chase speed is put back after enemyWalk, unless the walk reversed the direction or
        // started from a standstill; then the new speed stands.
        const int32_t kept = vx;
        hopInPlace = false;
        enemyWalk(G);
        const bool turned = (kept > 0 && vx < 0) || (kept < 0 && vx > 0) || (kept == 0 && vx != 0);
        if (!turned) vx = kept;
    }
    if (shotsFired != 0) shotsFired -= 1;
}

void Enemy::brawlerStep(Game& G) {
    const auto [dx, dy] = playerOffsets(G, *this);
    const int32_t walk = enemyWalkSpeed.at(1);

    if (dy >= -75 && dy <= -1 && std::abs(dx) >= 115 && variant == 2) {
        // The long leap, always to the left.
        vy = -2432;
        vx = -2 * walk;
        setEnemyAnim(G, 1, 2);
        action = 2;
        // Melee and walking are held off for 20 steps, this one included, because the countdown
        // below returns early each time.
        jumpDelay = 20;
    } else if (blockedTurn) {
        turnAround();
        if (action == enemyaction::Jumping) vx = -vx;
    } else if (wallAhead) {
        if (ownCellCode == jumpMark && std::abs(dx) > 28 && variant == 2) {
            vy = -2432;
            vx = 2 * walk;  // always to the right
            setEnemyAnim(G, 1, 2);
            action = 2;
            return;
        }
        if (action == enemyaction::Jumping) vx >>= 1;
        turnAround();
    } else if (edgeAhead) {
        if (ownCellCode == leapMark) {
            if (std::abs(dx) > 28 && variant == 2) {
                vy = -3328;
                vx = facingRight ? 4 * walk : -4 * walk;
                setEnemyAnim(G, 1, 2);
                action = 2;
                return;
            }
            turnAround();
        } else if (ownCellCode != jumpMark) {
            turnAround();
        }
    }

    auto jump = [&](bool right) {
        // A brawler already in the air keeps its animation and only gets new speeds and a new
        // facing.
        if (action != enemyaction::Jumping) {
            setEnemyAnim(G, 1, 2);
            action = 2;
        }
        vx = right ? 4 * walk : -4 * walk;
        vy = -608;
        facingRight = right;
    };
    // Taken once before the tests. The crate cases leave it out, so a brawler in mid-air can still
    // be steered over a crate towards a player at the right height.
    const bool jumping = action == enemyaction::Jumping;
    const bool lowAhead = dy >= -75 && dy <= 18;
    if (!jumping && reachRight && variant != 0 && (dx >= 105 || edgeAhead) && !wallBehind && !crateAhead(G)) {
        jump(true);
    } else if (dx > 52 && lowAhead && crateAhead(G)) {
        jump(true);
    } else if ((!jumping && reachLeft && variant != 0 && (dx < -104 || edgeAhead) && !wallBehind && !crateAhead(G)) ||
               (dx < -52 && lowAhead && crateAhead(G))) {
        jump(false);
    }

    if (jumpDelay > 0) {
        jumpDelay -= 1;
        return;
    }
    if (action == enemyaction::Jumping) return;

    if (std::abs(dx) < 53 && std::abs(dy) < cellHeight) {
        vx = 0;
        if (G.playerAction == action::Dying) return;
        // The cooldown runs only while the player is within reach, so stepping away freezes it.
        cooldown -= 1;
        facingRight = dx > 0;
        if (cooldown >= 0) return;
        cooldown = G.typeCooldown.at(1);
        if (action != enemyaction::Jumping && action != enemyaction::Attacking) {
            setEnemyAnim(G, 1, 3);
            action = 3;
            animState = 1;
        }
        // The swing and its cooldown are already spent here; grace steps only keep it from hurting
        // the player.
        if (G.graceSteps > 0) return;
        if (attackTouchesPlayer(G)) {
            G.health -= G.variantDamage.at(variant);
            G.boltMultiplier = 1;
            if (G.jumpPhase == 2) G.jumpPhase = 1;
            G.hudDirty = true;
            G.hurtSteps = 0;  // no hurt animation is started
        }
        return;
    }
    enemyWalk(G);
}

}  // namespace tn
