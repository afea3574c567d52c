// Weapons, projectiles, effects and pickups on a fixture room.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace tn {
namespace {

using test::CombatRoom;

// Adds shortcuts for the ten player shots to the combat room. The player faces right, so the
// speeds and offsets expected below are positive. The shots are slots that are used again and not
// deleted, so a reference stays valid after the shot ends, and a test can read type -1 from it.
struct WeaponTest : CombatRoom {
    WeaponTest() {
        game.facingRight = true;
        game.frontScreen = 0;
    }
    Projectile& playerShot(int32_t i) { return *game.playerShots.at(i); }
    // Runs shotStep on player shot 9 n times.
    void steps(Projectile& p, int32_t n, bool isEnemy = false) {
        // Calls shotStep directly, without Game::update. Hits on crates or on the player are
        // therefore not looked for unless a test calls those checks itself.
        for (int32_t k = 0; k < n; ++k) p.shotStep(game, isEnemy);
    }
};

TEST_F(WeaponTest, EachGunFiresItsTypeByLevelAndUsesAmmunition) {
    struct Case {
        int32_t weapon, level, type, yOffset;
        bool usesAmmo;
    };
    // The type is 3 * (weapon - 1) + level: weapon 5 at level 2 gives 12 + 2 = 14. The heights are
    // 256ths of a pixel, so 6144 is 24 pixels, 6912 is 27 and 7424 is 29.
    const Case cases[] = {
        {1, 0, 0, 6144, true},  {1, 2, 2, 6144, true},  {2, 1, 4, 6144, true},   {3, 0, 6, 7424, true},
        {4, 1, 10, 6912, true}, {5, 2, 14, 7424, true}, {6, 0, 15, 6912, false}, {7, 2, 20, 6144, true},
    };
    for (const Case& c : cases) {
        // Frees the slots, so that firstShot can't find a shot of an earlier case.
        for (int32_t i = 0; i < 10; ++i) playerShot(i).release();
        game.currentWeapon = c.weapon;
        game.weaponLevel.at(c.weapon) = static_cast<int8_t>(c.level);
        game.ammo.at(c.weapon) = 10;
        game.playerY = 9 * 38 * 256 + 77;  // the fraction is cleared
        EXPECT_TRUE(game.fireWeapon()) << c.weapon;
        Projectile* p = firstShot(game.playerShots, c.type);
        ASSERT_NE(p, nullptr) << c.weapon;
        EXPECT_EQ(p->y, 9 * 38 * 256 + c.yOffset) << c.weapon;
        EXPECT_EQ(p->vx, 8 * 256) << c.weapon;
        // Weapon 6 uses no ammunition, so its count stays at 10.
        EXPECT_EQ(game.ammo.at(c.weapon), c.usesAmmo ? 9 : 10) << c.weapon;
    }
    game.ammo.at(1) = 0;
    game.currentWeapon = 1;
    EXPECT_FALSE(game.fireWeapon());
}

TEST_F(WeaponTest, BlastAtLevelTwoFiresTwiceWhileAmmunitionLasts) {
    game.currentWeapon = 4;
    game.weaponLevel.at(4) = 2;
    for (int32_t ammo : {1, 2}) {
        for (int32_t i = 0; i < 10; ++i) playerShot(i).release();
        game.ammo.at(4) = static_cast<int16_t>(ammo);
        game.fireWeapon();
        // Each of the two blasts takes one unit. With a single unit left only the first is placed,
        // and the count stops at 0 instead of going negative.
        EXPECT_EQ(shotsInUse(game.playerShots, 11), ammo) << ammo;
        EXPECT_EQ(game.ammo.at(4), 0) << ammo;
    }
    // The blast's box starts 84 pixels ahead.
    EXPECT_EQ(firstShot(game.playerShots, 11)->x, game.playerX + 7168 + 21504);
    // The half width is the same 84 pixels as the 21504 above, 84 * 256. The other 7168 are 28
    // pixels.
    EXPECT_EQ(firstShot(game.playerShots, 11)->halfWidth, 84);
}

TEST_F(WeaponTest, TheWrenchAsCurrentWeaponPlacesNothing) {
    // Reachable from the front end's help demonstration.
    game.currentWeapon = 0;
    // There is ammunition, so a lack of it can't be the reason that nothing is placed.
    game.ammo.at(0) = 5;
    game.fireWeapon();
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(playerShot(i).type, -1);
    EXPECT_EQ(game.ammo.at(0), 5);
}

TEST_F(WeaponTest, StraightShotsFlyUntilTheyLeaveTheVisibleArea) {
    game.spawnPlayerShot((500) * 256, 300 * 256, 0, false);
    Projectile& p = *firstShot(game.playerShots, 0);
    steps(p, 11);
    // 500 + 11 * 8 = 588. The next step reaches 596, still inside, and the one after it 604, which
    // frees the slot.
    EXPECT_EQ(p.x >> 8, 588);
    steps(p, 2);  // past screen + 57 = 597
    EXPECT_EQ(p.type, -1);
}

TEST_F(WeaponTest, BombRisesThenFallsAndExplodesOnTheFloor) {
    game.shotHalfHeight.at(3) = 4;
    game.spawnPlayerShot(400 * 256, 330 * 256, 3, false);
    Projectile& p = *firstShot(game.playerShots, 3);
    // A bomb's vertical speed counts upwards, against the y axis: 768 is 3 pixels up in the first
    // step.
    EXPECT_EQ(p.vy, 768);
    steps(p, 1);
    EXPECT_EQ(p.y >> 8, 327);  // up 3 pixels
    int32_t n = 1;
    // A landed bomb is marked spent before its slot is freed, so the loop looks at both. The limit
    // of 50 keeps a bomb that never lands from hanging the test.
    while (p.type == 3 && !p.spent && n < 50) {
        steps(p, 1);
        ++n;
    }
    EXPECT_TRUE(p.spent);
    // The floor of row 10 lies at 10 * 38 = 380. Adding the half height 4 gives the bomb's lower
    // edge, and 20 pixels are allowed because it moves in whole steps.
    EXPECT_GE((p.y >> 8) + 4, 380 - 20);  // it reached the floor of row 10
    // The explosion is a shot of its own in another slot, separate from the spent bomb.
    EXPECT_EQ(shotsInUse(game.playerShots, shot::BombBlast), 1);
}

TEST_F(WeaponTest, ShotsLastTheirStepsOrExplodeWhereTheyEnd) {
    struct Case {
        int32_t type, stepsToFree;
    };
    for (const Case& c : {Case{9, 3}, Case{11, 3}, Case{15, 4}, Case{17, 4}}) {
        for (int32_t i = 0; i < 10; ++i) playerShot(i).release();
        game.spawnPlayerShot(400 * 256, 300 * 256, c.type, false);
        Projectile& p = *firstShot(game.playerShots, c.type);
        // Stops one step early to show that the shot is still there, so the next step proves the
        // exact length of its life.
        steps(p, c.stepsToFree - 1);
        EXPECT_EQ(p.type, c.type) << c.type;
        steps(p, 1);
        EXPECT_EQ(p.type, -1) << c.type;
    }

    // Weapon 3's shots explode at the edge of the visible area; into a wall too.
    game.spawnPlayerShot(590 * 256, 300 * 256, 6, false);
    // 590 + 8 = 598 is past the limit of 597, so the shot turns into its explosion there instead
    // of just vanishing.
    steps(*firstShot(game.playerShots, 6), 2);
    EXPECT_EQ(shotsInUse(game.playerShots, shot::SpreadBlast), 1);
    wall(9, 0, 9);
    game.spawnPlayerShot(500 * 256, 300 * 256, 1, false);
    Projectile& wallShot = *firstShot(game.playerShots, 1);
    // Column 9 starts at 9 * 57 = 513, and two steps from 500 reach 516, inside the wall.
    steps(wallShot, 2);
    EXPECT_TRUE(wallShot.spent);
}

TEST_F(WeaponTest, SeekersFlyStraightWithoutATargetAndTurnAtRightAnglesWithOne) {
    game.spawnPlayerShot(400 * 256, 300 * 256, 12, false);
    Projectile& p = *firstShot(game.playerShots, 12);
    steps(p, 5);
    EXPECT_EQ(p.y, 300 * 256);
    EXPECT_EQ(p.vx, 8 * 256);
    // With no enemy in the room the target stays -1 and the starting direction is kept.
    EXPECT_EQ(p.target, -1);

    // An enemy 100 pixels ahead and 60 below becomes the target; the shot
    // turns every ten steps, along the longer axis.
    Enemy& e = spawn(8, 0);
    e.x = ((p.x >> 8) + 40) * 256;
    e.y = (300 + 60 - 6) * 256;  // box top 60 below the shot
    steps(p, 1);
    EXPECT_EQ(p.target, 0);
    // Finding the target doesn't turn the shot at once. It keeps its old direction until the next
    // turn is due.
    EXPECT_EQ(p.vy, 0);
    // Waits for the turn, after which age is 1 again. A cycle is ten steps, so 20 are enough.
    for (int32_t k = 0; k < 20 && p.age != 1; ++k) steps(p, 1);
    EXPECT_EQ(p.vx, 0);  // the target is now mostly below
    EXPECT_EQ(p.vy, 8 * 256);
    EXPECT_NE(p.trailX1, p.trailX2);
}

TEST_F(WeaponTest, SeekersBreakWeakWallsForTheVisit) {
    setCell(9, 7, -1);  // map code 255, a weak wall
    // Starts 4 pixels before column 9 and 10 below the top of row 7, so that the first step of 8
    // pixels enters the weak wall.
    game.spawnPlayerShot((9 * 57 - 4) * 256, (7 * 38 + 10) * 256, 13, false);
    Projectile& p = *firstShot(game.playerShots, 13);
    steps(p, 1);
    EXPECT_TRUE(p.spent);
    // Only the room's working cells change. mapColumns keeps the code, so the wall can be there
    // again on a later visit.
    EXPECT_EQ(game.cellMap.at(9).at(7), 0);
    EXPECT_EQ(game.mapColumns.at(9).at(7), -1);  // the map keeps it
}

TEST_F(WeaponTest, HomingRocketsFollowTheTargetVertically) {
    Enemy& e = spawn(8, 0);
    e.x = 460 * 256;
    game.spawnPlayerShot(400 * 256, 300 * 256, 18, false);
    Projectile& p = *firstShot(game.playerShots, 18);
    steps(p, 1);
    EXPECT_EQ(p.target, 0);
    EXPECT_EQ(p.vy, 8 * 256);  // the body centre is below
    // Unlike a seeker, the rocket keeps its full forward speed while it moves up or down, so it
    // flies diagonally.
    EXPECT_EQ(p.vx, 8 * 256);
    // Enemy rockets of these types do nothing in flight.
    game.spawnEnemyShot(400 * 256, 300 * 256, 18, true, false, 0, 6);
    Projectile& r = *firstShot(game.enemyShots, 18);
    const int32_t x = r.x;
    steps(r, 3, true);
    EXPECT_EQ(r.x, x);
}

TEST_F(WeaponTest, ShotsBreakCratesIntoPickupsAndSparks) {
    game.crateKind.at(4) = 0;
    game.crateX.at(4) = 400;
    game.crateY.at(4) = 9 * 38 + 12;
    game.crateKind.at(7) = 2;
    game.crateX.at(7) = 420;
    game.crateY.at(7) = 9 * 38 + 12;
    game.spawnPlayerShot(415 * 256, (9 * 38 + 10) * 256, 0, false);
    Projectile& p = *firstShot(game.playerShots, 0);
    // The box now reaches from 405 to 425 and touches both crates, at 400 and at 420.
    p.halfWidth = 10;
    // 9 is the shot's slot: with all slots free, the first shot takes the highest one.
    game.shotsHitCrates(9);
    EXPECT_EQ(game.crateKind.at(4), -1);
    EXPECT_EQ(game.crateKind.at(7), -1);  // one shot can break several
    EXPECT_EQ(boltPickups(), 2);
    EXPECT_EQ(pickups(3), 1);
    // Every broken crate counts as a hit for the level.
    EXPECT_EQ(game.levelHits, 2);
    EXPECT_TRUE(p.spent);

    // Enemy shots are spent on crates without breaking them.
    game.crateKind.at(4) = 1;
    game.spawnEnemyShot(402 * 256, (9 * 38 + 20) * 256, 0, true, false, 2, 6);
    game.enemyShotHitsCrates(9);
    EXPECT_EQ(game.crateKind.at(4), 1);
    EXPECT_TRUE(game.enemyShots.at(9)->spent);
}

TEST_F(WeaponTest, EnemyShotsHurtThePlayerButBombsOnlyThroughTheirExplosions) {
    struct Case {
        int32_t type, source, loss;
    };
    // The loss for a plain shot depends on its source: type 0 costs 3 from source 6 and 2 from
    // source 2. Types 3 and 6 are spent on the player without a loss, while the explosion, type
    // 21, costs 3.
    const Case cases[] = {{0, 6, 3}, {0, 2, 2}, {3, 17, 0}, {6, 7, 0}, {21, 17, 3}};
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 10; ++i) game.enemyShots.at(i)->release();
        game.health = 20;
        game.playerAction = 0;
        game.boltMultiplier = 5;
        // An owner of -1 marks effect slot 1 as free for the next case.
        game.effectOwners.at(1) = -1;
        game.spawnEnemyShot(game.playerX, (game.playerPixelY() + 8) * 256, c.type, true, false, 2, c.source);
        game.enemyShotsHitPlayer();
        EXPECT_EQ(20 - game.health, c.loss) << c.type;
        // Being hurt starts action 9 and puts the bolt multiplier back to 1. A shot that costs
        // nothing leaves both alone.
        EXPECT_EQ(game.playerAction, c.loss > 0 ? 9 : 0) << c.type;
        EXPECT_EQ(game.boltMultiplier, c.loss > 0 ? 1 : 5) << c.type;
        EXPECT_TRUE(firstShot(game.enemyShots, c.type)->spent) << c.type;
    }
    EXPECT_TRUE(game.damageTaken);
}

