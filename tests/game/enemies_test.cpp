// Enemies on a fixture room: spawning, the common step, each type's rules,
// and what the player's shots do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat_fixture.h"

namespace tn {
namespace {

using test::CombatRoom;

struct EnemyTest : CombatRoom {
    // A player shot of a type placed on the enemy in slot s.
    Projectile& shootAt(int32_t s, int32_t type) {
        Projectile& p = *game.playerShots.at(9);
        p.type = type;
        p.x = at(s).x;
        p.y = (at(s).boxTop(game) + 10) * 256;
        p.halfWidth = 4;
        p.halfHeight = 4;
        p.spent = false;
        return p;
    }
};

TEST_F(EnemyTest, VariantsSpawnTheirTypesAndTurretsFindTheirMounts) {
    struct Case {
        int32_t variant, type, spriteSet;
    };
    const Case cases[] = {{0, 1, 1024}, {2, 1, 1024}, {3, 0, 1025},  {5, 0, 1025},  {6, 2, 1029}, {13, 2, 1029},
                          {14, 3, 0},   {25, 3, 0},   {26, 7, 1031}, {27, 5, 1032}, {28, 6, 1033}};
    for (const Case& c : cases) {
        // Clears the set of the previous case, so that the 0 expected of a turret cannot hide a
        // value left in the slot.
        at(0).spriteSet = 0;
        Enemy& e = spawn(6, c.variant);
        EXPECT_EQ(e.type, c.type) << c.variant;
        EXPECT_EQ(e.spriteSet, c.spriteSet) << c.variant;
        // Cells are 57 by 38 pixels and an enemy starts 28 pixels into its cell: column 6 gives
        // 370, row 9 gives 342.
        EXPECT_EQ(e.x, (57 * 6 + 28) * 256);
        EXPECT_EQ(e.y, 9 * 38 * 256);
        EXPECT_EQ(e.hitPoints, 10);
        EXPECT_EQ(e.jumpDelay, c.type == 1 ? 0 : e.x);
    }
    // Variant 26 went into slot 0 and set this. The later spawns of 27 and 28 into the same slot
    // leave it alone.
    EXPECT_EQ(game.bossSlot7, 0);

    // Walls around a turret: right, then left, then the ceiling win in that order.
    setCell(7, 9, 46);
    // The walls stay in place as more are added, so the later checks show which mount wins when
    // several are possible.
    EXPECT_EQ(spawn(6, 14).mount, 3);
    EXPECT_FALSE(at(0).facingRight);
    setCell(5, 9, 50);
    EXPECT_EQ(spawn(6, 14).mount, 2);
    setCell(6, 8, 58);
    Enemy& ceiling = spawn(6, 14);
    EXPECT_EQ(ceiling.mount, 1);
    // 3072 is 12 pixels: a turret on the ceiling hangs that much lower than an enemy standing in
    // the cell.
    EXPECT_EQ(ceiling.y, 9 * 38 * 256 + 3072);
}

TEST_F(EnemyTest, SpawningFollowsTheAliveBitsAndRefusesAnEleventhEnemy) {
    game.currentRoom = 1;
    // The bit number is 10 * room + spawn index, here 10 + 3 = 13, which falls in the first 32-bit
    // word.
    game.enemyAlive.at(0) &= ~(1 << 13);  // room 1, spawn index 3: killed earlier
    spawn(6, 0, 3);
    EXPECT_EQ(at(3).type, -1);
    // A fresh room overrides the cleared bit, and the spawn sets the bit again.
    game.roomFresh.at(1) = 1;  // the room is re-armed
    spawn(6, 0, 3);
    EXPECT_EQ(at(3).type, 1);
    EXPECT_TRUE(alive(3));

    game.spawnEnemy(6, 9, 0, 10);  // no slot 10: refused without a throw
    game.spawnEnemy(6, 9, 0, -1);
}

TEST_F(EnemyTest, FarEnemiesFreezeButStillFinishTheirStunOrDeath) {
    Enemy& e = spawn(20, 0);  // 400 pixels and more away
    // The enemy is at pixel 1168 and the player at 768. Its speed is zeroed before it moves at
    // all, which is why x stays exactly the same.
    placePlayer(20 * 57 + 28 - 400);
    e.vx = 1344;
    e.vy = 500;
    const int32_t x = e.x;
    enemySteps(0, 5);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.vx, 0);
    EXPECT_EQ(e.vy, 0);

