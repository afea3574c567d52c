// Messages, results and score, new games, challenges, the galaxy map, the
// vendor and the in-game menus, on a game loaded from the fixture packs.
#include <gtest/gtest.h>

#include <functional>

#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/host_display.h"
#include "game/game.h"
#include "game/plover_midlet.h"
#include "game_fixture.h"
#include "support/recording_display.h"
#include "tools/pack_writer/pack_writer.h"
#include "runtime/folders.h"
#include "runtime/graphics.h"
#include "runtime/record_store.h"

namespace tn {
namespace {

// Keys as the stepped states see them in menuKey.
constexpr int32_t kUp = 1, kLeft = 2, kRight = 5, kDown = 6, kSelect = 8, kBack = 29;

struct ProgressionTest : ::testing::Test {
    test::GameFolders folders;
    std::unique_ptr<Game> game;
    Graphics g;
    std::vector<std::string> texts;
    test::FixturePacks packs = test::standardPacks();

    void SetUp() override {
        for (int32_t k = 0; k < test::fixture::textCount; ++k) texts.push_back("T" + std::to_string(k));
        packs.set(2076, test::roomFile(3, 1, 2));  // level 3 starts in its room 2
    }
    // Loads everything the loading sequence loads, with the texts above.
    void load() {
        packs.set(2098, tools::textTable(texts));
        ASSERT_TRUE(folders.writePacks(packs));
        game = std::make_unique<Game>(nullptr);
        game->readGameData();
        for (game->loadStep = 0; game->loadStep <= 16;) game->loadingStep();
    }
    void key(int32_t k) {
        game->menuKey = k;
        game->stateKeys();
    }
    // The keys of an open message, with the up bit as a press would set it.
    void messageKey(int32_t k) {
        game->pressedKeys = k == kUp ? keybit::Up : 0;
        game->latchDirectionFlags();
        game->messageKeys(k);
        if (game->messageOpen) game->paintMessageBox(g);
    }
    void openTrigger(int32_t message) {
        game->messageChained = true;
        game->messagePagesLeft = game->messagePageCounts.at(message);
        game->openMessage(messageStartIds.at(message));
        game->paintMessageBox(g);
    }
    // Select on the ship's prompt, playing with this save slot.
    void leaveAtTheShip(int32_t slot) {
        game->saveSlot = slot;
        game->destinations = 0x13;
        game->atShip = true;
        game->openMessage(358);
        game->paintMessageBox(g);
        messageKey(kSelect);
    }
};

TEST_F(ProgressionTest, MessagePagesForwardByScreenfulsAndBack) {
    // Message 20 (text ids 120..122): its first page is longer than two lines.
    std::string longPage;
    for (int i = 0; i < 30; ++i) longPage += "AB ";
    // Must come before load(), which writes the texts into the pack. The page is 90 characters
    // long.
    texts[120] = longPage;
    load();
    game->messagePageCounts.at(20) = 3;
    openTrigger(20);
    EXPECT_EQ(game->messageId, 120);
    // Above zero means that the page goes on past what the box shows, and gives the place where
    // the next screenful starts. Without it the rest of the test would page through nothing.
    ASSERT_GT(game->messageNextStart, 0);
    const int32_t second = game->messageNextStart;
    messageKey(kSelect);  // the next screenful of the same page
    EXPECT_EQ(game->messageId, 120);
    EXPECT_EQ(game->messagePageStart, second);
    while (game->messageId == 120) messageKey(kSelect);
    EXPECT_EQ(game->messageId, 121);
    messageKey(kSelect);
    EXPECT_EQ(game->messageId, 122);
    // The count includes the page on show: 3 at text 120, 2 at 121 and 1 at 122. Going back a page
    // therefore has to add one again.
    EXPECT_EQ(game->messagePagesLeft, 1);

    messageKey(kUp);  // back a page
    EXPECT_EQ(game->messageId, 121);
    EXPECT_EQ(game->messagePagesLeft, 2);
    EXPECT_EQ(game->messageText.text(), u"T121");
    messageKey(kDown);  // only up pages back
    EXPECT_EQ(game->messageId, 121);
    messageKey(kUp);
    messageKey(kUp);  // not before the first page
    EXPECT_EQ(game->messageId, 120);
    EXPECT_EQ(game->messagePagesLeft, 3);
    EXPECT_FALSE(game->messageFresh);  // a page closed before

    while (game->messageOpen) messageKey(kSelect);
    // Closing the last page leaves its id in place. What marks the end is the count at 0 and the
    // first id at -1.
    EXPECT_EQ(game->messageId, 122);
    EXPECT_EQ(game->messagePagesLeft, 0);
    EXPECT_EQ(game->messageFirstId, -1);
}

TEST_F(ProgressionTest, ClosingAFirstPageUnlocksItsDestinations) {
    load();
    struct Case {
        int32_t message, newest, added, weapons, doors;
    };
    // Each row gives the message, the newest destination, the bits added, the weapons and the
    // doors after its first page. Message 1 adds bits 2, 18 and 20 to the starting 1, so 0x140005
    // is left. Message 2 adds weapon 5 to 3, giving 0x23, and message 9 clears door bit 7.
    const Case cases[] = {
        {0, 0x80000, 0x80000, 3, -1},  {1, 4, 0x140004, 3, -1},     {2, 8, 8, 0x23, -1}, {9, 8, 0x80, 3, ~0x80},
        {16, 0x20000, 0x24000, 3, -1}, {17, 0x4000, 0x8000, 3, -1}, {20, 0, 0, 3, -1},
    };
    for (const Case& c : cases) {
        // Destinations are added to what is there, so each case starts from the same values. Bits
        // left by the case before would hide a missing unlock.
        game->destinations = 1;
        game->newDestination = 0;
        game->weaponsOwned = 3;
        game->doorBits = -1;
        game->gameState = screen::Playing;
        game->messagePageCounts.at(c.message) = 2;  // the unlock comes with the first page
        openTrigger(c.message);
        messageKey(kSelect);
        EXPECT_EQ(game->newDestination, c.newest) << c.message;
        EXPECT_EQ(game->destinations, 1 | c.added) << c.message;
        EXPECT_EQ(game->weaponsOwned, c.weapons) << c.message;
        EXPECT_EQ(game->doorBits, c.doors) << c.message;
        EXPECT_TRUE(game->messageOpen) << c.message;  // its second page
        EXPECT_EQ(game->messageId, messageStartIds.at(c.message) + 1);
        // The second page closes without another unlock being looked for, as all the checks on
        // progress were made while it was open.
        messageKey(kSelect);
        EXPECT_FALSE(game->messageOpen);
    }
}

TEST_F(ProgressionTest, LastPagesEndTheLevelOrTheGame) {
    load();
    // A one-page message: its first page is also its last, so a single key both closes it and ends
    // the level.
    openTrigger(5);
    messageKey(kSelect);
    EXPECT_EQ(game->gameState, screen::Results);
    EXPECT_EQ(game->resultsPage, 0);

    game->gameState = screen::Playing;
    openTrigger(20);  // not a level's closing message
    messageKey(kSelect);
    EXPECT_EQ(game->gameState, screen::Playing);

    // Message 17 ends in the ending instead of the results, with its 16 frames already set up by
    // the same key.
    openTrigger(17);
    messageKey(kSelect);
    EXPECT_EQ(game->gameState, screen::Ending);
    EXPECT_EQ(game->endingFrames.length, 16);
}

TEST_F(ProgressionTest, TheEndingPlaysEvenWhenTheProgressRecordCannotBeWritten) {
    load();
    // The saves folder lies under a plain file: no record can be written there.
    const std::string blocker = folders.data() + "/RP1";
    // Changed only after load(), so the game itself loads normally and just the later writing of
    // the record fails.
    setSavesFolder(blocker + "/saves");
    openTrigger(17);
    messageKey(kSelect);
    EXPECT_EQ(game->gameState, screen::Ending);
    EXPECT_FALSE(game->endingFrames.isNull());
}

TEST_F(ProgressionTest, AtTheShipTheLevelIsLeftForTheMapAndSaved) {
    load();
    game->newDestination = 0x10;
    leaveAtTheShip(1);
    EXPECT_EQ(game->gameState, screen::GalaxyMap);
    EXPECT_EQ(game->menuCursor, 4);
    EXPECT_FALSE(game->messageOpen);
    EXPECT_EQ(readRecord(2).length, PloverMIDlet::saveRecordSize);

    // Up at the ship closes the prompt and stays.
    game->gameState = screen::Playing;
    game->openMessage(358);
    messageKey(kUp);
    EXPECT_FALSE(game->messageOpen);
    EXPECT_EQ(game->gameState, screen::Playing);
}

// A level jumped into from the command line has no save slot.
TEST_F(ProgressionTest, AtTheShipAGameWithoutASlotGoesToTheMapUnsaved) {
    load();
    leaveAtTheShip(-1);
    EXPECT_EQ(game->gameState, screen::GalaxyMap);
    EXPECT_FALSE(game->messageOpen);
    for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(readRecord(r).length, 0) << r;
}

TEST_F(ProgressionTest, AbandoningAChallengeAtTheShipSavesTheBoughtWeapons) {
    load();
    game->saveSlot = 0;
    game->destinations = 0x13;
    // Every weapon but number 6. Challenge 5 swaps this for bit 1 alone, and the full set has to
    // be back before the game is saved, or the save would hold just the challenge's weapon.
    game->weaponsOwned = 0xBF;
    game->menuCursor = 5;  // challenge 5: weapon 1 only
    game->gameState = screen::ChallengeList;
    key(kSelect);
    EXPECT_EQ(game->weaponsOwned, 2);
    ASSERT_TRUE(game->challengeActive);
    game->gameState = screen::Playing;
    game->atShip = true;
    game->openMessage(358);
    game->paintMessageBox(g);
    messageKey(kSelect);
    EXPECT_EQ(game->gameState, screen::ChallengeList);
    EXPECT_FALSE(game->challengeActive);
    EXPECT_EQ(game->weaponsOwned, 0xBF);
    const Arr<int8_t> saved = readRecord(1);
    ASSERT_EQ(saved.length, PloverMIDlet::saveRecordSize);
    // Byte 13 of the record holds the weapons. It is signed, so 0xBF reads as -65 until it is
    // masked.
    EXPECT_EQ(saved.at(13) & 0xFF, 0xBF);
}

TEST_F(ProgressionTest, ResultsPagesScoreTheLevelAndSkipTheAwardsWhenNoneWasWon) {
    load();
    // The last two numbers of a case are the score once page 1 has been added up and the number of
    // keys from the first page to the menu.
    struct Case {
        int32_t kills, morphs, shots, hits;
        bool hurt;
        bool noKill, accuracy, special;
        int32_t scoreAfterPage1, pagesBeforeMenu;
    };
    // A kill is worth 100, the one secret 1000, and bolts count one each. The second row gives 2 *
    // 100 + 1000 + 50 = 1250, and its accuracy award then brings it to 101250. The third stays at
    // 1350.
    const Case cases[] = {
        // No kills and no shots: no accuracy award.
        {0, 0, 0, 0, false, true, false, false, 1000 + 50, 3},
        // Every shot hit, unhurt.
        {2, 0, 4, 4, false, false, true, false, 200 + 1000 + 50, 3},
        // Hurt: no award at all, so page 2 is skipped; the special award alone is worth nothing.
        {3, 3, 4, 4, true, false, false, true, 300 + 1000 + 50, 2},
    };
    for (const Case& c : cases) {
        // Comes before the fields are filled, so that nothing of the previous case is left in the
        // statistics.
        game->resetLevelStats();
        game->levelKills = c.kills;
        game->levelMorphs = c.morphs;
        game->levelShots = c.shots;
        game->levelHits = c.hits;
        game->damageTaken = c.hurt;
        game->levelSecrets = 1;
        game->levelBolts = 50;
        game->levelTime = 5000;
        game->gameState = screen::Results;
        // The key below is the first one. An unhurt level takes two more, through the awards page,
        // and a hurt one takes one more.
        int32_t pages = 1;
        key(kSelect);
        EXPECT_EQ(game->resultsPage, 1);
        EXPECT_EQ(game->noKillAward, c.noKill) << c.kills;
        EXPECT_EQ(game->accuracyAward, c.accuracy) << c.kills;
        EXPECT_EQ(game->specialAward, c.special) << c.kills;
        EXPECT_EQ(game->levelScore, c.scoreAfterPage1) << c.kills;
        while (game->gameState == screen::Results) {
            game->resultsKeys();
            pages += 1;
        }
        EXPECT_EQ(pages, c.pagesBeforeMenu) << c.kills;
        // The special award adds its 10000 only when the awards page is passed. The hurt case has
        // the flag set but skips that page, so it gets nothing.
        const int32_t awards =
            (c.noKill ? 100000 : 0) + (c.accuracy ? 100000 : 0) + (c.pagesBeforeMenu == 3 && c.special ? 10000 : 0);
        EXPECT_EQ(game->levelScore, c.scoreAfterPage1 + awards) << c.kills;
        EXPECT_EQ(game->gameState, screen::SaveOrReplay);
        EXPECT_EQ(game->resultsPage, 0);
    }
}

TEST_F(ProgressionTest, EnemiesLeftInRoomsSpoilTheSpecialAward) {
    load();
    game->resetLevelStats();
    game->levelKills = 2;
    game->levelMorphs = 2;
    // As many morphs as kills would earn the special award, as in the hurt case of the results
    // test. One enemy left in a single room is enough to lose it, and the sum over the rooms is
    // kept in enemySumStored.
    game->roomEnemiesLeft.at(3) = 1;
    game->results(1);
    EXPECT_FALSE(game->specialAward);
    EXPECT_EQ(game->enemySumStored, 1);
}

TEST_F(ProgressionTest, NewGameStartsTheOpeningLevelAndItsReplayRestartsThere) {
    load();
    game->loadLevel(3);         // a level with another start room was loaded before
    game->totalScore = 123456;  // the last game's
    game->newGame();
    EXPECT_EQ(game->totalScore, 0);  // Deliberate-fault check: it used to carry over
    EXPECT_EQ(game->gameState, screen::NewGameReady);
    EXPECT_EQ(game->currentLevel, 1);
    EXPECT_EQ(game->weaponsOwned, 3);
    EXPECT_EQ(game->ammo.at(1), 100);
    EXPECT_EQ(game->ammo.at(2), startAmmo.at(2));
    EXPECT_EQ(game->destinations, 1);
    EXPECT_EQ(game->reservedProgress, -1);
    EXPECT_EQ(game->playerX, 2 * 0x3900 + 5632);
    EXPECT_EQ(game->playerY, 13 * 9728);
    EXPECT_EQ(game->cameraX, -22);
    EXPECT_EQ(game->previousStartRoom, game->levelStartRoom);
}

TEST_F(ProgressionTest, BonusRunStartsOnceAndThenReturnsToTheTitle) {
    load();
    // A cleared bit is a found collectible. Bits 0 to 2 are clear, and at 1000 points each they
    // make the 3000 checked below.
    game->secretItems = ~0x7;  // three collectibles found
    game->weaponsOwned = 0xFF;
    game->loadLevel(3);
    game->bonusRun();
    EXPECT_TRUE(game->bonusMode);
    EXPECT_EQ(game->gameState, screen::Playing);
    EXPECT_EQ(game->totalScore, 3000);
    // The run takes away weapon 5: 0xFF without 0x20.
    EXPECT_EQ(game->weaponsOwned, 0xDF);
    EXPECT_EQ(game->hintFlags2, -221);
    EXPECT_EQ(game->destinations, 0);
    EXPECT_EQ(game->reservedProgress, -1);
    EXPECT_EQ(game->previousStartRoom, game->levelStartRoom);
    // bonusMode is still set from the first call, and that is what sends the second one to the
    // title instead of into another run.
    game->bonusRun();
    EXPECT_EQ(game->gameState, screen::FrontEnd);
}

TEST_F(ProgressionTest, TheBonusRunStartsFromLevelOnesOwnStateNotTheBossLevels) {
    load();
    // What the boss level leaves behind.
    game->loadLevel(3);
    game->enemyAlive.at(0) = game->enemyAlive.at(1) = 0;
    for (int32_t i = 0; i < game->crateAlive.length; ++i) game->crateAlive.at(i) = 0;
    for (int32_t i = 0; i < game->roomFresh.length; ++i) game->roomFresh.at(i) = 1;
    game->levelKills = 40;
    game->levelTime = 600000;
    game->levelScore = 9000;
    game->damageTaken = true;
    game->restorePoint.doorBits = 5;
    game->restorePoint.destinations = 0x7FFFF;
    game->restorePoint.bolts = 7;
    game->restorePoint.weaponsOwned = 0xFF;
    game->restorePoint.newDestination = 0x4000;
    game->weaponsOwned = 0xFF;
    game->bolts = 4321;
    game->bonusRun();
    // Deliberate-fault check: all of these used to be the boss level's.
    EXPECT_EQ(game->enemyAlive.at(0), -1);
    EXPECT_EQ(game->enemyAlive.at(1), -1);
    for (int32_t i = 0; i < game->crateAlive.length; ++i) EXPECT_EQ(game->crateAlive.at(i), -1) << i;
    for (int32_t i = 0; i < game->roomFresh.length; ++i) {
        if (i != game->currentRoom) {
            EXPECT_EQ(game->roomFresh.at(i), 0) << i;
        }
    }
    EXPECT_EQ(game->levelKills, 0);
    EXPECT_EQ(game->levelTime, 0);
    EXPECT_EQ(game->levelScore, 0);
    EXPECT_FALSE(game->damageTaken);
    // A replay of the run's level puts back the run's start.
    EXPECT_EQ(game->restorePoint.doorBits, -1);
    EXPECT_EQ(game->restorePoint.destinations, 0);
    EXPECT_EQ(game->restorePoint.hintFlags2, -221);
    EXPECT_EQ(game->restorePoint.bolts, 4321);
    EXPECT_EQ(game->restorePoint.weaponsOwned, 0xDF);
    EXPECT_EQ(game->restorePoint.newDestination, 1);
    EXPECT_EQ(game->restorePoint.currentWeapon, 1);
}

TEST_F(ProgressionTest, EveryStartOfPlayForgetsAMessageLeftUnfinished) {
    load();
    game->destinations = 0x13;
    game->saveSlot = 0;
    PloverMIDlet::saveGameToSlot(*game, 0);
    struct Case {
        const char* what;
        std::function<void(Game&)> start;
    };
    // Deliberate-fault check: the pages still to come of a message cut short
    // used to chain on from the next game's first one-page message.
    const Case cases[] = {
        {"level", [](Game& g) { g.startLevel(3, 0); }},
        {"new game", [](Game& g) { g.newGame(); }},
        {"challenge", [](Game& g) { g.startChallenge(1); }},
        {"bonus run",
         [](Game& g) {
             g.bonusMode = false;
             g.bonusRun();
         }},
        {"loaded slot", [](Game& g) { PloverMIDlet::loadGameFromSlot(g, 0); }},
    };
    for (const Case& c : cases) {
        game->messagePagesLeft = 3;
        game->messageFirstId = 140;
        game->messageFresh = false;
        game->messageChained = true;
        c.start(*game);
        EXPECT_EQ(game->messagePagesLeft, 0) << c.what;
        EXPECT_EQ(game->messageFirstId, -1) << c.what;
        EXPECT_TRUE(game->messageFresh) << c.what;
        EXPECT_FALSE(game->messageChained) << c.what;
    }
}

// A loaded game with some bolts, a known set of weapons and no enemies. choose() enters a
// challenge through its list, enemyLeft() decides whether an enemy remains, and each call of
// challengeRules() is then one step of the rules.
struct ChallengeTest : ProgressionTest {
    void SetUp() override {
        ProgressionTest::SetUp();
        load();
        game->destinations = 0x13 | (1 << 20);
        game->weaponsOwned = 0xBF;
        game->bolts = 100;
        // Type -1 is an empty slot. Enemies left in the slots would keep a challenge from being
        // won.
        for (int32_t s = 0; s < 10; ++s) game->enemies.at(s)->type = -1;
    }
    // Sets the state to Playing directly, without loading the arena. Health and ammunition are
    // filled after the key, so the rules start from 20 health and 10 rounds for each weapon. A
    // failed assertion here leaves this method but not the calling test.
    void choose(int32_t n) {
        game->menuCursor = n;
        game->gameState = screen::ChallengeList;
        key(kSelect);
        ASSERT_EQ(game->gameState, screen::ChallengeBriefing);
        game->gameState = screen::Playing;
        game->health = 20;
        for (int32_t w = 0; w < 8; ++w) game->ammo.at(w) = 10;
    }
    void enemyLeft(bool alive) {
        game->enemies.at(0)->type = alive ? 1 : -1;
        // Hit points stay at 5 either way, so the type alone tells whether the enemy is there.
        game->enemies.at(0)->hitPoints = 5;
    }
};

TEST_F(ChallengeTest, EachRuleWinsOrLoses) {
    // Health drain: one point every 82 steps while enemies are left.
    choose(6);
    enemyLeft(true);
    for (int i = 0; i < 82; ++i) game->challengeRules();
    EXPECT_EQ(game->health, 19);
    // The step count starts over after each point: 164 steps in all take 2 from the 20.
    for (int i = 0; i < 82; ++i) game->challengeRules();
    EXPECT_EQ(game->health, 18);
    EXPECT_EQ(game->gameState, screen::Playing);
    enemyLeft(false);
    game->challengeRules();
    EXPECT_EQ(game->gameState, screen::ChallengeWon);
    EXPECT_EQ(game->bolts, 100 + challengeRewards.at(6));
    // Challenge n is completed by bit 21 + n, here 21 + 6 = 27.
    EXPECT_NE(game->destinations & (1 << 27), 0);
    EXPECT_EQ(game->weaponsOwned, 0xBF);
    EXPECT_FALSE(game->challengeActive);

    // No damage: any hurt kills.
    choose(7);
    enemyLeft(true);
    game->health = 19;
    game->challengeRules();
    // The rule takes all the health at once, though just one point was lost. It does not end the
    // challenge itself, which is still active after the call.
    EXPECT_EQ(game->health, 0);
    EXPECT_TRUE(game->challengeActive);

    // Ammunition: an empty gun loses the challenge.
    choose(2);
    EXPECT_EQ(game->weaponsOwned, 2);
    enemyLeft(true);
    game->challengeRules();
    EXPECT_EQ(game->gameState, screen::Playing);
    game->ammo.at(1) = 0;
    game->challengeRules();
    EXPECT_EQ(game->gameState, screen::ChallengeLost);
    // Losing gives back the weapons owned before the challenge, just as winning does, in place of
    // the challenge's single gun.
    EXPECT_EQ(game->weaponsOwned, 0xBF);
    EXPECT_TRUE(game->ammoRule);  // kept until the next challenge is chosen

    // The wrench-only challenge cannot be lost on ammunition.
    choose(4);
    EXPECT_EQ(game->currentWeapon, 0);
    enemyLeft(true);
    // The current weapon is the wrench in slot 0, so an empty count there must not be taken for an
    // empty gun.
    game->ammo.at(0) = 0;
    game->challengeRules();
    EXPECT_EQ(game->gameState, screen::Playing);

    // The last challenge gives weapon 6 instead of a completed bit.
    game->weaponsOwned = 0xBF;
    // By the rule for the others its bit would be 21 + 11 = 32, which a 32-bit number does not
    // have. The reward is weapon 6 instead: 0xBF with 0x40 added gives 0xFF, and destinations stay
    // as they were.
    choose(11);
    enemyLeft(false);
    game->ammo.at(6) = 1;
    const int32_t before = game->destinations;
    game->challengeRules();
    EXPECT_EQ(game->gameState, screen::ChallengeWon);
    EXPECT_EQ(game->weaponsOwned, 0xFF);
    EXPECT_EQ(game->destinations, before);
}

TEST_F(ChallengeTest, ListAndBriefingKeys) {
    game->destinations |= (1 << 21) | (1 << 22);  // challenges 0 and 1 completed
    game->gameState = screen::GalaxyMap;
    // Node 18 of the map leads to the challenges. The list opens on the first one not completed,
    // number 2 here.
    game->menuCursor = 18;
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::ChallengeList);
    EXPECT_EQ(game->menuCursor, 2);
    key(kDown);  // challenge 2 is not completed: no further
    EXPECT_EQ(game->menuCursor, 2);
    key(kUp);
    EXPECT_EQ(game->menuCursor, 1);
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::ChallengeBriefing);
    EXPECT_EQ(game->currentRoom, 1);
    key(kBack);
    EXPECT_EQ(game->gameState, screen::ChallengeList);
    EXPECT_FALSE(game->challengeActive);
    // Changed on purpose while in the list. Going back to the map must overwrite it with the
    // ammunition kept from there.
    game->ammo.at(1) = 7;
    key(kBack);
    EXPECT_EQ(game->gameState, screen::GalaxyMap);
    EXPECT_NE(game->ammo.at(1), 7);  // the ammunition as it was on the map
}

