// The game: one class on the engine, as the game was written. Its
// process-wide state lives in the state structs it derives from, one per
// concern (game/state_*.h), so every operation reads the fields by name. Its
// operations are defined across game/ (the update side) and render/ (the
// paint side), one file per concern; the blocks below follow those files, so
// that work on one concern touches one block.
#pragma once

#include <cstdint>

#include "game/game_data.h"
#include "game/snapshot.h"
#include "game/state_boss.h"
#include "game/state_challenge.h"
#include "game/state_enemies.h"
#include "game/state_flow.h"
#include "game/state_front_end.h"
#include "game/state_level.h"
#include "game/state_menus.h"
#include "game/state_messages.h"
#include "game/state_paint.h"
#include "game/state_player.h"
#include "game/state_progress.h"
#include "game/state_room_objects.h"
#include "game/state_sound.h"
#include "game/state_weapons.h"
#include "runtime/engine.h"

namespace tn {

class Graphics;

class Game : public Engine,
             public FlowState,
             public PlayerState,
             public WeaponState,
             public LevelState,
             public RoomObjectState,
             public EnemyState,
             public BossState,
             public MessageState,
             public ProgressState,
             public ChallengeState,
             public MenuState,
             public FrontEndState,
             public SoundState,
             public GameData,
             public SnapshotState,
             public PaintState {
public:
    explicit Game(MIDlet* midlet);
    ~Game() override;

    // ---- Engine slots and lifecycle (game/tick.cpp, render/frame.cpp) ------
    void paint(Graphics& g) override;
    void update() override;
    void onEvent(int32_t code) override;
    void midletStart();
    void goToFrontEnd();

    // ---- Shared helpers (game/game.cpp) -------------------------------------
    int32_t gameRandom() { return random.next(); }
    int32_t playerPixelX() const { return playerX >> 8; }
    int32_t playerPixelY() const { return playerY >> 8; }
    // Column (pixel x + 8) / 57 and (pixel x - 8) / 57, after moving the
    // player back inside the room by whole columns.
    int32_t playerColumnAhead();
    int32_t playerColumnBehind();

    // ---- Sound (game/sound.cpp): sound numbers 0..6 of the sound manager ----
    void playSound(int32_t n);
    void stopAllSounds();
    void createSoundManager();  // loading step 15
    void releaseSounds();       // quit event

    // ---- Tick and screen flow (game/tick.cpp, game/snapshot.cpp) -----------
    void updateLoading();
    void updateFrontEnd();
    void updateStepped();
    void stateKeys();
    void autoFire();
    void endOfStepKeys();
    // The keys of a step that a screen change leaves to the screen they were
    // pressed for (game/tick.cpp).
    bool levelTakesKeys() const;
    void dropKeysOfOtherScreens();
    void holdOverConfirmingKeys(bool levelHadKeys);
    void settleScreenKeys(bool messageWasOpen, int32_t stateBefore, int32_t messageBefore);
    void worldStep();
    void updateCamera();
    void placeTitleScene();
    // False when the arrays it reads do not exist yet.
    bool captureSnapshot(const Arr<int32_t>& into);

    // ---- Loading (game/loading.cpp, data_files.cpp, level_files.cpp) -------
    void readGameData();
    void loadingStep();
    void readEnemyBoxFile();
    void readBodyFile();
    void readMapLayout();
    void createRoomObjects();
    void createPlayerArrays();
    void loadLevel(int32_t level);
    void readRoomFile(int32_t id);
    void readMapFile(int32_t id);
    void rebuildTileLayer();

    // ---- Front end (game/front_end.cpp) --------------------------------------
    void openFrontScreen(int32_t n);
    void showWeapon();
    void frontEndStep();
    void frontEndKeys();
    // Up and down move the cursor round first..last, back opens the back
    // screen; true on select.
    bool listKey(int32_t key, int32_t first, int32_t last, int32_t back);
    void startNewGame();
    // Both entry texts become empty.
    void clearEntryTexts();
    void prepareTitleScene();
    void prepareHelpDemonstration();
    void computeCompletionCodes();
    void titleSceneStep();
    void helpDemonstrationStep();
    void freePlayerShots();
    void titleKeys(int32_t key);
    void frontOptionsKeys(int32_t key);
    void helpKeys(int32_t key);
    void turnHelpPage(int32_t page, int32_t direction);
    void confirmKeys(int32_t key);
    void beginTextEntry();
    void placeCaret();
    void rebuildEntryText();
    int32_t tapGroupStart(int32_t digit) const;
    void textEntryKeys(int32_t key);
    // The window was closed: leave as the pause menu's "leave" does.
    void programClosing();

    // ---- Saved games (game/saved_games.cpp) ----------------------------------
    // The save operations are statics of PloverMIDlet (game/plover_midlet.h).

    // ---- In-game menus and the start of a level (game/menus.cpp) -------------
    void menuKeys();
    void startLevel(int32_t level, int32_t room);
    // The level's restore point as the game stands now (all but its start
    // room), and putting one back for a replay.
    RestorePoint currentRestorePoint() const;
    void putBack(const RestorePoint& point);
    // Every enemy and crate of the level not yet defeated or broken.
    void armAllEnemiesAndCrates();
    void toTitle();
    void pauseMenuKeys();
    void optionsKeys();
    void leaveKeys();
    // Leaving a game: the weapons from before a challenge come back (added to
    // the challenge's with keepBoth), and a weapon no longer owned gives way to 1.
    void putBackChallengeWeapons(bool keepBoth);
    void saveOrReplayKeys();
    void quickSelectKeys();
    // The options menu's display entries, handed on to the host.
    void changeDisplayOption(int32_t option, int32_t direction);
    String displayOptionLabel(int32_t option);

    // ---- Galaxy map and vendor (game/map_vendor.cpp) -------------------------
    int32_t newestDestination();  // lowest set bit of newDestination up to 18, else 19
    void focusNewDestination();
    void galaxyMapKeys();
    void chooseDestination(int32_t node);
    bool vendorItemSelectable(int32_t item);
    int32_t weaponMaxAmmo(int32_t w);  // at the weapon's level
    void vendorKeys();
    void vendorConfirmKeys();
    void backToVendor();
    bool purchase(int32_t item);  // false: not enough bolts
    void vendorNoBoltsKeys();
    void computeRefillCost();

    // ---- Player movement (game/player_move.cpp) ------------------------------
    void setAction(int32_t n);  // playerAction and the player's animation
    // upPressed, downPressed, leftHeld, rightHeld, fireHeld from this step's key latches.
    void latchDirectionFlags();
    void inLevelKeys(int32_t key);
    void downKeyInLevel(bool wrenchOwned);
    void runningJump();
    void startSlam();
    void playerStep(bool menuMode);
    bool moveAndFall();  // false when a message trigger ended the step
    void horizontalControl();
    void moveSideways(bool toRight);
    void jumpRequest();
    bool crateBlocks(int32_t px, int32_t py);
    void horizontalMotion();
    void verticalMotion(int32_t ground);
    void stomp();
    void land(int32_t ground);
    void animatePlayer();
    int32_t groundBelow(int32_t mode);
    bool enemyContact(int32_t slot);  // slot -1: any enemy

    // ---- Grapple, zipline, ledge hop (game/player_grapple.cpp) ---------------
    bool wallHop();
    void grappleScan();
    void startGrapple(int32_t c, int32_t r, int32_t code);
    void grappleStep();
    void swingStep();
    void catchZipline();
    void ziplineRide();

    // ---- Player actions: wrench, shooting, hurt, death, respawn (game/player_actions.cpp)
    bool wrenchReach();
    void fireKeys(bool wrenchOwned);
    bool roomChecks();  // false when a message trigger ended the step
    void hazardHit();
    void fireTrigger(int32_t n, int32_t code);
    void leaveRoom();
    int32_t livingEnemies();  // slots neither empty nor critters
    void endOfAnimation();
    void endShootingAction();
    void respawn();

    // ---- Rooms: building, cell queries, platforms (game/rooms.cpp) ----------
    int32_t mapRoom() const;                  // the room of the alive and fresh bits: 0 in a challenge
    int32_t cellCode(int32_t c, int32_t r);   // signed map code, -1 outside the room
    int32_t cellValue(int32_t c, int32_t r);  // cellMap entry, 0..255
    bool closedDoor(int32_t code) const;
    // The cell is a closed door's, or the one above it.
    bool doorBlocks(int32_t c, int32_t r);
    bool roomHasDoors() const;
    bool passable(int32_t c, int32_t r);
    int32_t floorAt(int32_t x, int32_t y);
    void buildRoom(int32_t room, bool withStart);
    void clearRoomObjects();
    void placePlatform(int32_t c, int32_t r, int32_t kind);
    void placeZiplineEnd(int32_t i, bool isEnd, int32_t c, int32_t r);
    void placeDoor(int32_t bit, int32_t c, int32_t r);
    void setRoomTiles();
    void platformStep();

    // ---- Crates (game/crates.cpp) --------------------------------------------
    // The crates of one crate map code; returns the next crate index.
    int32_t placeCrates(int32_t c, int32_t r, int32_t code, int32_t index, int32_t room);
    void placeCrate(int32_t c, int32_t r, int32_t kind, int32_t offset, int32_t index, int32_t room);
    int32_t crateAt(int32_t x, int32_t y);  // the crate there, or -1
    void settleCrates();
    void breakCrate(int32_t i);
    void crateDrops(int32_t i);
    void crateSparks(int32_t i);
    void crateStep();

    // ---- Enemies: spawning, shared helpers, shots against them (game/enemies.cpp)
    void shotsHitEnemy(int32_t slot);
    void spawnEnemy(int32_t c, int32_t r, int32_t variant, int32_t spawnIndex);
    void clearEnemyAlive(int32_t spawnIndex);  // the enemy does not come back
    // Experience for weapon w; true when it levelled the weapon up.
    bool weaponExperience(int32_t w);
    void countKill();  // a kill, and the bonus run's multiplier
    void dropBolts(const Enemy& e);

    // ---- Walkers, types 0 and 1 (game/enemy_walkers.cpp) ---------------------

    // ---- Shooters and turrets, types 2..4 (game/enemy_shooters.cpp) ----------

    // ---- Boss, types 5..7 (game/boss.cpp) ------------------------------------
    // A player shot of shotType hit a part: the damage goes to the first active part.
    void bossDamage(Enemy& hit, int32_t shotType);

    // ---- Weapons (game/weapons.cpp) ------------------------------------------
    bool fireWeapon();
    void wrenchHit();
    void spawnEnemyShot(int32_t x, int32_t y, int32_t type, bool facing, bool aimOut, int32_t mount, int32_t source);
    bool takeEffectSlot(Projectile& p);  // false when all effect slots are in use

    // ---- Projectiles (game/projectiles.cpp) ----------------------------------
    void enemyShotsHitPlayer();
    void shotsHitCrates(int32_t i);
    void enemyShotHitsCrates(int32_t i);
    void spawnPlayerShot(int32_t x, int32_t y, int32_t type, bool burst);
    bool crateOnScreen(int32_t i) const;
    void crateBroken(int32_t i, int32_t sparkY);  // by a shot or the wrench

    // ---- Pickups (game/pickups.cpp) ------------------------------------------
    void pickupsFall();
    void pickupsAttract();
    void spawnPickup(int32_t x, int32_t y, int32_t kind);
    void addAmmo(int32_t n);

    // ---- Messages, results, new game, bonus run (game/progression.cpp) ------
    void openMessage(int32_t textId);
    void messageKeys(int32_t key);
    void resultsKeys();
    void messageEnd();
    int32_t lastMessagePage(int32_t message);
    void results(int32_t page);
    void resetLevelStats();
    // No message under way: what a message left unfinished must not chain on.
    void resetMessageState();
    void newGame();
    void bonusRun();
    void placeAtCheckpoint();

    // ---- Challenges (game/challenges.cpp) ------------------------------------
    void challengeRules();
    void focusChallengeList();
    void challengeListKeys();
    void challengeBriefingKeys();
    void afterChallengeKeys();
    void startChallenge(int32_t n);

    // ---- Frame composition (render/frame.cpp, render/in_level.cpp) ----------
    void paintState(Graphics& g);
    bool prepareSmoothFrame(int32_t alpha);
    void applySnapshot(const Arr<int32_t>& snap);
    void paintLoadingScreen(Graphics& g);
    void paintInLevel(Graphics& g);
    void paintStatusBar(Graphics& g);
    PaintState::StatusBarShown statusBarNow(const Graphics& g) const;
    void answerStatusBarAsk(const Graphics& g);
    void paintChallengeBar(Graphics& g);
    void paintGrappleIcon(Graphics& g);
    void paintMessageBox(Graphics& g);

    // ---- Playfield: the level and the room objects (render/playfield.cpp) ---
    void paintLevel(Graphics& g);
    void paintRoomObjects(Graphics& g);
    void paintCellOverlay(Graphics& g, int32_t c, int32_t r, int32_t x, int32_t y);
    void paintZiplines(Graphics& g);
    void paintGates(Graphics& g);
    void paintSwitches(Graphics& g);

    // ---- Actors: the player, enemies, shots and effects (render/actors.cpp) --
    void paintPlayer(Graphics& g, int32_t cameraXValue, int32_t cameraYValue);

    // ---- Menu widgets (render/widgets.cpp) -----------------------------------
    void clearCanvas(Graphics& g);
    void paintFramedBackground(Graphics& g, int32_t layout);
    int32_t paintPanel(Graphics& g, int32_t title);  // y after the title, 0 without one
    void repaintPanelBody(Graphics& g);
    int32_t paintTitle(Graphics& g, int32_t textId);
    // The widgets below return the y just below the last line drawn.
    int32_t drawWrapped(Graphics& g, const String& s, int32_t x1, int32_t y, int32_t anchor, int32_t x2);
    int32_t drawWrappedFull(Graphics& g, const String& s, int32_t y, int32_t anchor);
    int32_t drawWrappedMargins(Graphics& g, const String& s, int32_t y, int32_t anchor);
    int32_t paintMenuItem(Graphics& g, const String& s, int32_t y, bool selected, int32_t rgb);
    int32_t paintListItem(Graphics& g, const String& s, int32_t y, bool selected);
    int32_t paintValueItem(Graphics& g, int32_t textId, int32_t value, int32_t y, bool selected);
    int32_t paintSlotItem(Graphics& g, const String& s, int32_t y, bool selected, int32_t rgb);
    int32_t paintSaveSlot(Graphics& g, int32_t slot, int32_t y, bool selected);
    int32_t paintPriceLines(Graphics& g, int32_t textId, int32_t y);
    void paintHighlightBar(Graphics& g, int32_t y);
    // x offset of a text in a window `inner` wide: centred when it fits,
    // otherwise sliding from end to end with the blink timer.
    int32_t scrollOffset(const String& text, int32_t inner);
    void paintSoftKey(Graphics& g, int32_t textId, bool left);
    void paintScrollArrow(Graphics& g, int32_t baseY, int32_t tipY);
    void paintVendorCounter(Graphics& g, int32_t a, int32_t b);
    void paintWeaponOctagon(Graphics& g, int32_t x, int32_t y);
    static String formatTime(int32_t millis);
    int32_t countSecretsTaken();

    // ---- Message box (render/message_box.cpp) --------------------------------
    void paintMessageFrame(Graphics& g);
    int32_t paintMessageText(Graphics& g, int32_t start);
    struct MessageLayout {
        int32_t x;
        int32_t width;
        int32_t anchor;
    };
    int32_t messagePortrait();  // -1 for none
    bool messageBoxMayCoverStatusBar();
    struct MessageSpan {
        int32_t start, end;  // the characters of one line: [start, end)
    };
    MessageSpan measureMessageLine(const MessageLayout& layout, int32_t start);
    // The lines of the page on show, measured once: valid while the text (the
    // same string, not only equal), the font, the start and the layout stay.
    struct MessagePage {
        bool valid = false;
        String text;
        Arr<Sprite*> font;
        int32_t start = 0, lineHeight = 0;
        MessageLayout layout{};
        int32_t lines = 0;
        MessageSpan spans[2]{};
        int32_t next = -1;
    };
    MessagePage messagePage;

    // ---- Front-end screens (render/front_end_screens.cpp) --------------------
    void paintFrontEnd(Graphics& g);
    void paintTitleMenu(Graphics& g);
    void paintOptionsScreen(Graphics& g);
    void paintSlotList(Graphics& g);
    void paintConfirmation(Graphics& g);
    void paintHelpPage(Graphics& g);
    void paintInformationPage(Graphics& g);
    void paintCodeScreen(Graphics& g);
    void paintCodeNotice(Graphics& g);
    void paintNameScreen(Graphics& g);
    int32_t paintMarginItem(Graphics& g, const String& text, int32_t y, bool selected, int32_t rgb);
    int32_t paintHelpPicture(Graphics& g, const Sprite* sprite, int32_t y, int32_t textId);
    int32_t paintCodeRow(Graphics& g, int32_t code, int32_t y);
    // Lays the texts out into textBoxLines, capacity lines at most.
    void setupTextBox(const Arr<int32_t>& textIds, int32_t x, int32_t y, int32_t width, int32_t height,
                      int32_t capacity);
    void paintTextBox(Graphics& g);

    // ---- Menu and notice screens (render/menu_screens.cpp) -------------------
    void paintMenuScreen(Graphics& g);
    int32_t paintItem(Graphics& g, int32_t k, const String& text, int32_t y);
    void paintYesNoItems(Graphics& g, int32_t first, int32_t second, int32_t y, int32_t gap);
    void paintYesNo(Graphics& g, int32_t y, int32_t gap);
    void paintChallengeList(Graphics& g);
    void paintEnding(Graphics& g);
    void paintPauseMenu(Graphics& g);
    void paintOptionsMenu(Graphics& g);
    void paintBriefing(Graphics& g);
    void paintChallengeWon(Graphics& g);
    void paintResults(Graphics& g);
    void paintQuickSelect(Graphics& g);

    // ---- Galaxy map and vendor screens (render/map_vendor_screens.cpp) -------
    void paintGalaxyMap(Graphics& g);
    void paintMapCaption(Graphics& g);
    void paintMapRoads(Graphics& g);
    void paintMapNodes(Graphics& g);
    void paintVendor(Graphics& g);
    void paintVendorConfirm(Graphics& g);
};

}  // namespace tn
