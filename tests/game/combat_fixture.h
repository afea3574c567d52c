// A room set up directly in the game's arrays for the enemy, weapon and
// boss tests: an open room with a floor under row 9, the tables those rules
// read, and a player standing on that floor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/constants.h"
#include "game/game.h"
#include "game/map_codes.h"
#include "game_fixture.h"

namespace tn::test {

struct CombatRoom : ::testing::Test {
    GameFolders folders;
    Game game{nullptr};

    static constexpr int32_t floorRow = 10;  // the floor cells; actors stand in row 9

    CombatRoom() {
        createObjects(game);
        game.currentLevel = 5;
        game.currentRoom = 0;
        game.roomMaps = Arr<int8_t>(12);
        for (int32_t c = 0; c < 28; ++c) setCell(c, floorRow, mapcode::Girder);
        for (int32_t i = 0; i < game.effectOwners.length; ++i) game.effectOwners.at(i) = -1;
        for (int32_t i = 0; i < 50; ++i) {
            game.crateKind.at(i) = -1;
            game.crateAbove.at(i) = -1;
            game.crateBelow.at(i) = -1;
        }
        game.setupTileLayer(28, 18, nullptr, cellWidth, cellHeight);
        for (int32_t i = 0; i < 12; ++i) game.pickupKind.at(i) = -1;
        for (int32_t i = 0; i < 3; ++i) game.switchColumn.at(i) = -1;
        game.enemyAlive.at(0) = -1;
        game.enemyAlive.at(1) = -1;

        game.variantHitPoints = filled(29, 10);
        game.variantDamage = filled(29, 3);
        game.variantBolts = filled(29, 2);
        game.variantBurst = filled(29, 3);
        game.typeCooldown = filled(8, 2);
        game.shotDamage = filled(31, 8);
        game.shotHalfWidth = filled(31, 4);
        game.shotHalfHeight = filled(31, 4);
        game.shotSpeed = filled(31, 8);
        game.messagePageCounts = filled(52, 1);
        game.enemyBodyX = filled(8, 8);
        game.enemyBodyY = filled(8, 0);
        game.enemyBodyWidth = filled(8, 16);
        game.enemyBodyHeight = filled(8, 44);
        game.enemyAttackX = filled(8, 0);
        game.enemyAttackY = filled(8, 10);
        game.enemyAttackWidth = filled(8, 30);
        game.enemyAttackHeight = filled(8, 20);
        game.actorHeight = 44;  // an enemy's box top is 6 below its pixel y
        game.bodyLeft = 8;
        game.bodyTop = 0;
        game.bodyWidth = 16;
        game.bodyHeight = 40;
        game.pickupWidth = 14;
        game.pickupHeight = 16;
        game.crateWidth = 20;
        game.crateHeight = 20;
        for (int32_t k = 0; k < 2; ++k) {
            game.swingX.at(k) = 4;
            game.swingY.at(k) = -10;
            game.swingWidth.at(k) = 40;
            game.swingHeight.at(k) = 40;
        }
        game.cameraX = -300;  // the room from x 300 to 540 is on screen
        game.cameraY = -200;
        game.frameMillis = 40;
        game.health = 20;
        game.weaponsOwned = 0xFF;
        placePlayer(400);
    }

    static Arr<int8_t> filled(int32_t n, int32_t value) {
        Arr<int8_t> a(n);
        for (int32_t i = 0; i < n; ++i) a.at(i) = static_cast<int8_t>(value);
        return a;
    }

    // Map code and collision code of a cell, with its floor bit.
    void setCell(int32_t c, int32_t r, int32_t code) {
        game.mapColumns.at(c).at(r) = static_cast<int8_t>(code);
        game.cellMap.at(c).at(r) = static_cast<int8_t>(code);
        const int32_t bit = 1 << r;
        if (mapcode::isFloor(code)) {
            game.floorMask.at(c) |= bit;
        } else {
            game.floorMask.at(c) &= ~bit;
        }
    }
    void wall(int32_t c, int32_t fromRow, int32_t toRow) {
        for (int32_t r = fromRow; r <= toRow; ++r) setCell(c, r, mapcode::WallFirst);
    }

    // The player standing on the floor at pixel x.
    void placePlayer(int32_t px, int32_t row = floorRow - 1) {
        game.playerX = px * 256;
        game.playerY = row * cellHeight * 256;
        game.playerRow = row;
    }

    // An enemy of a variant spawned in cell (c, row 9) into slot s.
    Enemy& spawn(int32_t c, int32_t variant, int32_t s = 0, int32_t r = floorRow - 1) {
        game.spawnEnemy(c, r, variant, s);
        return *game.enemies.at(s);
    }
    Enemy& at(int32_t s) { return *game.enemies.at(s); }

    void enemySteps(int32_t s, int32_t n) {
        for (int32_t k = 0; k < n; ++k) {
            Enemy& e = at(s);
            if (e.type == -1) return;
            e.enemyStep(game);
            e.enemyAnimStep(game);
        }
    }

    int32_t shotsInUse(const Arr<Projectile*>& shots, int32_t type) {
        int32_t n = 0;
        for (int32_t i = 0; i < shots.length; ++i) n += shots.at(i)->type == type ? 1 : 0;
        return n;
    }
    Projectile* firstShot(const Arr<Projectile*>& shots, int32_t type) {
        for (int32_t i = shots.length - 1; i >= 0; --i) {
            if (shots.at(i)->type == type) return shots.at(i);
        }
        return nullptr;
    }
    int32_t pickups(int32_t kind) {
        int32_t n = 0;
        for (int32_t i = 0; i < 12; ++i) n += game.pickupKind.at(i) == kind ? 1 : 0;
        return n;
    }
    int32_t boltPickups() { return pickups(0) + pickups(1); }
    bool alive(int32_t spawnIndex) {
        const int32_t e = spawnIndex + 10 * game.currentRoom;
        return (game.enemyAlive.at(e >> 5) & (1 << (e & 31))) != 0;
    }
};

}  // namespace tn::test
