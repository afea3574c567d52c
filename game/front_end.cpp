// The front end: the title scene, its menus and the screens reached from
// them, stepped on the front end's own 40 ms clock.
#include "audio/sound_manager.h"
#include "game/constants.h"
#include "game/game.h"
#include "game/host_display.h"
#include "game/keys.h"
#include "game/plover_midlet.h"
#include "runtime/game_clock.h"

namespace tn {

namespace {

// Sub-screens (frontScreen).
constexpr int32_t kTitle = 1;
constexpr int32_t kOptions = 2;
constexpr int32_t kLoad = 4;
constexpr int32_t kHelp = 5;
constexpr int32_t kDelete = 6;
constexpr int32_t kConfirm = 7;
constexpr int32_t kInformation = 8;
constexpr int32_t kExit = 9;
constexpr int32_t kNewGame = 11;
constexpr int32_t kCodeShown = 15;
constexpr int32_t kNeedsCompletion = 16;
constexpr int32_t kCode = 17;
constexpr int32_t kTextEntry = 19;
// A screen number like the others, not a limit: it is shown when the entered name is not 4 to 15
// characters long.
constexpr int32_t kNameLength = 20;

// Pages count from 0, so there are fourteen help pages and six information pages.
constexpr int32_t kLastHelpPage = 13;
constexpr int32_t kLastInformationPage = 5;

// Back turns one page back on the paged screens and leaves only from the first page, unlike in the
// lists, where it leaves at once.
bool isPrevious(int32_t key) { return key == menukey::Left || key == menukey::Back || key == menukey::digit(4); }
bool isNext(int32_t key) { return key == menukey::Right || key == menukey::LeftSoft || key == menukey::digit(6); }

// A shot of the help demonstration leaves the screen to the right.
bool pastRightEdge(const Projectile& p) { return (p.x >> 8) > 240; }

}  // namespace

// The last player frame is the slot for the weapon in hand. It does not follow currentWeapon by
// itself, so call this after each change of weapon.
void Game::showWeapon() { playerFrames.at(playerFrames.length - 1) = weaponFrames.at(currentWeapon); }

void Game::freePlayerShots() {
    for (int32_t i = 0; i < 10; ++i) playerShots.at(i)->release();
}

void Game::clearEntryTexts() {
    // Fix: two empty texts, not an empty list, so that the name entry opened later still finds both fields.
    entryTexts = Arr<String>{String(u""), String(u"")};
}

// Prepares what the screen needs, then switches to it. The cursor goes back to 0, so a caller that
// still needs the chosen row must copy it first, as the delete list does with menuChoice. The
// three slot lists read the save summaries again on every opening.
void Game::openFrontScreen(int32_t n) {
    switch (n) {
        case kTitle:
            prepareTitleScene();
            break;
        case kHelp:
            prepareHelpDemonstration();
            break;
        case kCode:
            computeCompletionCodes();
            break;
        default:
            break;
    }
    frontScreen = n;
    menuCursor = 0;
    if (n == kLoad || n == kDelete || n == kNewGame) PloverMIDlet::readSaveSummaries();
}

void Game::prepareTitleScene() {
    facingRight = true;
    // titleSceneStep counts this past 100 before anything moves: from 90 that takes 11 steps, from
    // the 0 set at a restart 101 steps, about 4 seconds at 40 ms each.
    titleTimer = 90;
    // The player keeps the current weapon while a challenge with the ammo rule is active.
    if (!(challengeActive && ammoRule)) {
        currentWeapon = 1;
        showWeapon();
    }
    playerAction = action::Walking;
    playerRow = 6;
    playerVY = 0;
    graceSteps = 0;
    playerY = 56320;
    // The player starts 120 pixels left of the screen edge and moves 8 pixels per step, so the
    // turning point at pixel 400 comes after 65 moving steps.
    playerX = -30720;
    playerVX = 2048;
    for (int32_t s = 0; s <= 3; ++s) {
        Enemy& e = *enemies.at(s);
        e.type = enemytype::Brawler;
        e.variant = 0;
        e.facingRight = false;
        e.action = enemyaction::Walking;
        e.animState = 0;
        e.row = 6;
        e.vy = 0;
        e.vx = 0;
        e.hitPoints = 1;
        e.frameHint = 1;
        e.mount = 0;
        e.y = 6 * rowHeight88 - 2048;
    }
    Enemy& leader = *enemies.at(0);
    leader.facingRight = true;
    // The leader starts at pixel -42, which is 78 ahead of the player, and moves at the same
    // speed, so the gap stays the same. The other three wait at pixels 513, 570 and 627 with no
    // speed.
    leader.x = -0x2A00;
    leader.vx = 2048;
    // Raised when the walkers are put somewhere outright instead of moving by their speed;
    // titleSceneStep does the same at both of its jumps.
    enemyPlacements += 1;
    enemies.at(1)->x = 0x20100;
    enemies.at(2)->x = 145920;
    enemies.at(3)->x = 0x27300;
}

void Game::prepareHelpDemonstration() {
    // Clears the walkers left by the title scene. prepareTitleScene fills slots 0 to 3 again when
    // the title returns.
    for (int32_t s = 0; s < enemies.length; ++s) enemies.at(s)->type = enemytype::None;
    facingRight = true;
    currentWeapon = 0;
    showWeapon();
    playerAction = action::WrenchSwing;
    playerRow = 2;
    playerVY = 0;
    playerVX = 0;
    graceSteps = 0;
    playerY = 0x4700;
    weaponsOwned = -1;
    playerX = screenCentreX * 256;
    demoCounter = 0;
    helpPageShown = -1;
}

void Game::computeCompletionCodes() {
    int32_t s = 0;
    for (int32_t i = 0; i < playerName.length(); ++i) {
        int32_t c = playerName.charAt(i);
        // Lower-case letters count as capitals, so the codes do not depend on how the name was
        // typed.
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        // The weight by position makes the order of the letters matter: AB gives 65 + 2 * 66 =
        // 197, BA gives 66 + 2 * 65 = 196.
        s += (i + 1) * c;
    }
    for (int32_t k = 0; k < 2; ++k) {
        const uint32_t v = static_cast<uint32_t>(s * codeFactors.at(k));
        // Each symbol is the upper two bits of one hexadecimal digit, lowest digit first, so it
        // ranges from 0 to 3. For v = 0xAC the first two symbols are 3 and 2. The two factors fill
        // entries 0 to 7 and 8 to 15.
        for (int32_t j = 0; j < 8; ++j) codeSymbols.at(8 * k + j) = static_cast<int32_t>((v >> (4 * j + 2)) & 3);
    }
}

// The caller must have set saveSlot to the chosen slot before this.
void Game::startNewGame() {
    stopAllSounds();
    PloverMIDlet::readSaveSummaries();
    menuCursor = 0;
    newGame();
    repaintRequested = true;
}

// Moves the cursor with wrap-around, so Up on the first row goes to the last. True means that the
// row under the cursor was chosen. Back opens its screen here and returns false, so callers must
// not act on the cursor after a false result.
bool Game::listKey(int32_t key, int32_t first, int32_t last, int32_t back) {
    switch (key) {
        case menukey::Up:
            menuCursor = menuCursor <= first ? last : menuCursor - 1;
            break;
        case menukey::Down:
            menuCursor = menuCursor >= last ? first : menuCursor + 1;
            break;
        case menukey::Fire:
        case menukey::LeftSoft:
            return true;
        case menukey::Back:
            openFrontScreen(back);
            break;
        default:
            break;
    }
    return false;
}

// ---- The animation step -----------------------------------------------------

void Game::frontEndStep() {
    // Screen 0 means that none has been opened yet. The title is prepared on this step and begins
    // to run on the next; apart from the title and the help, the screens have no animation.
    if (frontScreen == 0) {
        openFrontScreen(kTitle);
    } else if (frontScreen == kTitle) {
        titleSceneStep();
    } else if (frontScreen == kHelp) {
        helpDemonstrationStep();
    }
}

void Game::titleSceneStep() {
    if (titleTimer <= 100) {
        titleTimer += 1;
        return;
    }
    playerStep(true);
    for (int32_t s = 0; s <= 3; ++s) advanceAnimation(s, frameMillis);
    // The scene adds the speeds to the positions itself, for the player and the four walkers
    // alike.
    playerX += playerVX;
    for (int32_t s = 0; s <= 3; ++s) enemies.at(s)->x += enemies.at(s)->vx;
    Enemy& leader = *enemies.at(0);
    if (playerX > 102399 && facingRight) {
        // The player turns back and the walkers give chase.
        playerVX = -playerVX;
        facingRight = false;
        leader.facingRight = false;
        leader.vx = -leader.vx;
        // The leader is moved to pixel 712, behind the other three, and all four now run left at 8
        // pixels per step. Being last, it alone has to be tested for the end of the scene.
        leader.x = 0x2C800;
        for (int32_t s = 1; s <= 3; ++s) enemies.at(s)->vx = -2048;
        enemyPlacements += 1;
    } else if (leader.x < -2560 && !leader.facingRight) {
        // Everyone is off the left edge: the scene starts over after a pause.
        playerVX = -playerVX;
        facingRight = true;
        titleTimer = 0;
        playerX = -30720;
        leader.vx = -leader.vx;
        leader.facingRight = true;
        leader.x = -0x2A00;
        // These starts are pixels 541, 598 and 655, each 28 further right than in
        // prepareTitleScene.
        static constexpr int32_t restart[3] = {0x21D00, 0x25600, 167680};
        for (int32_t s = 1; s <= 3; ++s) {
            enemies.at(s)->x = restart[s - 1];
            enemies.at(s)->vx = 0;
        }
        enemyPlacements += 1;
    }
}

void Game::helpDemonstrationStep() {
    playerStep(true);
    // On the help screen the cursor is the page number.
    const int32_t page = menuCursor;
    if (page == 3) {
        // The wrench: three swings, then a rest.
        if (demoCounter < 71) {
            if (demoCounter == 1 || demoCounter == 10 || demoCounter == 20) setAction(action::WrenchSwing);
            demoCounter += 1;
        } else {
            // After the last swing the player keeps the pose until the counter reaches 71, then
            // stands. Restarting at 1 makes the first swing follow on the next step.
            playerAction = action::Standing;
            demoCounter = 1;
        }
    } else {
        // Three shots make a round, one every 11 steps. The counter then runs past 50 before both
        // counts are cleared and the next round begins.
        if (demoShots > 2) {
            if (demoCounter > 50) {
                demoCounter = 0;
                demoShots = 0;
            }
            if (demoCounter == 1) setAction(action::Standing);
        } else if (page >= 4 && page <= 10 && demoCounter > 10) {
            fireWeapon();
            demoShots += 1;
            demoCounter = 0;
            // An empty weapon gets 30 rounds, so the demonstration does not run dry however long
            // the page stays open.
            for (int32_t w = 0; w < ammo.length; ++w) {
                if (ammo.at(w) == 0) ammo.at(w) = 30;
            }
        }
        demoCounter += 1;
    }
    for (int32_t i = 0; i < 10; ++i) {
        Projectile& p = *playerShots.at(i);
        const int32_t t = p.type;
        // The shots are moved here by type, in groups of three: straight flight, a thrown arc, a
        // short life counted in steps, and homing.
        if ((t >= 0 && t <= 2) || (t >= 6 && t <= 8)) {
            p.x += p.vx;
            p.y += p.vy;
            if (pastRightEdge(p)) p.release();
        } else if (t >= 3 && t <= 5) {
            p.x += p.vx;
            if (p.y > 82175 || pastRightEdge(p)) {
                p.release();
            } else {
                // Here a positive vy means upwards. It loses one pixel per step, so a throw with
                // vy 1024 rises 4, 3, 2 and 1 pixels, hangs for a step and then falls, until it
                // passes pixel 320 in height or the right edge.
                p.y -= p.vy;
                p.vy -= 256;
            }
        } else if ((t >= 9 && t <= 11) || (t >= 15 && t <= 17)) {
            const int32_t old = p.age;
            p.age += 1;
            // The first group is released when its age was 2 before this step, the second when it
            // was 3. With an age starting at 0 that is the third and the fourth step.
            if (old == (t <= 11 ? 2 : 3)) p.release();
        } else if ((t >= 12 && t <= 14) || (t >= 18 && t <= 20)) {
            p.homingStep(*this);
            if (pastRightEdge(p)) p.release();
        }
    }
}

// ---- The window closed ----------------------------------------------------------

void Game::programClosing() {
    // Fix: closing the window leaves as the pause menu's "leave" does, saving the level (none on the front end).
    const bool loadingOrFrontEnd = gameState >= screen::LoadingStart && gameState <= screen::FrontEnd;
    // Fix: the game is saved even when showing the weapon or stopping the sounds throws on bad data.
    try {
        // Done before destroyApp, so that the saved state has the weapons put back.
        if (!loadingOrFrontEnd) putBackChallengeWeapons(false);
        stopAllSounds();
    } catch (const JavaException&) {
        midlet->destroyApp(true);
        throw;
    }
    midlet->destroyApp(true);
}

// ---- Keys ---------------------------------------------------------------------

void Game::frontEndKeys() {
    const int32_t key = menuKey;
    if (key == 0) return;
    switch (frontScreen) {
        case kTitle:
            titleKeys(key);
            break;
        case kOptions:
            frontOptionsKeys(key);
            break;
        case kLoad:
            // An empty slot ignores the choice. The slot is looked up only when listKey returns
            // true, since Back has already reset the cursor.
            if (listKey(key, 0, 2, kTitle) && PloverMIDlet::slotUsed.at(menuCursor) != 0) {
                stopAllSounds();
                PloverMIDlet::loadGameFromSlot(*this, menuCursor);
                repaintRequested = true;
            }
            break;
        case kHelp:
            helpKeys(key);
            break;
        case kDelete:
            if (listKey(key, 0, 2, kOptions) && PloverMIDlet::slotUsed.at(menuCursor) != 0) {
                menuChoice = menuCursor;
                // Decides what a yes does in confirmKeys: false erases the slot held in
                // menuChoice, true starts a new game in it.
                loadAfterConfirm = false;
                openFrontScreen(kConfirm);
            }
            break;
        case kConfirm:
            confirmKeys(key);
            break;
        case kInformation:
            if (isPrevious(key)) {
                if (menuCursor > 0) {
                    menuCursor -= 1;
                    repaintRequested = true;
                } else {
                    openFrontScreen(kTitle);
                }
            } else if (isNext(key)) {
                if (menuCursor < kLastInformationPage) {
                    menuCursor += 1;
                    repaintRequested = true;
                } else {
                    openFrontScreen(kTitle);
                }
            } else if (key == menukey::Fire) {
                openFrontScreen(kTitle);
            }
            break;
        case kExit:
            if (listKey(key, 0, 1, kTitle)) {
                // The cursor starts on row 0, which stays in the program, so pressing Fire twice
                // by mistake does not quit.
                if (menuCursor == 0) {
                    openFrontScreen(kTitle);
                } else {
                    stopAllSounds();
                    midlet->destroyApp(true);
                }
            }
            break;
        case kNewGame:
            if (listKey(key, 0, 2, kTitle)) {
                // An empty slot starts the game at once. A used one goes through the question
                // first, and nothing is erased or assigned until it is answered.
                if (PloverMIDlet::slotUsed.at(menuCursor) == 0) {
                    saveSlot = menuCursor;
                    PloverMIDlet::eraseSaveSlot(menuCursor);
                    startNewGame();
                } else {
                    menuChoice = menuCursor;
                    loadAfterConfirm = true;
                    openFrontScreen(kConfirm);
                }
            }
            break;
        case kCodeShown:
        case kCode:
            if (key == menukey::Back) {
                frontScreen = kCodeShown;
                menuCursor = 0;
            } else if (key == menukey::LeftSoft) {
                openFrontScreen(kTitle);
            }
            break;
        case kNeedsCompletion:
            if (key == menukey::Fire || key == menukey::Back) openFrontScreen(kTitle);
            break;
        case kTextEntry:
            textEntryKeys(key);
            break;
        case kNameLength:
            if (key == menukey::Fire || key == menukey::LeftSoft) openFrontScreen(kTitle);
            break;
        default:
            break;
    }
}

void Game::titleKeys(int32_t key) {
    if (!listKey(key, 0, 6, kExit)) return;
    switch (menuCursor) {
        case 0:
            openFrontScreen(kNewGame);
            PloverMIDlet::readSaveSummaries();
            break;
        case 1:
            openFrontScreen(kLoad);
            PloverMIDlet::readSaveSummaries();
            break;
        case 2:
            if (PloverMIDlet::gameCompleted()) {
                // The buffers and both texts are set up before the screen opens, so the fields
                // start blank on each visit.
                beginTextEntry();
                openFrontScreen(kTextEntry);
            } else {
                openFrontScreen(kNeedsCompletion);
            }
            break;
        case 3:
            openFrontScreen(kOptions);
            break;
        case 4:
            openFrontScreen(kHelp);
            break;
        case 5:
            openFrontScreen(kInformation);
            break;
        case 6:
            openFrontScreen(kExit);
            break;
        default:
            break;
    }
}

void Game::frontOptionsKeys(int32_t key) {
    // Rows 1 to 4 stand for display options 0 to 3. Left and Right step the value either way,
    // while Fire below only steps it forward.
    if ((key == menukey::Left || key == menukey::Right) && menuCursor >= 1 && menuCursor <= 4) {
        displayOptions().changeDisplayOption(menuCursor - 1, key == menukey::Left ? -1 : 1);
        return;
    }
    if (!listKey(key, 0, 5, kTitle)) return;
    if (menuCursor == 0) {
        // There may be no sound manager; the row then does nothing. Sound 3 is played only after
        // switching on, to let the player hear the change.
        if (soundManager) {
            soundManager->setSoundEnabled(!soundManager->isSoundEnabled());
            if (soundManager->isSoundEnabled()) playSound(3);
        }
    } else if (menuCursor <= 4) {
        displayOptions().changeDisplayOption(menuCursor - 1, 1);
    } else {
        openFrontScreen(kDelete);
    }
}

void Game::helpKeys(int32_t key) {
    const int32_t page = menuCursor;
    if (isPrevious(key)) {
        if (page == 0) {
            clearEntryTexts();
            openFrontScreen(kTitle);
        } else {
            turnHelpPage(page, -1);
        }
    } else if (isNext(key)) {
        if (page == kLastHelpPage) {
            clearEntryTexts();
            openFrontScreen(kTitle);
        } else {
            turnHelpPage(page, 1);
        }
    } else if (key == menukey::Up || key == menukey::digit(2)) {
        if (textBoxTop > 0) textBoxTop -= 1;
        repaintRequested = true;
    } else if (key == menukey::Down || key == menukey::digit(8)) {
        // Scrolling stops at the last line, or earlier once textBoxAtEnd is set.
        if (textBoxTop < textBoxLineCount - 1 && !textBoxAtEnd) textBoxTop += 1;
        repaintRequested = true;
    } else if (key == menukey::Fire) {
        openFrontScreen(kTitle);
    }
    // Turning a page or returning to the title can change currentWeapon, so the frame is refreshed
    // after every key.
    showWeapon();
}

void Game::turnHelpPage(int32_t page, int32_t direction) {
    // The weapon shown follows the pages of the weapons.
    if (direction < 0) {
        if (page >= 5 && page <= 11) {
            currentWeapon -= 1;
        } else if (page == 4) {
            currentWeapon = 0;
            playerAction = action::WrenchSwing;
        } else if (page == 12) {
            currentWeapon = 7;
        }
    } else {
        // Going forward, page 3 shows weapon 0 and pages 4 to 10 show 1 to 7, so turning from page
        // 6 to 7 raises the weapon from 3 to 4.
        if (page >= 3 && page <= 9) {
            currentWeapon += 1;
        } else if (page == 2) {
            currentWeapon = 0;
            playerAction = action::WrenchSwing;
        } else if (page == 10) {
            currentWeapon = 7;
        }
    }
    menuCursor = page + direction;
    // Shots still in flight belong to the old page. With them gone and both counts at 0, the new
    // page starts its own round.
    freePlayerShots();
    demoCounter = 0;
    demoShots = 0;
}

void Game::confirmKeys(int32_t key) {
    // Back skips listKey, which would always open the delete list, and is handled below as a no,
    // so it returns to the list the question came from.
    if (key != menukey::Back && !listKey(key, 0, 1, kDelete)) return;
    // Row 1 is yes. The question opens on row 0, so an immediate Fire changes nothing.
    if (key != menukey::Back && menuCursor == 1) {
        if (loadAfterConfirm) {
            saveSlot = menuChoice;
            menuChoice = -1;
            startNewGame();
        } else {
            PloverMIDlet::eraseSaveSlot(menuChoice);
            menuChoice = -1;
            PloverMIDlet::readSaveSummaries();
            openFrontScreen(kDelete);
        }
    } else if (loadAfterConfirm) {
        // No, or back, from the new-game question returns to the slot list.
        openFrontScreen(kNewGame);
        PloverMIDlet::readSaveSummaries();
    } else {
        openFrontScreen(kDelete);
    }
}

// ---- Text entry ---------------------------------------------------------------

void Game::beginTextEntry() {
    // A space marks a free position in both buffers; placeCaret and the trimming of the name
    // depend on it.
    for (int32_t i = 0; i < nameBuffer.length; ++i) nameBuffer.at(i) = ' ';
    for (int32_t i = 0; i < numberBuffer.length; ++i) numberBuffer.at(i) = ' ';
    // Typing goes through activeBuffer, while the finished name is read from nameBuffer, so the
    // two must share their storage.
    activeBuffer = nameBuffer;
    entryTexts = Arr<String>{String::fromLatin1(nameBuffer), String::fromLatin1(numberBuffer)};
    nameFieldActive = true;
    placeCaret();
}

void Game::placeCaret() {
    // The caret goes to the first space, or to the last position when the buffer is full.
    caret = activeBuffer.length - 1;
    for (int32_t i = 0; i < activeBuffer.length; ++i) {
        if (activeBuffer.at(i) == ' ') {
            caret = i;
            break;
        }
    }
    // Without a previous tap the next digit writes at the caret instead of moving on first.
    lastTapDigit = -1;
}

void Game::rebuildEntryText() { entryTexts.at(nameFieldActive ? 0 : 1) = String::fromLatin1(activeBuffer); }

// The table holds one group per digit, each closed by a negative entry, so the group of digit 3
// begins right after the third negative one. The search has no bound and needs that many closing
// entries in the table.
int32_t Game::tapGroupStart(int32_t digit) const {
    if (digit == 0) return 0;
    int32_t seen = 0;
    for (int32_t i = 0;; ++i) {
        if (multiTapTable.at(i) < 0 && ++seen == digit) return i + 1;
    }
}

void Game::textEntryKeys(int32_t key) {
    repaintRequested = true;
    // A held digit key comes before any menu key in the same step.
    const int32_t digits = pressedKeys & keybit::AnyDigit;
    if (digits == 0) {
        switch (key) {
            case menukey::Down:
                nameFieldActive = false;
                activeBuffer = numberBuffer;
                placeCaret();
                break;
            case menukey::Up:
                nameFieldActive = true;
                activeBuffer = nameBuffer;
                placeCaret();
                break;
            case menukey::Left: {
                // Left erases the last character. With text in positions 0 to 2 the caret lands on
                // 3 and position 2 is cleared; a full buffer loses its last position, and an empty
                // one is kept from going below 0.
                placeCaret();
                const int32_t last = activeBuffer.length - 1;
                int32_t c = caret;
                if (caret == last && activeBuffer.at(last) == ' ') c -= 1;
                if (caret != last) c -= 1;
                activeBuffer.at(c > 0 ? c : 0) = ' ';
                placeCaret();
                rebuildEntryText();
                break;
            }
            case menukey::Right:
                // With the time at 0 the one-second test below fails, so even the same key moves
                // on to a new character.
                tapMillis = 0;  // the next digit starts a new character
                break;
            case menukey::Fire:
            case menukey::LeftSoft:
                // The padding spaces are trimmed before the length is checked: a three-letter name
                // leads to the length notice, and four to fifteen characters lead to the codes.
                playerName = String::fromLatin1(nameBuffer).trim();
                openFrontScreen(playerName.length() >= 4 && playerName.length() <= 15 ? kCode : kNameLength);
                break;
            case menukey::Back:
                openFrontScreen(kTitle);
                break;
            default:
                break;
        }
        return;
    }
    // When several digit keys are down, the lowest one counts.
    int32_t d = 0;
    while ((digits & keybit::digit(d)) == 0) ++d;
    tapDigit = d;
    const int64_t now = currentTimeMillis();
    if (lastTapDigit != -1 && lastTapDigit == d && now - tapMillis <= 1000) {
        // The same key again in time: the next character of its group, in place.
        const int32_t old = tapGroupPos;
        tapGroupPos += 1;
        const int32_t n = multiTapTable.at(tapGroupPos);
        // The closing entry is minus the length of its group, which leads back to the first
        // character: with a group at 5 to 7 and -3 at 8, stepping on from 7 gives 7 - 3 + 1 = 5.
        if (n < 0) tapGroupPos = old + n + 1;
    } else {
        // A new character moves the caret on only if one was tapped before it. At the last
        // position the caret stays, so further characters replace the one there.
        if (lastTapDigit != -1 && caret < activeBuffer.length - 1) caret += 1;
        lastTapDigit = d;
        tapGroupPos = tapGroupStart(d);
    }
    // The name takes the character from the table, the number field the digit itself.
    activeBuffer.at(caret) = static_cast<int8_t>(nameFieldActive ? multiTapTable.at(tapGroupPos) : '0' + d);
    tapMillis = now;
    rebuildEntryText();
}

}  // namespace tn