TEST_F(WeaponTest, WrenchKnocksBackKillsAndNeverHarmsTheBoss) {
    Enemy& e = spawn(7, 0);
    // The middle of column 7 is at 7 * 57 + 28 = 427, so the player stands 20 pixels to its left,
    // within reach of the wrench.
    placePlayer(7 * 57 + 28 - 20);
    e.hitPoints = 5;
    game.attackFrame = 0;
    game.playerAction = 0;
    game.wrenchHit();
    EXPECT_EQ(game.playerAction, 8);
    // A hit takes 3 points: 5 becomes 2 with a knockback, and the second hit is more than the
    // enemy has left.
    EXPECT_EQ(e.hitPoints, 2);
    EXPECT_EQ(e.knockback, 10);
    EXPECT_EQ(e.action, 4);
    // The swing left playerAction at 8. Putting it back to 0 makes the next call a new swing.
    game.playerAction = 0;
    game.wrenchHit();
    EXPECT_EQ(e.action, 5);
    EXPECT_EQ(game.levelKills, 1);
    EXPECT_EQ(boltPickups(), 2);
    EXPECT_EQ(game.weaponKills.at(0), 0);  // no experience

    Enemy& boss = spawn(7, 26, 1);
    boss.hitPoints = 5;
    game.playerAction = 0;
    game.wrenchHit();
    EXPECT_EQ(boss.hitPoints, 5);
}