    e.action = 4;  // stunned: counts on, far away or not
    // Counting from 0, the stun lasts through 10 steps and ends on the 11th, which also starts
    // animation state 2.
    e.knockSteps = 0;
    enemySteps(0, 10);
    EXPECT_EQ(e.action, 4);
    enemySteps(0, 1);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.animState, 2);

    e.action = 5;
    enemySteps(0, 1);
    EXPECT_EQ(e.type, -1);
}

TEST_F(EnemyTest, HazardsCostHitPointsAndKillWithAnExplosionButTheEnemyComesBack) {
    setCell(8, floorRow, 27);
    Enemy& e = spawn(8, 0);
    // Two hit points show both outcomes: the first step costs one and throws the enemy upwards,
    // the second brings it to 0 and removes it.
    e.hitPoints = 2;
    placePlayer(8 * 57 + 28 + 150);
    enemySteps(0, 1);
    EXPECT_EQ(e.hitPoints, 1);
    EXPECT_EQ(e.vy, -304);
    enemySteps(0, 1);
    EXPECT_EQ(e.type, -1);
    EXPECT_EQ(shotsInUse(game.enemyShots, shot::BombBlast), 1);
    EXPECT_EQ(shotsInUse(game.enemyShots, shot::Spark), 0);  // no removal spark
    // A hazard death leaves the alive bit set, so the enemy spawns again, unlike one killed by a
    // shot.
    EXPECT_TRUE(alive(0));
}

TEST_F(EnemyTest, KnockBackPushesAwayAndCountsDownButNotForExplodersOrTurrets) {
    Enemy& e = spawn(8, 0);
    placePlayer(8 * 57 + 28 - 120);
    // The player stands on the left, so the push goes right. The first step sets a speed of 2560,
    // which is 10 pixels, and the second step is the first to move the enemy by it.
    e.knockback = 10;
    const int32_t x = e.x;
    enemySteps(0, 1);
    EXPECT_EQ(e.action, 4);
    EXPECT_EQ(e.knockback, 9);
    EXPECT_TRUE(e.facingRight);
    EXPECT_EQ(e.vx, 2560);
    enemySteps(0, 1);
    EXPECT_EQ(e.x, x + 2560);  // moved by the previous step's speed
    EXPECT_EQ(e.knockback, 8);

    // Variant 3 is an exploder and 14 a turret. Their counter stays at 10, so they neither react
    // to it nor use it up.
    for (int32_t variant : {3, 14}) {
        Enemy& k = spawn(8, variant);
        k.knockback = 10;
        enemySteps(0, 1);
        EXPECT_EQ(k.knockback, 10) << variant;
    }
}

TEST_F(EnemyTest, ExplodersChaseAtTheirSpeedAndExplodeBesideThePlayer) {
    struct Case {
        int32_t variant, speed;
    };
    // The speeds are 8 and 16 pixels a step. At 100 pixels the exploder still runs; at 40, below,
    // it blows up within one step.
    for (const Case& c : {Case{4, 2048}, Case{5, 4096}}) {
        Enemy& e = spawn(8, c.variant);
        placePlayer(8 * 57 + 28 + 100);  // within reach on the right
        enemySteps(0, 1);
        EXPECT_EQ(e.vx, c.speed) << c.variant;
        EXPECT_TRUE(e.facingRight);
    }

    Enemy& e = spawn(8, 4);
    placePlayer(8 * 57 + 28 + 40);
    enemySteps(0, 1);
    EXPECT_EQ(e.type, -1);
    // Blowing itself up clears the alive bit, whereas a death in a hazard keeps it.
    EXPECT_FALSE(alive(0));  // it does not come back
    EXPECT_EQ(shotsInUse(game.enemyShots, shot::BombBlast), 1);
}