// Loads the game for every test at once, so the texts are the plain numbered ones. Tests set the
// state and cursor themselves.
struct MenuTest : ProgressionTest {
    void SetUp() override {
        ProgressionTest::SetUp();
        load();
    }
};

TEST_F(MenuTest, GalaxyMapFollowsChainsToUnlockedNodesOnly) {
    // Right: 0 -> 1 -> 2 -> 3 ...; left from 0 loops among locked nodes.
    for (int32_t n = 0; n < 20; ++n) {
        game->mapRight.at(n) = static_cast<int8_t>(n + 1 < 20 ? n + 1 : 0);
        // From node 4, left leads to 10, then 11, then 10 again, without coming back to the start.
        // A search that waited for its starting node would not end.
        game->mapLeft.at(n) = static_cast<int8_t>(n == 0 ? 10 : (n == 10 ? 11 : 10));
    }
    game->destinations = (1 << 0) | (1 << 4);
    // The newest destination is the highest node, so its limit on the cursor does not interfere
    // with following the chains.
    game->newDestination = 1 << 19;
    game->gameState = screen::GalaxyMap;
    game->menuCursor = 0;
    key(kRight);
    EXPECT_EQ(game->menuCursor, 4);  // past the locked nodes 1..3
    key(kLeft);
    EXPECT_EQ(game->menuCursor, 4);  // 10 and 11 locked, round and round: stays
}

