// Messages and what closing them unlocks, the results pages of a level with
// its score, and the start of a new game and of the bonus run.
#include "game/constants.h"
#include "game/game.h"
#include "game/keys.h"
#include "game/plover_midlet.h"

namespace tn {

namespace {

// Cleared bits among bits 29..0: the collectibles found.
int32_t collectiblesFound(int32_t secretItems) {
    int32_t count = 0;
    for (int32_t b = 29; b >= 0; --b) {
        if ((secretItems & shl(1, b)) == 0) count += 1;
    }
    return count;
}

}  // namespace

int32_t Game::lastMessagePage(int32_t message) {
    return messageStartIds.at(message) + messagePageCounts.at(message) - 1;
}

void Game::openMessage(int32_t textId) {
    playSound(1);
    messagePageStart = 0;
    if (messageFresh) {
        if (messageFirstId < 1) messageFirstId = textId;
        messageId = textId;
        if (textId == 255) {
            // The count message: collectibles found out of those for the reward.
            messageText =
                String::format(getText(255), collectiblesFound(secretItems), String::valueOf(secretsForReward));
        } else {
            messageText = getText(textId);
        }
        if (messageText.length() == 0) messagePageStart = -1;
    }
    messageOpen = true;
}

void Game::messageKeys(int32_t key) {
    if (key != menukey::Fire) {
        if (!upPressed) return;
        if (atShip) {
            messageEnd();
        } else if (messageFirstId < messageId) {
            // Back one page; a page seen before no longer unlocks anything.
            messagePagesLeft += 1;
            messageId -= 1;
            if (messageId < messageLastShown) messageFresh = false;
            messageNextStart = 0;
            messagePageStart = 0;
            messageText = getText(messageId);
        }
        return;
    }
    if (messagePageStart >= 0) {
        messagePageStart = messageNextStart;
        if (messagePageStart >= 0) return;  // the next screenful of the same page
    }
    if (messageId > messageLastShown) {
        messageLastShown = messageId;
    } else {
        messageFresh = true;
    }
    if (!atShip) {
        messageEnd();
        messageNextStart = 0;
        return;
    }
    // Leaving the level at the ship: save and go to the galaxy map, or back
    // to the challenge list from a challenge.
    playSound(5);
    menuChoice = 0;
    menuCursor = newestDestination();
    const bool inChallenge = challengeActive;
    if (inChallenge) {
        // Fix: the bought weapons are back before the slot is saved, or it would keep the challenge's reduced set.
        weaponsOwned = restorePoint.weaponsOwned;
        challengeActive = false;
    }
    PloverMIDlet::saveGameToSlot(*this, saveSlot);
    gameState = screen::GalaxyMap;
    if (inChallenge) {
        enemyAlive.at(0) = -1;
        enemyAlive.at(1) = -1;
        focusChallengeList();
        gameState = screen::ChallengeList;
    }
    messageEnd();
    messageNextStart = 0;
}

void Game::messageEnd() {
    messageOpen = false;
    if (!messageFresh) return;
    // What the first page of each story message unlocks.
    struct Unlock {
        int32_t textId, newest, added;
    };
    static constexpr Unlock unlocks[] = {
        {117, 0x80000, 0x80000}, {131, 4, 0x140004},      {135, 8, 8},           {142, 16, 0x10},
        {148, 128, 0x100},       {155, 32, 0x20},         {156, 64, 0x40},       {158, 8, 0x80},
        {160, 256, 0x200},       {167, 512, 0x400},       {168, 1024, 0x800},    {171, 2048, 0x1000},
        {173, 4096, 0x2000},     {176, 0x20000, 0x24000}, {184, 0x4000, 0x8000},
    };
    for (const Unlock& u : unlocks) {
        if (u.textId != messageId) continue;
        newDestination = u.newest;
        destinations |= u.added;
        if (messageId == 135) weaponsOwned |= 0x20;
        if (messageId == 158) doorBits &= ~(1 << 7);
    }

    messageChained = false;
    const int32_t left = messagePagesLeft;
    messagePagesLeft -= 1;
    if (left >= 2) {
        messageChained = true;
        openMessage(messageId + 1);
        return;
    }
    messagePagesLeft = 0;
    static constexpr int32_t levelEnds[] = {0, 1, 2, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16};
    if (messageId == lastMessagePage(17)) {
        // A failed progress write asks for the front end; the ending plays
        // all the same.
        PloverMIDlet::markGameCompleted(*this);
        gameState = screen::Ending;
        endingFrames = loadSpriteTable(3072);
    } else {
        bool levelOver = false;
        for (int32_t m : levelEnds) levelOver = levelOver || messageId == lastMessagePage(m);
        if (levelOver) {
            results(resultsPage);
            gameState = screen::Results;
        } else if (messageId == lastMessagePage(32)) {
            setAction(action::Walking);  // the player walks on
        }
    }
    messageFirstId = -1;
}

void Game::results(int32_t page) {
    if (page == 1) {
        if (!damageTaken && levelShots > 0 && levelShots == levelHits) accuracyAward = true;
        if (levelKills == 0) noKillAward = true;
        int32_t s = enemySumStored;
        for (int32_t r = 0; r < roomEnemiesLeft.length; ++r) {
            if (roomEnemiesLeft.at(r) > 0) s += roomEnemiesLeft.at(r);
        }
        enemySumStored = s;
        if (levelKills == levelMorphs && levelKills > 0 && s == 0) specialAward = true;
        levelScore += levelKills * 100;
        levelScore += levelSecrets * 1000;
        levelScore += levelBolts;
        // Milliseconds against a byte: in practice the bonus stays 0.
        const int32_t r = messageTimeBonus.at(finishTrigger) & 0xFF;
        if (levelTime < r) timeBonus = (r - levelTime) / 1000 * 10;
        levelScore += timeBonus;
    } else if (page == 2) {
        if (noKillAward) levelScore += 100000;
        if (accuracyAward) levelScore += 100000;
        if (specialAward) levelScore += 10000;
    }
}

void Game::resultsKeys() {
    if (menuKey != menukey::Fire && menuKey != menukey::LeftSoft) return;
    const int32_t p = resultsPage;
    resultsPage = p + 1;
    // The awards page only when one of the two big awards was won.
    if (p == 2 || (p == 1 && !noKillAward && !accuracyAward)) {
        gameState = screen::SaveOrReplay;
        menuCursor = 0;
        menuChoice = 0;
        resultsPage = 0;
    } else {
        results(p + 1);
    }
}

void Game::resetLevelStats() {
    levelKills = 0;
    levelMorphs = 0;
    levelBolts = 0;
    levelSecrets = 0;
    levelTime = 0;
    levelShots = 0;
    levelHits = 0;
    resultsPage = 0;
    timeBonus = 0;
    enemySumStored = 0;
    levelScore = 0;
    for (int32_t r = 0; r < roomEnemiesLeft.length; ++r) roomEnemiesLeft.at(r) = 0;
    damageTaken = false;
    noKillAward = false;
    accuracyAward = false;
    specialAward = false;
}

void Game::resetMessageState() {
    // Fix: a message cut short left pages to come; the next game's first message chained on to a page none could show.
    messagePagesLeft = 0;
    messageFirstId = -1;
    messageFresh = true;
    messageChained = false;
}

void Game::newGame() {
    grapplePhase = -2;
    messageOpen = false;
    resetMessageState();
    storySpotArmed = true;
    locationText = 0;
    resultsText = 0;
    boltMultiplier = 1;
    bonusMode = false;
    // Fix: the score is the new game's own, not the last game's.
    totalScore = 0;

    resetLevelStats();
    currentLevel = 1;
    doorBits = -1;
    restorePoint.doorBits = -1;
    for (int32_t k = 0; k < 3; ++k) {
        switchMasks.at(k) = -1;
        restorePoint.switchMasks.at(k) = -1;
    }
    secretItems = -1;
    hintFlags = -1;
    hintFlags2 = -1;
    restorePoint.secretItems = -1;
    restorePoint.hintFlags = -1;
    restorePoint.hintFlags2 = -1;
    destinations = 1;
    restorePoint.destinations = 1;
    restorePoint.newDestination = 1;
    restorePoint.bolts = 0;
    restorePoint.currentWeapon = 1;
    restorePoint.weaponsOwned = 3;
    reservedProgress = -1;
    for (int32_t w = 0; w < 8; ++w) {
        ammo.at(w) = 0;
        weaponKills.at(w) = 0;
        weaponLevel.at(w) = 0;
        restorePoint.ammo.at(w) = 0;
        restorePoint.weaponKills.at(w) = 0;
        restorePoint.weaponLevel.at(w) = 0;
    }
    weaponsOwned = 3;  // the wrench and weapon 1
    currentWeapon = 1;
    showWeapon();
    for (int32_t w = 7; w >= 0; --w) ammo.at(w) = startAmmo.at(w);
    for (int32_t i = 0; i < crateAlive.length; ++i) crateAlive.at(i) = -1;
    for (int32_t i = 0; i < roomFresh.length; ++i) roomFresh.at(i) = 0;
    enemyAlive.at(0) = -1;
    enemyAlive.at(1) = -1;
    menuCursor = 0;

    loadLevel(0);
    // Fix: a replay of this level restarts in its own start room, not that of the level loaded before.
    previousStartRoom = levelStartRoom;
    currentRoom = levelStartRoom;
    newDestination = 1;
    buildRoom(currentRoom, true);
    checkpointColumn = 2;
    checkpointRow = 13;

    landingRow = 13;
    playerRow = 13;
    playerX = 2 * 0x3900 + 5632;
    playerY = 13 * rowHeight88;
    setAction(action::Standing);
    health = 20;
    playTime = 0;
    graceSteps = 10;
    facingRight = true;
    bolts = 0;
    ammo.at(1) = 100;
    restorePoint.ammo.at(1) = 100;
    roomEnemiesLeft.at(currentRoom) = livingEnemies();

    cameraX = -22;
    cameraY = -256;
    hudDirty = true;
    gameState = screen::NewGameReady;
}

void Game::bonusRun() {
    if (bonusMode) {
        openFrontScreen(1);
        loadedTileset = 3;
        gameState = screen::FrontEnd;
        playSound(3);
        menuCursor = 0;
        repaintRequested = true;
        return;
    }
    locationText = -1;
    grapplePhase = -2;
    resetMessageState();
    // Fix: the run starts with level 1's enemies, crates, statistics and restore point, not what the boss level left.
    armAllEnemiesAndCrates();
    for (int32_t i = 0; i < roomFresh.length; ++i) roomFresh.at(i) = 0;
    resetLevelStats();
    resultsText = 0;
    currentLevel = 1;
    storySpotArmed = false;
    loadedTileset = 3;
    loadLevel(1);
    // Fix: a replay of this level restarts in its own start room.
    previousStartRoom = levelStartRoom;
    currentRoom = levelStartRoom;
    newDestination = 1;
    buildRoom(currentRoom, true);
    placeAtCheckpoint();
    jumpPhase = -1;
    health = 20;
    graceSteps = 10;
    facingRight = true;
    setAction(action::Standing);
    hudDirty = true;
    roomEnemiesLeft.at(currentRoom) = livingEnemies();
    weaponsOwned &= ~0x20;
    bonusMode = true;
    reservedProgress = -1;
    totalScore = 1000 * collectiblesFound(secretItems);
    doorBits = -1;
    for (int32_t k = 0; k < 3; ++k) switchMasks.at(k) = -1;
    hintFlags = -1;
    hintFlags2 = -221;  // the triggers of bits 2, 3, 4, 6 and 7 stay quiet
    destinations = 0;
    currentWeapon = 1;
    showWeapon();
    restorePoint = currentRestorePoint();
    gameState = screen::Playing;
    moveIntent = 0;
    heldIntent = 0;
    stopAllSounds();
}

void Game::placeAtCheckpoint() {
    playerAction = 0;
    playerX = checkpointColumn * 0x3900 + 5632;
    landingRow = checkpointRow;
    playerRow = checkpointRow;
    playerY = playerRow * rowHeight88;
    cameraX = checkpointCameraX;
    cameraY = checkpointCameraY;
}

}  // namespace tn