TEST_F(WeaponTest, WrenchThrowsSwitchesAndTheRoomsMainSwitchStaysThrown) {
    game.currentLevel = 7;
    game.currentRoom = 2;
    game.switchColumn.at(0) = 7;
    game.switchRow.at(0) = 9;
    setCell(7, 9, 60);  // switch 0, the main one
    placePlayer(7 * 57 + 10);
    game.playerAction = 0;
    game.wrenchHit();
    EXPECT_EQ(game.doorBits & 1, 0);
    // The thrown switch is kept as a cleared bit of word 1: room 2 plus 6 * 1 is bit 8.
    EXPECT_EQ(game.switchMasks.at(1) & (1 << (2 + 6 * 1)), 0);
    // Setting bit 8 again gives -1, which proves that no other room's switch was touched.
    EXPECT_EQ(game.switchMasks.at(1) | (1 << 8), -1);
}

TEST_F(WeaponTest, PickupsFallToTheFloorAndFlyToANearbyPlayer) {
    game.spawnPickup(500, 300, 1);
    // The number given to pickups is one higher than the kind given to spawnPickup.
    EXPECT_EQ(pickups(2), 1);
    const int32_t i = 11;
    // The pickup is centred on 500: half of its 14 pixels is 7.
    EXPECT_EQ(game.pickupX.at(i), (500 - 7) * 256);
    for (int32_t k = 0; k < 30; ++k) game.pickupsFall();
    // Its top rests 16 pixels, its own height, above the floor at 380.
    EXPECT_EQ(game.pickupY.at(i), (380 - 16) * 256);  // resting on the floor of row 10

    game.health = 10;
    placePlayer(500 - 150);  // beyond 142.5 pixels: it stays
    game.pickupsAttract();
    EXPECT_EQ(game.pickupVX.at(i), 0);
    placePlayer(500 - 130);
    int32_t n = 0;
    // Kind -1 means that the pickup was collected. The limit of 100 ends the loop if it never
    // arrives.
    while (game.pickupKind.at(i) != -1 && n < 100) {
        game.pickupsAttract();
        ++n;
    }
    EXPECT_EQ(game.health, 14);
    EXPECT_TRUE(game.hudDirty);
}