TEST_F(MenuTest, VendorSellsOnlyWhatIsOnSale) {
    struct Case {
        int32_t owned;
        std::vector<int32_t> rightStops;
    };
    // Item n stands for weapon n + 1, and item 7 is the refill. With 0x0F, item 4 is skipped
    // because weapon 5 is not owned, and 0x2F adds that weapon and so the stop at 4. With 0xEF,
    // item 6 appears for weapon 7.
    const Case cases[] = {
        {0x0F, {1, 2, 3, 7, 0}},
        {0x2F, {1, 2, 3, 4, 7, 0}},
        {0xEF, {1, 2, 3, 4, 6, 7, 0}},  // weapon 6 owned: its item is never on sale
    };
    for (const Case& c : cases) {
        game->weaponsOwned = c.owned;
        game->gameState = screen::Vendor;
        game->menuCursor = 0;
        std::vector<int32_t> stops;
        for (size_t i = 0; i < c.rightStops.size(); ++i) {
            key(kRight);
            stops.push_back(game->menuCursor);
        }
        EXPECT_EQ(stops, c.rightStops) << c.owned;
        // The stops ended on item 0, so left has to go round to the last item.
        key(kLeft);
        EXPECT_EQ(game->menuCursor, 7) << c.owned;
    }
}

TEST_F(MenuTest, PurchasesWithExactlyEnoughBoltsAndFullRefills) {
    game->weaponsOwned = 0x0B;  // wrench, weapons 1 and 3
    game->hintFlags = 0;        // everything on sale
    game->weaponLevel.at(3) = 1;
    game->ammo.at(3) = 5;
    game->gameState = screen::Vendor;
    // Fills the ammunition prices that the purchase below goes by. At level 1 weapon 3 holds 30,
    // so 25 missing rounds at 3 bolts cost 75.
    game->computeRefillCost();
    EXPECT_EQ(game->ammoPrice.at(3), (30 - 5) * 3);

    struct Case {
        int32_t item, bolts, state, boltsAfter;
    };
    // The second row is one bolt short: the purchase is refused after the confirmation and the
    // bolts stay untouched.
    const Case cases[] = {
        {1, weaponPrices.at(1), screen::Vendor, 0},  // weapon 2 bought with exactly its price
        {3, weaponPrices.at(3) - 1, screen::VendorNoBolts, weaponPrices.at(3) - 1},
        {2, (30 - 5) * 3, screen::Vendor, 0},  // weapon 3's ammunition
    };
    for (const Case& c : cases) {
        game->gameState = screen::Vendor;
        game->bolts = c.bolts;
        game->menuCursor = c.item;
        key(kSelect);
        ASSERT_EQ(game->gameState, screen::VendorConfirm) << c.item;
        // The question opens on no, so a select without this key would buy nothing.
        key(kDown);  // yes
        key(kSelect);
        EXPECT_EQ(game->gameState, c.state) << c.item;
        EXPECT_EQ(game->bolts, c.boltsAfter) << c.item;
    }
    EXPECT_NE(game->weaponsOwned & 4, 0);
    EXPECT_EQ(game->ammo.at(3), 30);  // the maximum of its level
    game->menuCursor = 2;
    key(kSelect);  // full: refused
    EXPECT_EQ(game->gameState, screen::Vendor);
}