TEST_F(EnemyTest, OnlyExplodersOtherThanVariantThreeHopAtAPlayerAbove) {
    for (int32_t variant : {3, 4}) {
        Enemy& e = spawn(8, variant);
        placePlayer(8 * 57 + 28 + 45, floorRow - 3);  // 2 rows up: dy = -88
        enemySteps(0, 1);
        EXPECT_EQ(e.hopInPlace, variant != 3) << variant;
        EXPECT_EQ(e.action == 2, variant != 3) << variant;
    }
}

TEST_F(EnemyTest, WalkersTurnAtWallsAndEdges) {
    // A brawler walking right into a wall turns around.
    wall(10, 0, floorRow - 1);
    Enemy& e = spawn(9, 0);
    placePlayer(9 * 57 + 28 - 300);
    e.facingRight = true;
    e.enemyWalk(game);
    e.x = (9 * 57 + 50) * 256;
    enemySteps(0, 1);
    EXPECT_TRUE(e.wallAhead);
    EXPECT_FALSE(e.facingRight);

    // A critter at the edge of its floor turns too.
    for (int32_t c = 0; c < 28; ++c) setCell(c, floorRow, c <= 12 ? 38 : 0);
    Enemy& k = spawn(12, 0, 1);
    k.type = 4;
    k.facingRight = true;
    k.x = (12 * 57 + 46) * 256;
    k.vx = 160;
    placePlayer(12 * 57 + 28 - 300);
    enemySteps(1, 1);
    EXPECT_TRUE(k.edgeAhead);
    EXPECT_FALSE(k.facingRight);
    EXPECT_EQ(k.vx, -160);
}

// The long leap of a variant-2 brawler goes left whichever way it faced; a
// wall on its left must stop it there.
TEST_F(EnemyTest, ALongLeapLeftStopsAtAWallOnTheLeft) {
    wall(8, 0, floorRow - 1);
    for (bool facing : {true, false}) {
        Enemy& e = spawn(9, 2);
        e.facingRight = facing;
        placePlayer(9 * 57 + 28 - 130, floorRow - 2);  // up and to the left, 130 px away
        int32_t leftmost = e.pixelX();
        for (int32_t k = 0; k < 30 && e.type != -1; ++k) {
            enemySteps(0, 1);
            leftmost = std::min(leftmost, e.pixelX());
        }
        EXPECT_GE(leftmost, 9 * 57) << facing;  // never inside the wall's cell
    }
}

TEST_F(EnemyTest, BrawlersHitInReachAfterTheirCooldownButNotDuringGrace) {
    Enemy& e = spawn(8, 0);
    placePlayer(8 * 57 + 28 + 20);
    // With no cooldown left the first step strikes, and the blow loads the cooldown of 2 from the
    // table even when grace spares the player.
    e.cooldown = 0;
    game.graceSteps = 3;
    enemySteps(0, 1);
    EXPECT_EQ(e.action, 3);
    EXPECT_EQ(game.health, 20);  // grace: the attack starts but does not hurt
    EXPECT_EQ(e.cooldown, 2);

    game.graceSteps = 0;
    game.boltMultiplier = 4;
    enemySteps(0, 3);  // cooldown 2, 1, 0, then the next blow
    // One blow of 3 takes 20 to 17. Being hurt also drops the bolt multiplier from 4 back to 1.
    EXPECT_EQ(game.health, 17);
    EXPECT_EQ(game.boltMultiplier, 1);
    EXPECT_TRUE(game.hudDirty);
}

TEST_F(EnemyTest, ShooterFiresItsBurstCooldownPlusOneStepsApart) {
    Enemy& e = spawn(8, 6);  // variant 6 fires projectile type 0
    placePlayer(8 * 57 + 28 - 150);
    std::vector<int32_t> firedAt;
    for (int32_t step = 0; step < 20; ++step) {
        // A shot is noticed by the rise in the number of shots in use. The 12 quiet steps after
        // step 7 show that the burst ends after the 3 shots set in the table.
        const int32_t before = shotsInUse(game.enemyShots, 0);
        enemySteps(0, 1);
        if (shotsInUse(game.enemyShots, 0) > before) firedAt.push_back(step);
    }
    // Step 0 starts the burst; the shots follow one step later, then every 3.
    EXPECT_EQ(firedAt, (std::vector<int32_t>{1, 4, 7}));
    EXPECT_FALSE(e.facingRight);
    Projectile& p = *firstShot(game.enemyShots, 0);
    EXPECT_EQ(p.vx, -8 * 256);
    EXPECT_EQ(p.source, 6);
}