TEST_F(WeaponTest, BoltsCountTenTimesTheMultiplierUpToTheCap) {
    struct Case {
        int32_t bolts, multiplier, after;
    };
    // 10 * 3 = 30 bolts are added each time: 100 becomes 130, and 999990 would become 1000020 but
    // stops at 999999.
    for (const Case& c : {Case{100, 3, 130}, Case{999990, 3, 999999}}) {
        game.bolts = c.bolts;
        game.boltMultiplier = c.multiplier;
        game.spawnPickup(game.playerPixelX() + 10, game.playerPixelY(), 0);
        game.pickupsAttract();
        EXPECT_EQ(game.bolts, c.after) << c.bolts;
    }
    // The level's own count takes the full 30 both times, even where the total was cut at its cap.
    EXPECT_EQ(game.levelBolts, 60);
}

TEST_F(WeaponTest, AmmunitionGoesToTheCurrentWeaponOrTheEmptiestOwnedOneWithinItsCap) {
    struct Case {
        int32_t current, level, ammo1, ammo2, ammo5, gets, after;
    };
    // Caps: weapon 1 100/150/200, weapon 2 35/45/60, weapon 5 200/250/300.
    const Case cases[] = {
        {1, 0, 50, 10, 10, 1, 65},     // below its cap: the current weapon
        {1, 0, 95, 10, 10, 1, 100},    // cut to the cap of level 0
        {1, 1, 140, 10, 10, 1, 150},   // level 1 allows more
        {1, 0, 100, 10, 12, 2, 17},    // full: the owned weapon with the least
        {1, 0, 100, 12, 12, 2, 19},    // a tie: the lower weapon
        {6, 0, 100, 35, 200, 5, 230},  // weapon 6 is full with one; weapon 5 at level 1
    };
    // Bits 0, 1, 2, 5 and 6. Weapons 3, 4 and 7 are not owned and must not be chosen, however
    // little they hold.
    game.weaponsOwned = 0x67;  // wrench, 1, 2, 5, 6
    for (const Case& c : cases) {
        game.currentWeapon = c.current;
        game.weaponLevel.at(1) = static_cast<int8_t>(c.level);
        game.ammo.at(1) = static_cast<int16_t>(c.ammo1);
        game.ammo.at(2) = static_cast<int16_t>(c.ammo2);
        game.ammo.at(5) = static_cast<int16_t>(c.ammo5);
        // One unit fills weapon 6, so the last case has to look for another weapon.
        game.ammo.at(6) = 1;
        if (c.current == 6) game.weaponLevel.at(5) = 1;
        // The amount depends on the weapon that gets it: 15 for weapon 1, 7 for weapon 2 and 30
        // for weapon 5. So 95 + 15 = 110 is cut to 100, and 12 + 7 = 19.
        game.addAmmo(1);
        EXPECT_EQ(game.ammo.at(c.gets), c.after) << c.ammo1 << " " << c.ammo2;
    }
}