TEST_F(MenuTest, RefillCostCountsWeaponOneAlwaysAndOtherGunsWhenOwned) {
    game->weaponsOwned = 0x49;                                  // wrench, weapons 3 and 6
    for (int32_t w = 0; w < 8; ++w) game->ammoPrice.at(w) = 7;  // left from an earlier visit
    game->ammo.at(1) = 90;                                      // 10 short at level 0
    game->ammo.at(3) = 20;                                      // 5 short
    game->computeRefillCost();
    // Owned guns and weapon 1 get a new price, and the wrench and weapon 6 get 0. The others keep
    // the old 7, which must stay out of the total: 10 + 15 = 25.
    const int32_t expected[8] = {0, 10 * 1, 7, 5 * 3, 7, 7, 0, 7};
    for (int32_t w = 0; w < 8; ++w) EXPECT_EQ(game->ammoPrice.at(w), expected[w]) << w;
    EXPECT_EQ(game->refillCost, 25);

    // The refill item buys every owned gun's maximum.
    game->gameState = screen::VendorConfirm;
    // The confirmation acts on the item remembered in menuChoice, 7 for the refill, while the
    // cursor at 1 means yes.
    game->menuChoice = 7;
    game->menuCursor = 1;
    game->bolts = 25;
    key(kSelect);
    EXPECT_EQ(game->bolts, 0);
    EXPECT_EQ(game->ammo.at(1), 90);  // not owned: as it was
    EXPECT_EQ(game->ammo.at(3), 25);
    EXPECT_EQ(game->refillCost, 10);  // recomputed: weapon 1 still counts
}

