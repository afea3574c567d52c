// The three-part boss on a fixture room: the shared damage rule, each
// part's behaviour, their deaths, and re-entering the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "game/keys.h"
#include "runtime/folders.h"
#include "runtime/key_codes.h"

namespace tn {
namespace {

using test::CombatRoom;

struct BossTest : CombatRoom {
    BossTest() {
        game.currentLevel = 14;
        game.variantHitPoints.at(26) = 20;
        game.variantHitPoints.at(27) = 30;
        game.variantHitPoints.at(28) = 40;
        game.shotDamage.at(0) = 10;  // 5 to the boss
        buildBossRoom();
    }
    // What building the boss room does for the boss.
    void buildBossRoom() {
        for (int32_t s = 0; s < 10; ++s) at(s).type = -1;
        game.bossSlot5 = game.bossSlot6 = game.bossSlot7 = -1;
        game.bossActive5 = game.bossActive6 = game.bossActive7 = true;
        game.bossCharging = false;
        for (int32_t k = 0; k < 3; ++k) game.spawnEnemy(8, 9, 26 + k, k);
    }
    Enemy& charger() { return at(game.bossSlot7); }
    Enemy& gunner() { return at(game.bossSlot5); }
    Enemy& last() { return at(game.bossSlot6); }
    void hit(Enemy& part, int32_t type = 0) {
        Projectile& p = *game.playerShots.at(9);
        p.release();
        p.type = type;
        p.x = part.x;
        p.y = (part.boxTop(game) + 10) * 256;
        p.halfWidth = 4;
        p.halfHeight = 4;
        game.shotsHitEnemy(part.slot);
    }
};

TEST_F(BossTest, DamageGoesToTheFirstActivePartWhicheverIsHit) {
    placePlayer(8 * 57 + 28 - 100);
    gunner().hitPoints = 12;
    hit(gunner());
    EXPECT_EQ(charger().hitPoints, 15);
    EXPECT_EQ(gunner().hitPoints, 30);  // refilled
    EXPECT_EQ(game.levelHits, 1);

    // The charger hit below zero refills the last part.
    last().hitPoints = 3;
    charger().hitPoints = 4;
    hit(charger());
    EXPECT_EQ(charger().hitPoints, -1);
    EXPECT_EQ(last().hitPoints, 40);
    EXPECT_FALSE(game.bossActive7);  // the hit part was killed
    EXPECT_EQ(charger().action, 5);

    // Then the gunner takes the damage, and the last part is refilled.
    last().hitPoints = 3;
    hit(last());
    EXPECT_EQ(gunner().hitPoints, 25);
    EXPECT_EQ(last().hitPoints, 40);
    game.bossActive5 = false;
    hit(last());
    EXPECT_EQ(last().hitPoints, 35);
}

TEST_F(BossTest, NothingHarmsTheBossInLevelFour) {
    game.currentLevel = 4;
    buildBossRoom();
    placePlayer(8 * 57 + 28 - 100);
    hit(gunner());
    EXPECT_EQ(charger().hitPoints, 20);
    EXPECT_EQ(gunner().hitPoints, 30);
    EXPECT_TRUE(game.playerShots.at(9)->spent);
    EXPECT_EQ(shotsInUse(game.playerShots, shot::Spark), 0);  // no spark either
    enemySteps(0, 1);
    EXPECT_FALSE(charger().facingRight);
}

TEST_F(BossTest, TheRayKillsABossPartInsteadOfMorphingIt) {
    placePlayer(8 * 57 + 28 - 100);
    charger().hitPoints = 1;
    game.shotDamage.at(shot::MorphRay) = 10;
    hit(charger(), shot::MorphRay);
    EXPECT_EQ(charger().type, enemytype::BossPart7);
    EXPECT_EQ(charger().action, 5);
    EXPECT_FALSE(game.bossActive7);
    EXPECT_EQ(game.levelMorphs, 0);
    EXPECT_EQ(game.levelKills, 1);
}

TEST_F(BossTest, PartsKilledOnAnEarlierVisitStayInactiveOnReEntry) {
    placePlayer(8 * 57 + 28 - 100);
    charger().hitPoints = 1;
    hit(charger());
    enemySteps(game.bossSlot7, 1);  // dies
    EXPECT_FALSE(game.bossActive7);

    buildBossRoom();  // out through an edge and back in
    EXPECT_EQ(game.bossSlot7, -1);
    EXPECT_FALSE(game.bossActive7);
    EXPECT_TRUE(game.bossActive5);
    hit(gunner());
    EXPECT_EQ(gunner().hitPoints, 25);
}

TEST_F(BossTest, APartThatDiesInAHazardIsNoLongerActive) {
    setCell(8, floorRow, 27);  // the parts stand on a hazard
    placePlayer(8 * 57 + 28 - 150);
    gunner().hitPoints = 1;
    const int32_t slot = game.bossSlot5;
    enemySteps(slot, 1);
    EXPECT_EQ(at(slot).type, -1);
    EXPECT_FALSE(game.bossActive5);

    // The damage now goes past the gunner.
    game.bossActive7 = false;
    last().hitPoints = 20;
    hit(last());
    EXPECT_EQ(last().hitPoints, 15);
}

TEST_F(BossTest, TheLastPartsDeathOpensTheFinalMessage) {
    game.messagePageCounts.at(17) = 3;
    Enemy& part = last();
    part.hitPoints = 0;
    part.enemyStep(game);
    EXPECT_EQ(part.type, -1);
    EXPECT_FALSE(game.bossActive6);
    EXPECT_TRUE(game.messageChained);
    EXPECT_EQ(game.messagePagesLeft, 3);
    EXPECT_GE(shotsInUse(game.enemyShots, shot::Spark), 1);
}

TEST_F(BossTest, TheLastPartActsOnlyOnceTheChargerIsGone) {
    Enemy& part = last();
    placePlayer(8 * 57 + 28 + 5);  // touching it
    game.graceSteps = 5;
    enemySteps(part.slot, 1);
    EXPECT_EQ(game.health, 20);  // the charger still stands

    game.bossActive7 = false;
    enemySteps(part.slot, 2);
    EXPECT_EQ(game.health, 12);  // 4 a step, grace or not

    // A player more above it than aside draws a shot upwards.
    placePlayer(8 * 57 + 28 + 40, 5);
    part.timer = 801;
    part.enemyStep(game);
    Projectile* up = firstShot(game.enemyShots, 2);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->vx, 0);
    EXPECT_LT(up->vy, 0);
}

TEST_F(BossTest, TheChargerHitsOncePerChargeUntilFourteenHundredMilliseconds) {
    for (int32_t s : {game.bossSlot5, game.bossSlot6}) at(s).type = -1;
    Enemy& part = charger();
    part.animRunning = true;
    placePlayer(8 * 57 + 28 + 10, 9);
    game.playerY += 2 * 256;  // a little below: 0 < |dy| < 38
    part.facingRight = true;
    std::vector<int32_t> hitsAt;
    for (int32_t step = 0; step < 60; ++step) {
        game.health = 20;
        part.animRunning = true;
        part.enemyStep(game);
        if (game.health < 20) hitsAt.push_back(step);
    }
    ASSERT_GE(hitsAt.size(), 2u);
    EXPECT_TRUE(game.bossCharging);
    // From 700 ms into the charge (its 18th step); the next hit once 1400 ms
    // have passed since the last one.
    EXPECT_EQ(hitsAt[0], 17);
    EXPECT_EQ(hitsAt[1] - hitsAt[0], 36);
}

// The boss of the demo data's last level, fought with the ray from the left
// of the room's hazard pit, which the parts walk into: every part falls, the
// last part last, and its death opens the final message. No part becomes a
// critter.
TEST(BossOnDemoData, TheRayAndThePitBeatTheBossAndTheLastPartOpensTheFinalMessage) {
    test::DemoDataFolders folders;
    if (!folders.available()) GTEST_SKIP() << "no demo data set";
    {
        Game game(nullptr);
        fillKeyCodes();
        game.readGameData();
        for (game.loadStep = 0; game.loadStep <= 16;) game.loadingStep();
        game.weaponsOwned = 0x40;  // the ray only: no wrench swings at close range
        game.currentWeapon = 6;
        game.ammo.at(6) = 1;
        game.startLevel(14, 1);
        ASSERT_TRUE(game.bossActive5 && game.bossActive6 && game.bossActive7);
        Enemy& last = *game.enemies.at(game.bossSlot6);
        // On the floor (row 10) just short of the acid the parts must cross.
        game.playerX = last.x - 260 * 256;
        game.playerY = 9 * 38 * 256;
        game.facingRight = true;
        game.keyEvent(keycode::Select, true);  // fire held: the ray repeats
        std::vector<int32_t> fallen;
        for (int32_t step = 0; step < 2000 && game.bossActive6; ++step) {
            game.health = 20;  // the test is about the boss, not the player
            game.ammo.at(6) = 1;
            game.tickMillis = 41;
            game.update();
            for (int32_t type : {enemytype::BossPart7, enemytype::BossPart5, enemytype::BossPart6}) {
                const bool active = type == 5 ? game.bossActive5 : type == 6 ? game.bossActive6 : game.bossActive7;
                if (!active && std::find(fallen.begin(), fallen.end(), type) == fallen.end()) fallen.push_back(type);
            }
            for (int32_t s = 0; s < 10; ++s) ASSERT_NE(game.enemies.at(s)->variant, 24) << "a part became a critter";
        }
        ASSERT_EQ(fallen.size(), 3u);
        EXPECT_EQ(fallen.back(), enemytype::BossPart6);
        EXPECT_TRUE(game.messageChained);
        EXPECT_EQ(game.messagePagesLeft, game.messagePageCounts.at(17));
        EXPECT_EQ(game.levelMorphs, 0);
    }
}

}  // namespace
}  // namespace tn