TEST_F(WeaponTest, EnemyShotsLeaveTheirMountInItsDirection) {
    const int32_t s = 8 * 256;
    struct Case {
        int32_t mount;
        bool facing, aimOut;
        int32_t source, vx, vy, dx;
    };
    // Mounts 0 and 1 put the shot 12 pixels (3072) ahead in the facing direction, mounts 2 and 3
    // leave it in place. With aimOut, mounts 0 and 1 fire up and down and mounts 2 and 3 right and
    // left.
    const Case cases[] = {
        {0, true, false, 6, s, 0, 3072},      {0, false, false, 6, -s, 0, -3072},
        {0, true, false, 27, 2 * s, 0, 3072},  // the gunner's bombs fly twice as fast
        {0, true, true, 6, 0, -s, 3072},      {1, true, true, 6, 0, s, 3072},
        {0, true, true, 17, 0, s, 3072},      {1, true, true, 17, 0, -s, 3072},  // bombs' speeds point up
        {2, true, true, 6, s, 0, 0},          {3, true, true, 6, -s, 0, 0},
        {2, true, false, 6, 0, -s, 0},        {3, false, false, 6, 0, s, 0},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < 10; ++i) game.enemyShots.at(i)->release();
        game.spawnEnemyShot(400 * 256, 300 * 256, 0, c.facing, c.aimOut, c.mount, c.source);
        // All slots were just freed, so the new shot is in slot 9.
        const Projectile& p = *game.enemyShots.at(9);
        EXPECT_EQ(p.vx, c.vx) << c.mount << c.aimOut << c.source;
        EXPECT_EQ(p.vy, c.vy) << c.mount << c.aimOut << c.source;
        EXPECT_EQ(p.x, 400 * 256 + c.dx) << c.mount;
    }
}