TEST_F(MenuTest, TheTimeBonusComparesMillisecondsWithAByte) {
    game->resetLevelStats();
    game->finishTrigger = 0;
    // Stored in a signed byte this is -56, and it must be read back as 200 for the comparison.
    game->messageTimeBonus.at(0) = static_cast<int8_t>(200);  // 200 as an unsigned byte
    struct Case {
        int32_t time, bonus;
    };
    const Case cases[] = {{5000, 0}, {199, 0}, {0, 0}};  // under a second of difference: 0
    for (const Case& c : cases) {
        game->resetLevelStats();
        game->levelTime = c.time;
        game->results(1);
        EXPECT_EQ(game->timeBonus, c.bonus) << c.time;
    }
}

TEST_F(MenuTest, TheMapCursorIsKeptOffNodesBeyondTheNewestDestination) {
    for (int32_t n = 0; n < 20; ++n) game->mapRight.at(n) = static_cast<int8_t>(n + 1 < 20 ? n + 1 : 0);
    game->mapRight.at(3) = 7;
    // Every node is unlocked, so the newest destination is the only thing that can hold the cursor
    // back.
    game->destinations = -1;
    game->gameState = screen::GalaxyMap;
    struct Case {
        int32_t newest, from, to;
    };
    // The bit number of the newest destination is its node. In the second row the step to 9 passes
    // node 8 and is undone. The last two rows also pass the newest by one, 6 to 7 and 17 to 18,
    // but there the cursor may stay.
    const Case cases[] = {
        {1 << 9, 8, 9},  // the newest itself
        {1 << 8, 8, 8},  // node 9 lies beyond node 8: back to 8
        {1 << 6, 6, 7},  // node 7 beyond: a + 1
        {1 << 17, 17, 18},
    };
    for (const Case& c : cases) {
        game->newDestination = c.newest;
        game->menuCursor = c.from;
        key(kRight);
        EXPECT_EQ(game->menuCursor, c.to) << c.from;
    }
}