TEST_F(EnemyTest, TurretsAimAlongTheirMountOrOutOfIt) {
    struct Case {
        int32_t mount, playerDx, playerRow;
        bool aimOut, facingRight;
        int32_t vx, vy;
    };
    const int32_t s = 8 * 256;
    const Case cases[] = {
        {0, 120, 9, false, true, s, 0},  // floor, player to the right: along the floor
        {0, -120, 9, false, false, -s, 0},
        {0, 30, 6, true, false, 0, -s},  // player above: straight up
    };
    for (const Case& c : cases) {
        // Shots of the previous case would otherwise be found by firstShot() and checked in place
        // of the new one.
        for (int32_t i = 0; i < 10; ++i) game.enemyShots.at(i)->release();
        Enemy& e = spawn(8, 15);  // variant 15 fires type 0 without waiting
        placePlayer(8 * 57 + 28 + c.playerDx, c.playerRow);
        e.attackMode = 1;
        e.shotsFired = 11;  // done waiting: aims now
        e.cooldown = 0;     // the slot's earlier occupant may have left one
        enemySteps(0, 2);
        EXPECT_EQ(e.aimOut, c.aimOut) << c.playerDx;
        EXPECT_EQ(e.facingRight, c.facingRight) << c.playerDx;
        Projectile* p = firstShot(game.enemyShots, 0);
        ASSERT_NE(p, nullptr) << c.playerDx;
        EXPECT_EQ(p->vx, c.vx) << c.playerDx;
        EXPECT_EQ(p->vy, c.vy) << c.playerDx;
    }
}

TEST_F(EnemyTest, ShotDamageKillsDropsBoltsAndCountsExperience) {
    Enemy& e = spawn(6, 0);
    placePlayer(6 * 57 + 28 - 100);
    // 9 less 8 leaves 1, so the first shot stuns and the second kills.
    e.hitPoints = 9;
    shootAt(0, 0);
    game.shotsHitEnemy(0);
    EXPECT_EQ(e.hitPoints, 1);
    EXPECT_EQ(e.action, 4);  // stunned
    EXPECT_EQ(game.levelHits, 1);
    EXPECT_TRUE(game.playerShots.at(9)->spent);
    EXPECT_EQ(shotsInUse(game.playerShots, shot::Spark), 3);  // the hit spark and its burst

    game.bonusMode = true;
    // Starting at the cap shows that a kill does not push the multiplier past 10. The drop is
    // still the 2 bolts of the variant's table entry, whatever the multiplier.
    game.boltMultiplier = 10;
    shootAt(0, 1);
    game.shotsHitEnemy(0);
    EXPECT_EQ(e.action, 5);
    EXPECT_EQ(game.levelKills, 1);
    EXPECT_EQ(game.boltMultiplier, 10);  // at most 10
    EXPECT_EQ(boltPickups(), 2);
    EXPECT_EQ(game.weaponKills.at(1), 1);
    // The alive bit is cleared by the hit itself, while the slot is freed a step later, when the
    // dying enemy is stepped.
    EXPECT_FALSE(alive(0));
    enemySteps(0, 1);
    EXPECT_EQ(e.type, -1);
}

TEST_F(EnemyTest, TwentyKillsLevelAWeaponUpTwice) {
    placePlayer(6 * 57 + 28 - 100);
    // Kills 20 and 40 raise the level. The 5 after that show that the counter then stays at 0.
    for (int32_t kill = 1; kill <= 45; ++kill) {
        // The kill before cleared the alive bit of spawn index 0, and the next spawn would be
        // refused without this.
        game.enemyAlive.at(0) = -1;
        Enemy& e = spawn(6, 0);
        e.hitPoints = 1;
        shootAt(0, 0);
        game.shotsHitEnemy(0);
        // At 2 bolts a kill the 12 pickup places would be full after 6 kills. The shots are
        // released as well, because hit sparks take up places among them.
        for (int32_t i = 0; i < 12; ++i) game.pickupKind.at(i) = -1;
        for (int32_t i = 0; i < 10; ++i) game.playerShots.at(i)->release();
        const int32_t level = kill >= 40 ? 2 : kill >= 20 ? 1 : 0;
        ASSERT_EQ(game.weaponLevel.at(1), level) << kill;
    }
    EXPECT_EQ(game.weaponKills.at(1), 0);  // no more experience at level 2
}

