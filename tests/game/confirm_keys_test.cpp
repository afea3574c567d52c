// The key that confirms a screen belongs to that screen: a press that resumes
// the level from the pause menu or closes a message box neither fires, jumps
// nor swings in the level, however short or long; a fresh press does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game_fixture.h"
#include "runtime/key_codes.h"

namespace tn {
namespace {

constexpr int32_t kSelect = -5, kUp = -1;
constexpr int32_t kFrameMillis = 17;  // a 60 fps frame

struct ConfirmKeys : ::testing::Test {
    test::DemoDataFolders folders;
    std::unique_ptr<Game> game;

    void SetUp() override {
        if (!folders.available()) GTEST_SKIP() << "no demo data set";
        game = std::make_unique<Game>(nullptr);
        fillKeyCodes();
        game->readGameData();
        for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
        game->currentLevel = 1;
        game->hintFlags = game->hintFlags2 = 0;
        game->secretItems = 0;
        game->storySpotArmed = false;
        game->startLevel(1, 0);
        for (int32_t i = 0; i < game->enemyAlive.length; ++i) game->enemyAlive.at(i) = 0;
        for (int32_t i = 0; i < game->roomFresh.length; ++i) game->roomFresh.at(i) = 0;
        game->buildRoom(0, true);
        game->weaponsOwned |= 2;
        game->currentWeapon = 1;
        game->ammo.at(1) = 50;
        // Off the ship, where a closed message would leave the level.
        game->keyEvent(keycode::Right, true);
        frames(40);
        game->keyEvent(keycode::Right, false);
        frames(40);
        ASSERT_FALSE(game->atShip);
    }
    void frames(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            game->tickMillis = kFrameMillis;
            game->update();
        }
    }
    // A press of the key held for the given time, then a second of play.
    void press(int32_t code, int32_t millis) {
        game->keyEvent(code, true);
        frames((millis + kFrameMillis - 1) / kFrameMillis);
        game->keyEvent(code, false);
        frames(60);
    }
    void pause() {
        game->returnState = game->gameState;
        game->gameState = screen::PauseMenu;
        game->menuCursor = 0;
        frames(5);
    }
};

TEST_F(ConfirmKeys, ResumingFromThePauseMenuFiresNothingAFreshPressDoes) {
    for (int32_t millis : {30, 90, 400}) {
        pause();
        const int32_t rowBefore = game->playerRow;
        press(kSelect, millis);
        EXPECT_EQ(game->gameState, screen::Playing) << millis << " ms";
        EXPECT_EQ(game->ammo.at(1), 50) << "a " << millis << " ms press that resumed fired";
        EXPECT_EQ(game->playerRow, rowBefore) << millis << " ms";
    }
    press(kSelect, 30);
    EXPECT_EQ(game->ammo.at(1), 49) << "a fresh press in the level fires";
}

TEST_F(ConfirmKeys, ClosingAMessageFiresNothing) {
    for (int32_t millis : {30, 100, 400}) {
        game->messageChained = false;
        game->messagePagesLeft = 0;
        game->messageFirstId = -1;
        game->messageNextStart = -1;  // one screenful (the painter would say so)
        game->messageFresh = true;
        game->openMessage(79);
        frames(20);
        ASSERT_TRUE(game->messageOpen);
        press(kSelect, millis);
        EXPECT_FALSE(game->messageOpen) << millis << " ms";
        EXPECT_EQ(game->ammo.at(1), 50) << "a " << millis << " ms press that closed the message fired";
    }
}

// The jump key of the level (Space gives up there) still jumps after a
// resume, and a direction held through the menu keeps walking.
TEST_F(ConfirmKeys, OtherKeysKeepTheirMeaningAfterAResume) {
    pause();
    press(kSelect, 30);
    const int32_t x = game->playerX;
    game->keyEvent(keycode::Right, true);
    frames(20);
    pause();
    press(kSelect, 30);
    EXPECT_GT(game->playerX, x + 256) << "right held through the pause walks on";
    game->keyEvent(keycode::Right, false);
    frames(30);
    game->keyEvent(kUp, true);
    frames(3);
    EXPECT_GE(game->jumpPhase, 0) << "a fresh up jumps";
    game->keyEvent(kUp, false);
    frames(60);
}

}  // namespace
}  // namespace tn
