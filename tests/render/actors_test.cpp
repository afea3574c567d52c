// Painting enemies, shots and effects: which sprite each pose uses, the
// turret's aiming pose, and the freeing of finished effects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat_fixture.h"
#include "runtime/graphics.h"
#include "runtime/sprite.h"
#include "support/sprite_data_writer.h"

namespace tn {
namespace {

constexpr uint32_t blank = 0xFF000000;

struct ActorPaintTest : test::CombatRoom {
    Graphics g;
    std::vector<std::unique_ptr<Image>> images;
    std::vector<std::unique_ptr<Sprite>> sprites;

    ActorPaintTest() {
        game.cameraX = -300;
        game.cameraY = -200;
        std::fill(g.pixels.begin(), g.pixels.end(), blank);
    }
    // Colour of sprite i of a table: one 6 x 6 square each, told apart by colour.
    static uint32_t colourOf(int32_t i) { return 0xFF000000u | static_cast<uint32_t>(0x10 * (i + 1)); }
    Arr<Sprite*> table(int32_t n) {
        Arr<Sprite*> t(n);
        for (int32_t i = 0; i < n; ++i) {
            images.push_back(std::make_unique<Image>(6, 6, colourOf(i)));
            auto s = std::make_unique<Sprite>();
            s->width = 6;
            s->height = 6;
            s->image = images.back().get();
            t.at(i) = s.get();
            sprites.push_back(std::move(s));
        }
        return t;
    }
    uint32_t pixel(int32_t x, int32_t y) const { return g.pixels[static_cast<size_t>(y) * g.width + x]; }
    bool drawn() const {
        for (uint32_t p : g.pixels) {
            if (p != blank) return true;
        }
        return false;
    }
    // The colour found inside the square drawn at (x, y), whichever way it is flipped.
    uint32_t squareAt(int32_t x, int32_t y) const { return pixel(x + 2, y + 2); }
};

TEST_F(ActorPaintTest, EnemiesWithAnEvenFrameHintAreNotDrawn) {
    game.enemyFrames = Arr<Arr<Sprite*>>(8);
    game.enemyFrames.at(3) = table(9);
    Enemy& e = spawn(7, 14);
    e.paintEnemy(game, g, 2, game.cameraX, game.cameraY);
    EXPECT_FALSE(drawn());
    e.paintEnemy(game, g, 1, game.cameraX, game.cameraY);
    EXPECT_TRUE(drawn());
}

TEST_F(ActorPaintTest, TurretsPickTheirSpritesByMountAndAim) {
    game.enemyFrames = Arr<Arr<Sprite*>>(8);
    game.enemyFrames.at(3) = table(11);
    struct Case {
        int32_t mount;
        bool facingRight, aimOut;
        int32_t dataByte;  // at (action + 24) * 5 of the enemy table, -1: the table is too short
        int32_t third;     // sprite drawn last
    };
    const Case cases[] = {
        {0, true, false, 0, 2}, {2, true, false, 0, 8}, {3, false, false, 0, 8},
        {0, true, true, -1, 2},  // the aiming byte lies outside the 64-byte table: resting pose
        {0, true, true, 1, 5},   // inside a longer table: 2 + (1 + 2)
        {2, true, true, 2, 8},   // 8 + 4 is beyond the table: resting pose
    };
    for (const Case& c : cases) {
        std::fill(g.pixels.begin(), g.pixels.end(), blank);
        game.enemyData = Arr<int8_t>(c.dataByte < 0 ? 64 : 200);
        if (c.dataByte >= 0) game.enemyData.at(120) = static_cast<int8_t>(c.dataByte);
        Enemy& e = spawn(7, 14);
        e.mount = c.mount;
        e.facingRight = c.facingRight;
        e.aimOut = c.aimOut;
        e.action = 0;
        EXPECT_NO_THROW(e.paintEnemy(game, g, 1, game.cameraX, game.cameraY)) << c.mount << c.aimOut;
        // Flags with bit 1 mirror the sprite around x + 35, else it starts at x - 22.
        const int32_t f = c.mount == 0   ? (c.facingRight ? 0 : 2)
                          : c.mount == 2 ? (c.facingRight ? 2 : 3)
                                         : (c.facingRight ? 0 : 1);
        const int32_t sx = game.cameraX + e.pixelX() + ((f & 2) != 0 ? 35 - 6 : -22);
        const int32_t sy = game.cameraY + (e.y >> 8) - game.actorHeight + ((f & 1) != 0 ? 100 - 6 : 50);
        const bool recoil = c.aimOut && c.dataByte == 1;
        EXPECT_EQ(squareAt(sx, sy + (recoil ? 1 : 0)), colourOf(c.third)) << c.mount << " " << c.dataByte;
    }
}

TEST_F(ActorPaintTest, ShotsUseTheirSpriteTurnedToTheirDirection) {
    game.shotFrames = table(24);
    struct Case {
        int32_t type, vx, vy, sprite;
    };
    const Case cases[] = {{2, 512, 0, 4}, {2, 0, 512, 16}, {2, 0, -512, 16}, {19, -512, 0, 6}, {3, 0, 0, 11}};
    for (const Case& c : cases) {
        std::fill(g.pixels.begin(), g.pixels.end(), blank);
        Projectile& p = *game.playerShots.at(0);
        p.type = c.type;
        p.x = 400 * 256;
        p.y = 300 * 256;
        p.vx = c.vx;
        p.vy = c.vy;
        p.paintShot(game, g);
        // Mirrored and flipped sprites extend left of and above their point.
        const int32_t x = c.vx < 0 ? 100 - 6 : 100;
        const int32_t y = 100 - game.pickupHeight / 2 - (c.vx == 0 && c.vy > 0 ? 6 : 0);
        EXPECT_EQ(squareAt(x, y), colourOf(c.sprite)) << c.type << " " << c.vy;
    }
}

TEST_F(ActorPaintTest, BlastsRaysAndSeekersAreDrawnInTheirColours) {
    struct Case {
        int32_t type, age, vx;
        int32_t x, y;  // a pixel that must carry the colour
        uint32_t colour;
    };
    const Case cases[] = {
        {9, 0, 512, 100 - 84 + 4, 100, 0xFFFFFFFF},  // white on its first step
        {11, 1, 512, 100 - 84 + 4, 100, 0xFFFF0000},
        {16, 1, 512, 100 - 84 - 5 + 8, 100 - 8, 0xFF00FFFF},
        {13, 1, 512, 100, 100, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        std::fill(g.pixels.begin(), g.pixels.end(), blank);
        Projectile& p = *game.playerShots.at(0);
        p.type = c.type;
        p.x = p.trailX1 = p.trailX2 = 400 * 256;
        p.y = p.trailY1 = p.trailY2 = 300 * 256;
        p.vx = c.vx;
        p.age = c.age;
        p.halfWidth = 84;
        p.paintShot(game, g);
        EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.type;
    }
}

TEST_F(ActorPaintTest, FinishedEffectsFreeTheirSlotsAndSlotlessOnesAreNeverDrawn) {
    game.effectFrames = table(1);
    Projectile& p = *game.playerShots.at(0);
    p.type = shot::BombBlast;
    p.effectSlot = 0;
    p.x = 400 * 256;
    p.y = 300 * 256;
    p.paintShot(game, g);
    EXPECT_FALSE(drawn());
    EXPECT_EQ(p.type, shot::BombBlast);

    // An effect of 100 ms: drawn while it plays, freed when it has run out.
    const std::vector<uint8_t> set = test::animationSetEntry({{1, {{100, 0, 0, 0, 0}}}}, {{{0, 0, 0}}});
    ASSERT_TRUE(game.animations.loadSet(1027, set.data(), static_cast<int32_t>(set.size())));
    p.effectSlot = 4;
    game.effectOwners.at(4) = 4;
    game.startAnimation(game.enemySlotCount + 4, 1027, 0);
    game.frameMillis = 40;
    p.paintShot(game, g);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(p.type, shot::BombBlast);
    game.frameMillis = 100;
    p.paintShot(game, g);
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.effectSlot, -1);
    EXPECT_EQ(game.effectOwners.at(4), -1);
}

}  // namespace
}  // namespace tn