TEST_F(EnemyTest, BlastLosesStrengthWithThePlayersDistance) {
    game.shotDamage.at(9) = 16;
    game.shotDamage.at(11) = 16;
    struct Case {
        int32_t type, distance, damage;
    };
    // The shot sits on the enemy in each case, so the player's distance alone changes the result.
    // At 56 pixels both types do the full 16 and at 100 half of it; at 120 type 9 falls to a
    // quarter, while type 11 stays at half.
    const Case cases[] = {{9, 56, 16}, {11, 56, 16}, {9, 100, 8}, {11, 100, 8}, {9, 120, 4}, {11, 120, 8}};
    for (const Case& c : cases) {
        Enemy& e = spawn(8, 0);
        e.hitPoints = 100;
        placePlayer(8 * 57 + 28 - c.distance);
        shootAt(0, c.type);
        game.shotsHitEnemy(0);
        EXPECT_EQ(100 - e.hitPoints, c.damage) << c.type << " at " << c.distance;
    }
}

TEST_F(EnemyTest, RayMorphsEnemiesIntoCrittersAndPassesThroughTurretsAndCritters) {
    Enemy& e = spawn(6, 0);
    placePlayer(6 * 57 + 28 - 100);
    // The ray's 8 damage would kill here, and the morph takes the place of the death. The
    // experience goes to weapon 6, and the cleared alive bit keeps the enemy from returning.
    e.hitPoints = 1;
    shootAt(0, shot::MorphRay);
    game.shotsHitEnemy(0);
    EXPECT_EQ(e.type, enemytype::Critter);
    EXPECT_EQ(e.variant, 24);
    EXPECT_EQ(e.spriteSet, 1030);
    EXPECT_EQ(e.action, 1);
    EXPECT_EQ(game.levelMorphs, 1);
    EXPECT_EQ(game.levelKills, 0);  // no level-up, no kill
    EXPECT_EQ(game.weaponKills.at(6), 1);
    EXPECT_EQ(boltPickups(), 2);
    EXPECT_FALSE(alive(0));

    for (int32_t type : {enemytype::Critter, enemytype::Turret}) {
        // Changing the type on the same enemy is enough to test both kinds. The ray stays unspent,
        // so it can go on to hit something behind them.
        e.type = type;
        e.hitPoints = 5;
        Projectile& ray = shootAt(0, shot::MorphRay);
        game.shotsHitEnemy(0);
        EXPECT_EQ(e.hitPoints, 5) << type;
        EXPECT_FALSE(ray.spent) << type;
    }
}

TEST_F(EnemyTest, SpentShotsOfTheLastingKindsKeepHitting) {
    struct Case {
        int32_t type;
        bool hits;
    };
    const Case cases[] = {{0, false}, {2, true}, {6, false}, {10, true}, {16, true}, {22, true}, {30, false}};
    for (const Case& c : cases) {
        Enemy& e = spawn(8, 0);
        placePlayer(8 * 57 + 28 - 100);
        // With 100 hit points the enemy survives a hit, so a loss shows that the spent shot still
        // counted.
        e.hitPoints = 100;
        shootAt(0, c.type).spent = true;
        game.shotsHitEnemy(0);
        EXPECT_EQ(e.hitPoints < 100, c.hits) << c.type;
    }
}

TEST_F(EnemyTest, OffScreenEnemiesAreNotHit) {
    Enemy& e = spawn(20, 0);  // x 1168: beyond the screen
    e.hitPoints = 100;
    // The shot overlaps the enemy, so its place outside the screen is the one thing that prevents
    // the hit.
    shootAt(0, 0);
    game.shotsHitEnemy(0);
    EXPECT_EQ(e.hitPoints, 100);
}

}  // namespace
}  // namespace tn
