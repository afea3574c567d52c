// The three-part boss: the charger (type 7), the gunner (type 5) and the
// last part (type 6). They stand still in level 4 and fight in level 14;
// damage goes to the first part still active, charger first.
#include <cstdlib>

#include "game/constants.h"
#include "game/game.h"
#include "game/geometry.h"

namespace tn {

// The part that was touched does not decide who is hurt: a shot on the gunner still drains the
// charger while that one is active. Parts whose turn has not come are set back to their table
// value, so they enter the fight undamaged.
void Game::bossDamage(Enemy& hit, int32_t shotType) {
    if (currentLevel <= 10) return;  // the boss cannot be harmed before the last level
    // Halved with the fraction dropped: a table value of 7 takes 3 hit points.
    const int32_t damage = shotDamage.at(shotType) >> 1;
    if (bossActive7) {
        Enemy& charger = *enemies.at(bossSlot7);
        charger.hitPoints -= damage;
        enemies.at(bossSlot5)->hitPoints = variantHitPoints.at(27);
        // The limit is below zero, not zero: a charger with 3 left that takes 3 stands at 0, and
        // the next hit on it gets here.
        if (&hit == &charger && charger.hitPoints < 0) enemies.at(bossSlot6)->hitPoints = variantHitPoints.at(28);
    } else if (bossActive5) {
        enemies.at(bossSlot5)->hitPoints -= damage;
        enemies.at(bossSlot6)->hitPoints = variantHitPoints.at(28);
    } else {
        enemies.at(bossSlot6)->hitPoints -= damage;
    }
}

void Enemy::bossDyingWork(Game& G) {
    // Positions are in 1/256 pixel. With y at 51300 (pixel row 200) and an actorHeight of 60, top
    // is 140 * 256 = 35840; the spark offsets use the same unit, so 22528 is 88 pixels below it.
    const int32_t top = ((y >> 8) - G.actorHeight) * 256;
    auto spark = [&](int32_t sx, int32_t offset) {
        G.spawnEnemyShot(sx, top + offset, shot::Spark, facingRight, false, 0, variant);
    };
    const int32_t back = facingRight ? -1 : 1;  // behind the part
    switch (type) {
        case enemytype::BossPart7:
            // Passes the damage in bossDamage on to the gunner and lets the last part begin its
            // attacks in bossStep.
            G.bossActive7 = false;
            // The other parts stand still while this is set, so it has to fall with the charger.
            G.bossCharging = false;
            spark(x - back * 3648, 22528);
            break;
        case enemytype::BossPart5:
            G.bossActive5 = false;
            spark(x + back * 7296, 7936);
            spark(x + back * 14592, 12762);
            spark(x + back * 3648, 22528);
            break;
        default:
            G.bossActive6 = false;
            spark(x, 17664);
            G.messageChained = true;
            // The page count and the start id are both looked up at index 17 and have to stay in
            // step.
            G.messagePagesLeft = G.messagePageCounts.at(17);
            G.openMessage(messageStartIds.at(17));
            break;
    }
}

// Runs one step for whichever part it is called on: first the facing and walking the three share,
// then the attack of its own type. bossCharging links them, since the charger raises it for its
// attack and the others halt until it is lowered.
void Enemy::bossStep(Game& G) {
    if (G.currentLevel == 4) {
        setEnemyAnim(G, type, 0);
        facingRight = false;
        return;
    }
    const int32_t dx = G.playerPixelX() - pixelX();
    // Negative means the player is higher. On the same pixel row dy is -12, not 0.
    const int32_t dy = G.playerPixelY() - (y >> 8) - 12;
    const int32_t walk = enemyWalkSpeed.at(2);

    if (G.bossCharging) {
        if (type != enemytype::BossPart7) {
            vx = 0;
            action = 0;
        }
        if (type == enemytype::BossPart6) setEnemyAnim(G, 6, G.bossActive7 ? 0 : 2);
    } else {
        const bool facingPlayer = facingRight ? dx > 0 : dx < 0;
        bool moved = false;
        if (-dy > 171 && facingPlayer) {
            turnAround();
        } else if (dx > 28) {
            // Within 28 pixels on either side neither branch runs, so facing and speed keep their
            // last values and the part does not flip to and fro beside the player.
            facingRight = true;
            vx = walk;
            moved = true;
        } else if (dx < -28) {
            facingRight = false;
            vx = -walk;
            moved = true;
        }
        // The action test limits this to the change into walking; a part already walking keeps its
        // animation.
        if (moved && type == enemytype::BossPart6 && action != enemyaction::Walking && animRunning) {
            setEnemyAnim(G, 6, G.bossActive7 ? 1 : 3);
            action = 1;
        }
    }

    switch (type) {
        case enemytype::BossPart7: {
            // The attack animation has run out: the other parts may move again, and the range test
            // below can start a new attack in this same step.
            if (!animRunning) {
                G.bossCharging = false;
                setEnemyAnim(G, 7, 0);
                action = 0;
            }
            const int32_t ady = std::abs(dy);
            if (ady > 0 && ady < cellHeight) {
                // A dx of 0 counts as in front only when facing right, so the two ranges do not
                // overlap.
                const bool inFront = facingRight ? dx >= 0 && dx <= 71 : dx >= -71 && dx <= -1;
                if (inFront && action != enemyaction::Attacking) {
                    fired = false;
                    timer = 0;
                    setEnemyAnim(G, 7, 3);
                    action = 3;
                    G.bossCharging = true;
                }
            } else if (action != enemyaction::Idle && animRunning) {
                action = 0;
                setEnemyAnim(G, 7, 0);
                G.bossCharging = false;
                timer = 0;
            }
            if (action == enemyaction::Attacking) {
                timer += G.frameMillis;
                // The first hit needs 700 ms of attack. It restarts the timer and sets fired,
                // which then holds off another hit until the timer has reached 1400.
                if (timer >= 700 && !fired && attackTouchesPlayer(G)) {
                    G.health -= G.variantDamage.at(variant);
                    G.hudDirty = true;
                    if (G.playerAction != action::Dying) {
                        G.playerAction = 9;
                        G.startAnimation(playerSpriteSlot, playerAnimationSet, 9);
                        G.hurtSteps = 0;
                    }
                    fired = true;
                    timer = 0;
                }
                if (timer >= 1400) fired = false;
            }
            break;
        }
        case enemytype::BossPart5: {
            // Counts out of range as well, so a player who walks into range after a long wait is
            // shot at immediately.
            timer += G.frameMillis;
            const bool inFront = facingRight ? dx >= 58 && dx <= 227 : dx <= -58 && dx >= -227;
            if (dy > -76 && inFront) {
                if (timer > 1000) {
                    setEnemyAnim(G, 5, 3);
                    timer = 0;
                    action = 3;
                    // The shot starts 28.5 pixels ahead (7296 / 256) and 12 pixels below the
                    // middle of the actor's height.
                    G.spawnEnemyShot(x + (facingRight ? 7296 : -7296),
                                     ((y >> 8) - G.actorHeight + G.actorHeight / 2) * 256 + 3072, shot::Bomb + 1,
                                     facingRight, aimOut, mount, variant);
                }
            } else if (action != enemyaction::Idle && animRunning) {
                action = 0;
                setEnemyAnim(G, 5, G.bossCharging && dy > -76 ? 1 : 0);
            }
            break;
        }
        default: {
            if (G.bossActive7) break;  // the last part waits for the charger to fall
            // Mirrors the body box around pixelX. With pixelX 100, offset 20 and width 30, the
            // left edge is 80 facing left and 90 facing right.
            const int32_t bx =
                facingRight ? pixelX() + G.enemyBodyX.at(6) - G.enemyBodyWidth.at(6) : pixelX() - G.enemyBodyX.at(6);
            if (boxesOverlap(bx, bodyTopEdge(G), bodyWidth(G), bodyHeight(G), G.playerPixelX() - G.bodyLeft,
                             G.playerPixelY() + G.bodyTop - 12, G.bodyWidth, G.bodyHeight)) {
                G.health -= 4;  // no grace steps apply
                G.hudDirty = true;
            } else if (timer > 800) {
                // True when the player is further up than sideways: dx 30 with dy -40 takes this
                // shot, dx 50 with dy -40 goes on to the reach test.
                if (std::abs(dx) < -dy) {
                    setEnemyAnim(G, 6, 7);
                    G.spawnEnemyShot(x + (facingRight ? -6384 : 6384),
                                     ((y >> 8) - (G.actorHeight >> 2) - G.actorHeight) * 256 + 12800,
                                     shot::Straight + 2, facingRight, true, mount, variant);
                    timer = 0;
                } else if (facingRight ? reachRight : reachLeft) {
                    G.spawnEnemyShot(x + (facingRight ? 7296 : -7296),
                                     ((y >> 8) - G.actorHeight + G.actorHeight / 2) * 256 + 12800, shot::Straight + 2,
                                     facingRight, false, mount, variant);
                    setEnemyAnim(G, 6, 6);
                    timer = 0;
                }
            } else {
                timer += G.frameMillis;
            }
            break;
        }
    }
}

}  // namespace tn
