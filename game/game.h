// The game: one class on the engine, as the game was written, with its
// process-wide state in the state structs it derives from (one per concern)
// and its operations defined across game/ and render/ by concern:
//   game/tick.cpp            update, the stepped states, the world step, camera
//   game/snapshot.cpp        the previous-step snapshot
//   game/loading.cpp         readGameData and the seventeen loading steps
//   game/data_files.cpp      body, enemy-box and map-layout files
//   game/level_files.cpp     loadLevel, room and map files, the tile layer
//   game/front_end.cpp       the front end (title scene and its screens)
//   game/menus.cpp           galaxy map, vendor, in-game menus, startLevel
//   game/player.cpp          player control and movement
//   game/rooms.cpp           rooms, map codes, crates, platforms
//   game/enemies.cpp         enemies; game/weapons.cpp shots and pickups
//   game/progression.cpp     messages, results, challenges
//   render/frame.cpp         paint, layout, smoothing, loading screens
//   render/in_level.cpp      the in-level frame, status bar, message box
//   render/playfield.cpp, widgets.cpp, front_end_screens.cpp, menu_screens.cpp
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemy.h"
#include "game/game_data.h"
#include "game/game_random.h"
#include "game/projectile.h"
#include "game/snapshot.h"
#include "game/state_flow.h"
#include "game/state_level.h"
#include "game/state_player.h"
#include "game/state_progress.h"
#include "game/state_room_objects.h"
#include "game/state_weapons.h"
#include "render/paint_state.h"
#include "runtime/engine.h"