TEST_F(MenuTest, PauseMenuBackAlwaysResumesPlay) {
    // Differs from Playing so that the two ways out can be told apart: back goes to play whatever
    // this holds, while the first item goes to the state stored here.
    game->returnState = screen::NewGameReady;
    game->gameState = screen::PauseMenu;
    key(kBack);
    EXPECT_EQ(game->gameState, screen::Playing);
    game->gameState = screen::PauseMenu;
    game->menuCursor = 0;
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::NewGameReady);
    game->gameState = screen::PauseMenu;
    // From the first item up goes round to the last, so the menu has four items.
    key(kUp);
    EXPECT_EQ(game->menuCursor, 3);
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::ConfirmQuit);
    key(kSelect);  // no
    EXPECT_EQ(game->gameState, screen::PauseMenu);
}

TEST_F(MenuTest, OptionsChangeTheHostsDisplayAndTheSound) {
    test::RecordingDisplay display;
    // The pointer is global and the display local to this test, so it is cleared again at the end.
    setDisplayOptions(&display);
    game->gameState = screen::PauseOptions;
    game->menuCursor = 0;
    const bool soundBefore = game->soundManager->isSoundEnabled();
    key(kSelect);
    EXPECT_NE(game->soundManager->isSoundEnabled(), soundBefore);
    key(kLeft);  // not on a display option: nothing
    key(kDown);
    key(kLeft);
    key(kDown);
    key(kDown);
    key(kRight);
    key(kSelect);
    // From item 3 the cursor goes to 2, 1, 0 and then round to 4, the last display option.
    for (int i = 0; i < 4; ++i) key(kUp);  // past the first item round to the last
    key(kSelect);
    using Change = test::RecordingDisplay::Change;
    // Item n of the menu is display option n - 1, as item 0 is the sound. Left gives -1, while
    // right and select both give 1.
    EXPECT_EQ(display.changes, (std::vector<Change>{{0, -1}, {2, 1}, {2, 1}, {3, 1}}));
    game->paintMenuScreen(g);
    EXPECT_EQ(game->selectedText.text(), u"option 3");
    key(kBack);
    EXPECT_EQ(game->gameState, screen::PauseMenu);
    setDisplayOptions(nullptr);
}