TEST_F(WeaponTest, SparksWithoutAnEffectSlotAreDroppedAtOnce) {
    // All effect slots taken by earlier impacts.
    for (int32_t i = 1; i < 10; ++i) game.effectOwners.at(i) = i;
    // Twelve sparks are more than the ten shot slots. If they were kept without an effect, they
    // would fill them all and leave none for the gun.
    for (int32_t k = 0; k < 12; ++k) game.spawnPlayerShot(400 * 256, 300 * 256, shot::Spark, true);
    EXPECT_EQ(shotsInUse(game.playerShots, shot::Spark), 0);  // the gun still has its slots
    game.spawnEnemyShot(400 * 256, 300 * 256, shot::Spark, true, false, 0, 6);
    EXPECT_EQ(shotsInUse(game.enemyShots, shot::Spark), 0);
}

TEST_F(WeaponTest, ExplosionsWithoutAnEffectSlotLastOneStep) {
    for (int32_t i = 1; i < 10; ++i) game.effectOwners.at(i) = i;
    game.spawnPlayerShot(400 * 256, 300 * 256, shot::BombBlast, false);
    Projectile& p = *firstShot(game.playerShots, shot::BombBlast);
    // Effects use slots from 1 up, so a value below 1 means that the explosion got none.
    EXPECT_LT(p.effectSlot, 1);
    steps(p, 1);
    EXPECT_EQ(p.type, -1);
}

TEST_F(WeaponTest, SpentEffectsGiveTheirSlotBack) {
    game.spawnPlayerShot(400 * 256, 300 * 256, shot::BombBlast, false);
    Projectile& p = *firstShot(game.playerShots, shot::BombBlast);
    const int32_t slot = p.effectSlot;
    ASSERT_GE(slot, 1);
    // A used effect slot holds its own number as owner, and a free one holds -1.
    EXPECT_EQ(game.effectOwners.at(slot), slot);
    p.explodeShot(game, false);  // it hit an enemy
    // The step after the hit frees the shot and its effect slot together. If the owner stayed set,
    // the effect slots would run out after a few explosions.
    steps(p, 1);
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.effectSlot, -1);
    EXPECT_EQ(game.effectOwners.at(slot), -1);
}

}  // namespace
}  // namespace tn