namespace tn {

class Graphics;
class SoundManager;

class Game : public Engine,
             public FlowState,
             public PlayerState,
             public WeaponState,
             public LevelState,
             public RoomObjectState,
             public ProgressState,
             public GameData,
             public SnapshotState,
             public PaintState {
public:
    // The one game of the process, for Enemy and Projectile operations.
    static Game* instance;

    explicit Game(MIDlet* midlet);
    ~Game() override;

    // Engine slots.
    void paint(Graphics& g) override;
    void update() override;
    void onEvent(int32_t code) override;

    // Lifecycle entry points.
    void midletStart();
    void goToFrontEnd();

    // ---- Instance fields ----------------------------------------------------
    std::unique_ptr<SoundManager> soundManager;  // created by loading step 15
    int32_t endingFrame = 0;
    int32_t endingTimer = 0;
    int32_t boltMultiplier = 1;    // 1..10
    Arr<Enemy*> enemies;           // enemySlotCount slots
    Arr<Projectile*> playerShots;  // 10
    Arr<Projectile*> enemyShots;   // 10
    int32_t loadedTileset = 3;     // 3: none, forces a rebuild
    int32_t savedBolts = 0;
    // Crate falls (50 each): drop offset, rest height, the crates below and above, falling.
    // Deliberate: five arrays, not four: breaking a crate follows the links upwards too.
    Arr<int16_t> crateDrop;
    Arr<int16_t> crateRestY;
    Arr<int16_t> crateBelow;
    Arr<int16_t> crateAbove;
    Arr<int8_t> crateFalling;
    Arr<int32_t> crateAlive;  // 320 bits: room * 50 + crate
    Arr<int8_t> roomFresh;    // 6
    Arr<int32_t> enemyAlive;  // 64 bits: room * 10 + spawn index
    // Doors (gates) and switches of the room, up to 3 each.
    Arr<int8_t> doorBit;
    Arr<int8_t> doorColumn;
    Arr<int8_t> doorRow;
    Arr<int8_t> switchColumn;
    Arr<int8_t> switchRow;
    int32_t storySpotColumn = -1;
    int32_t storySpotRow = -1;
    bool messageChained = false;
    bool messageOpen = false;
    String messageText;
    bool challengeActive = false;
    bool drainRule = false;
    bool noDamageRule = false;
    bool ammoRule = false;
    int32_t drainCounter = 0;
    int32_t savedWeaponsOwned = 0;
    Arr<Arr<int16_t>> mapNodes;  // 49 x (node number, x, y)
    Arr<Arr<int8_t>> mapLabels;  // 28 x (node, node)
    int32_t savedNewDestination = 0;
    // Animated tile handles of the tileset (0 when it has none).
    int32_t tileAnim22 = 0;
    int32_t tileAnim24 = 0;
    int32_t tileAnim27 = 0;
    int32_t tileAnim28 = 0;
    int32_t tileAnim29 = 0;
    int32_t tileAnim30 = 0;
    // Deliberate: -1, nothing built yet; with 0 a first level on tileset 0
    // would never get its tile layer.
    int32_t lastBuiltTileset = -1;
    int32_t demoCounter = 0;
    int32_t demoShots = 0;
    int32_t frontScreen = 0;
    bool loadAfterConfirm = false;
    Arr<Arr<int8_t>> cellMap;  // [column][row]
    int32_t savedWeapon = 0;
    Arr<int16_t> savedWeaponKills;
    Arr<int16_t> savedAmmo;
    Arr<int8_t> savedWeaponLevel;
    bool roomExit = false;
    bool playerAnimRunning = false;
    Arr<int8_t> nameBuffer = blanks(15);  // the front end's text entry
    Arr<int8_t> numberBuffer = blanks(10);
    Arr<int32_t> codeFactors = Arr<int32_t>(2);
    Arr<int32_t> codeSymbols = Arr<int32_t>(16);
    // Tick and paint bookkeeping.
    int32_t menuAnimCounter = 0;  // 0..13, advanced each step outside play
    int32_t animClock = 0;        // ms, wraps past 10000
    int32_t locationText = 0;     // caption of the current location
    int32_t arenaCount = 0;       // live enemies of the challenge arena, counted each world step
    bool pausedBySystem = false;
    // Created by loading step 16.
    Arr<int32_t> roomEnemiesLeft;     // 12
    Arr<int8_t> roomFlags;            // 12
    Arr<Arr<Arr<int8_t>>> rowTables;  // six 2 x 10 tables, stored in the save record
    GameRandom random;

    // ---- Helpers -------------------------------------------------------------
    int32_t gameRandom() { return random.next(); }
    int32_t playerPixelX() const { return playerX >> 8; }
    int32_t playerPixelY() const { return playerY >> 8; }
    // Column (pixel x + 8) / 57 and (pixel x - 8) / 57, after moving the
    // player back inside the room by whole columns.
    int32_t playerColumnAhead();
    int32_t playerColumnBehind();
    // Sound numbers 0..6 of the sound manager.
    void playSound(int32_t n);
    void stopAllSounds();
    void createSoundManager();  // loading step 15
    void releaseSounds();       // quit event

    // ---- Tick and screen flow (game/tick.cpp) --------------------------------
    void updateLoading();
    void updateFrontEnd();
    void updateStepped();
    void stateKeys();
    void autoFire();
    void endOfStepKeys();
    void worldStep();
    void updateCamera();
    void placeTitleScene();
    // The previous-step snapshot (game/snapshot.cpp): false when the arrays
    // it reads do not exist yet.
    bool captureSnapshot(const Arr<int32_t>& into);

    // ---- Loading (game/loading.cpp, data_files.cpp, level_files.cpp) ---------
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

    // ---- Front end (game/front_end.cpp) ---------------------------------------
    void openFrontScreen(int32_t n);
    void frontEndStep();
    void frontEndKeys();

    // ---- Menus (game/menus.cpp) -----------------------------------------------
    void menuKeys();
    void startLevel(int32_t level, int32_t room);

    // ---- Player (game/player.cpp) ----------------------------------------------
    void inLevelKeys(int32_t key);
    void playerStep(bool menuMode);
    void endShootingAction();
    int32_t groundBelow(int32_t mode);

    // ---- Rooms (game/rooms.cpp) -------------------------------------------------
    void crateStep();
    void platformStep();

    // ---- Enemies and weapons (game/enemies.cpp, game/weapons.cpp) ---------------
    void shotsHitEnemy(int32_t slot);
    bool fireWeapon();
    void pickupsFall();
    void enemyShotsHitPlayer();
    void shotsHitCrates(int32_t i);
    void enemyShotHitsCrates(int32_t i);

    // ---- Progression (game/progression.cpp) -------------------------------------
    void openMessage(int32_t textId);
    void messageKeys(int32_t key);
    void resultsKeys();
    void challengeRules();

    // ---- Frame composition (render/frame.cpp, render/in_level.cpp) -----------
    void paintState(Graphics& g);
    bool prepareSmoothFrame(int32_t alpha);
    void applySnapshot(const Arr<int32_t>& snap);
    void paintLoadingScreen(Graphics& g);
    void paintInLevel(Graphics& g);
    void paintStatusBar(Graphics& g);
    void paintChallengeBar(Graphics& g);
    void paintGrappleIcon(Graphics& g);
    void paintMessageBox(Graphics& g);

    // ---- Painters of the screens (render/) --------------------------------------
    void paintLevel(Graphics& g);
    void paintRoomObjects(Graphics& g);
    void paintPlayer(Graphics& g, int32_t cameraXValue, int32_t cameraYValue);
    void paintMessageFrame(Graphics& g);
    int32_t paintMessageText(Graphics& g, int32_t start);
    void paintFrontEnd(Graphics& g);
    void paintMenuScreen(Graphics& g);

    // ==== PROGRESSION-DRAFT (moves to its blocks once the structure lands) ====
    // Fields.
    String selectedText;  // the highlighted item's text, drawn by the highlight bar
    Arr<int32_t> itemY;   // 14: y of each item of the current screen (loading step 16)
    static constexpr int32_t panelWidth = 186;
    static constexpr int32_t panelHeight = 126;
    int32_t tickerX = 240;      // the pause menu's location ticker
    Arr<Sprite*> endingFrames;  // 3072, loaded when the ending starts
    int32_t vendorReturnWeapon = 0;
    int32_t resultsPage = 0;             // 0..2
    int32_t resultsText = 0;             // text id of the results' first page
    int32_t finishTrigger = 0;           // trigger that ended the level
    int32_t enemySumStored = 0;          // sum of roomEnemiesLeft kept between results pages
    static const Arr<int8_t> roadLists;  // 14 x 3 road numbers by destination

    // Widgets (render/widgets.cpp).
    void clearCanvas(Graphics& g);
    void paintFramedBackground(Graphics& g, int32_t layout);
    int32_t paintPanel(Graphics& g, int32_t title);
    void repaintPanelBody(Graphics& g);
    int32_t paintTitle(Graphics& g, int32_t textId);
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
    // x offset of a text in a window `inner` wide: centred, or sliding with the blink timer.
    int32_t scrollOffset(const String& text, int32_t inner);
    void paintSoftKey(Graphics& g, int32_t textId, bool left);
    void paintScrollArrow(Graphics& g, int32_t baseY, int32_t tipY);
    void paintVendorCounter(Graphics& g, int32_t a, int32_t b);
    void paintWeaponOctagon(Graphics& g, int32_t x, int32_t y);
    static String formatTime(int32_t millis);
    int32_t countSecretsTaken();

    // Message box (render/message_box.cpp).
    struct MessageLayout {
        int32_t x;
        int32_t width;
        int32_t anchor;
    };
    int32_t messagePortrait();  // -1 for none
    int32_t drawMessageLine(Graphics& g, const MessageLayout& layout, int32_t start, int32_t y);

    // Menu screens (render/menu_screens.cpp, render/map_vendor_screens.cpp).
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
    void paintGalaxyMap(Graphics& g);
    void paintMapCaption(Graphics& g);
    void paintMapRoads(Graphics& g);
    void paintMapNodes(Graphics& g);
    void paintVendor(Graphics& g);
    void paintVendorConfirm(Graphics& g);

    // Progression (game/progression.cpp).
    int32_t lastMessagePage(int32_t message);
    int32_t liveEnemyCount();
    void messageEnd();
    void results(int32_t page);
    void resetLevelStats();
    void newGame();
    void bonusRun();
    void placeAtCheckpoint();

    // Challenges (game/challenges.cpp).
    void focusChallengeList();
    void challengeListKeys();
    void challengeBriefingKeys();
    void afterChallengeKeys();
    void startChallenge(int32_t n);

    // Galaxy map and vendor (game/map_vendor.cpp).
    int32_t newestDestination();
    void focusNewDestination();
    void galaxyMapKeys();
    void chooseDestination(int32_t node);
    bool vendorItemSelectable(int32_t item);
    int32_t weaponMaxAmmo(int32_t w);
    void vendorKeys();
    void vendorConfirmKeys();
    void backToVendor();
    bool purchase(int32_t item);
    void vendorNoBoltsKeys();
    void computeRefillCost();

    // In-game menus (game/menus.cpp).
    void toTitle();
    void pauseMenuKeys();
    void optionsKeys();
    void leaveKeys();
    void saveOrReplayKeys();
    void quickSelectKeys();
    void changeDisplayOption(int32_t option, int32_t direction);
    String displayOptionLabel(int32_t option);

    // From work not landed yet.
    void showWeapon();
    void setAction(int32_t action);
    void buildRoom(int32_t room, bool withStart);
    // ==== END PROGRESSION-DRAFT ====

private:
    static Arr<int8_t> blanks(int32_t n);

    std::vector<std::unique_ptr<Enemy>> enemyStore_;
    std::vector<std::unique_ptr<Projectile>> projectileStore_;
};

}  // namespace tn