TEST_F(MenuTest, LeavingToTheTitleMergesWeaponsAndQuittingReplacesThem) {
    struct Case {
        int32_t state, weaponsAfter;
    };
    const Case cases[] = {{screen::ConfirmLeave, 0x0F}, {screen::ConfirmQuit, 0x0D}};
    for (const Case& c : cases) {
        game->currentLevel = 0;  // nothing to save
        game->weaponsOwned = 0x03;
        game->restorePoint.weaponsOwned = 0x0D;
        game->challengeActive = true;
        game->gameState = c.state;
        game->menuCursor = 1;
        key(kSelect);
        EXPECT_EQ(game->weaponsOwned, c.weaponsAfter) << c.state;
        EXPECT_FALSE(game->challengeActive);
        EXPECT_EQ(game->currentWeapon, 1);
    }
    EXPECT_EQ(game->gameState, screen::ConfirmQuit);  // the program's end is the MIDlet's
}

TEST_F(MenuTest, LeavingALevelKeepsAndSavesTheWeaponsItHas) {
    // Deliberate-fault check: both ways out used to put back (or merge in) a
    // copy of the weapons from the level's start or an older game, losing
    // weapons 5 and 7 gained in the level (their unlocks saved all the same)
    // or handing out weapons never bought.
    struct Case {
        int32_t state, savedCopy, current, currentAfter;
    };
    const Case cases[] = {
        {screen::ConfirmQuit, 0x03, 7, 7},   // the copy from the level's start
        {screen::ConfirmQuit, 0x00, 5, 5},   // after a load the copy is empty
        {screen::ConfirmLeave, 0xFF, 5, 1},  // a copy from an older game; the title holds weapon 1
        {screen::ConfirmQuit, 0x03, 4, 1},   // a weapon not owned gives way to 1
    };
    for (const Case& c : cases) {
        writeRecord(2, Arr<int8_t>());
        game->currentLevel = 3;
        game->saveSlot = 1;
        game->destinations = 0x15;
        game->restorePoint.weaponsOwned = c.savedCopy;
        game->weaponsOwned = 0xA3;  // weapons 5 and 7 gained in the level
        game->challengeActive = false;
        game->currentWeapon = c.current;
        game->gameState = c.state;
        game->menuCursor = 1;
        key(kSelect);
        EXPECT_EQ(game->weaponsOwned, 0xA3) << c.state << " " << c.savedCopy;
        EXPECT_EQ(game->currentWeapon, c.currentAfter) << c.state << " " << c.savedCopy;
        const Arr<int8_t> r = readRecord(2);
        ASSERT_EQ(r.length, 218) << c.state;
        EXPECT_EQ(r.at(13) & 0xFF, 0xA3) << c.state << " " << c.savedCopy;
    }
}

TEST_F(MenuTest, AGameWithoutASlotSkipsItsSavesAndGoesOn) {
    // Deliberate-fault check: a level started from the command line has slot
    // -1; each save below threw, and what it confirmed never happened.
    struct Case {
        const char* what;
        int32_t state, cursor, key, stateAfter;
    };
    const Case cases[] = {
        {"leave, yes", screen::ConfirmLeave, 1, kSelect, screen::FrontEnd},
        {"quit, yes", screen::ConfirmQuit, 1, kSelect, screen::ConfirmQuit},  // the MIDlet ends the program
        {"map, back", screen::GalaxyMap, 0, kBack, screen::FrontEnd},
        {"save after the results", screen::SaveOrReplay, 0, kSelect, screen::GameSaved},
        {"ship", screen::Playing, 0, 0, screen::GalaxyMap},
    };
    for (const Case& c : cases) {
        game->saveSlot = -1;
        game->currentLevel = 3;
        game->destinations = 0x15;
        game->gameState = c.state;
        game->menuCursor = c.cursor;
        if (c.key != 0) {
            EXPECT_NO_THROW(key(c.key)) << c.what;
        } else {
            game->atShip = true;
            game->openMessage(358);
            game->paintMessageBox(g);
            EXPECT_NO_THROW(messageKey(kSelect)) << c.what;
            EXPECT_FALSE(game->messageOpen) << c.what;
            game->atShip = false;
        }
        EXPECT_EQ(game->gameState, c.stateAfter) << c.what;
        for (int32_t id = 1; id <= 3; ++id) EXPECT_TRUE(readRecord(id).isNull()) << c.what << " " << id;
    }
}

TEST_F(MenuTest, QuickSelectMovesOnFromTheSelectedWeaponAtEachKey) {
    for (int32_t w = 0; w < 8; ++w) {
        game->weaponNext.at(w) = static_cast<int8_t>((w + 1) % 8);
        // Adding 7 before the remainder steps back by one and takes 0 round to 7 without a
        // negative index.
        game->weaponPrevious.at(w) = static_cast<int8_t>((w + 7) % 8);
    }
    game->weaponsOwned = 0x8F;  // wrench, 1, 2, 3, 7
    game->currentWeapon = 1;
    game->gameState = screen::QuickSelect;
    key(kRight);
    EXPECT_EQ(game->currentWeapon, 2);
    key(kRight);
    EXPECT_EQ(game->currentWeapon, 3);
    key(kRight);
    EXPECT_EQ(game->currentWeapon, 7);  // past the weapons not owned
    // Back from 7 over 6, 5 and 4, which are not owned, to 3. Each key changes the weapon at once,
    // and select merely leaves the screen.
    key(kLeft);
    EXPECT_EQ(game->currentWeapon, 3);
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::Playing);
}

TEST_F(MenuTest, SaveOrReplay) {
    game->saveSlot = 2;
    game->destinations = 0x13;
    game->levelScore = 1234;
    game->totalScore = 1000;
    game->gameState = screen::SaveOrReplay;
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::GameSaved);
    EXPECT_EQ(game->totalScore, 2234);
    EXPECT_EQ(readRecord(3).length, PloverMIDlet::saveRecordSize);
    key(kSelect);
    EXPECT_EQ(game->gameState, screen::GalaxyMap);

    game->restorePoint.destinations = 0x7;
    game->restorePoint.reservedProgress = -1;
    game->restorePoint.bolts = 40;
    game->bolts = 900;
    game->gameState = screen::SaveOrReplay;
    game->menuCursor = 1;
    key(kSelect);
    EXPECT_EQ(game->destinations, 0x7);
    EXPECT_EQ(game->reservedProgress, -1);
    EXPECT_EQ(game->bolts, 40);
}

}  // namespace
}  // namespace tn
