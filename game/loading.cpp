// The loading sequence: the main data file when loading starts, then one
// step per tick while the loading pictures are shown. A step that throws is
// not counted, so it runs again on the next tick.
#include "game/constants.h"
#include "game/game.h"
#include "runtime/game_clock.h"
#include "runtime/sprite.h"

namespace tn {

// Each table is stored as a length byte followed by that many values, with nothing to identify it.
// The order of dataFileTables() therefore decides which table gets which bytes: if the first
// length is 3, the second table's length is the file's fifth byte.
void Game::readGameData() {
    // Read without a guard: the packs were checked at start-up.
    ReadStream s = openResourceStream(1034);
    for (Arr<int8_t>* table : dataFileTables()) {
        Arr<int8_t> t(s.readByte());
        // The cast keeps the byte's bits as a signed value, so a stored 200 becomes -56.
        for (int32_t i = 0; i < t.length; ++i) t.at(i) = static_cast<int8_t>(s.readByte());
        *table = t;
    }
    for (int32_t i = 0; i < effectOwners.length; ++i) effectOwners.at(i) = -1;
}

// Runs the step numbered loadStep and counts it at the end. Later steps use what earlier ones
// loaded, so moving a load to another step means checking who reads it in between.
void Game::loadingStep() {
    switch (loadStep) {
        case 0: {
            playerFrames = loadSpriteTable(1049);
            loadAnimationSet(playerAnimationSet);
            startAnimation(playerSpriteSlot, playerAnimationSet, 0);
            Arr<int32_t> bounds(4);
            // The bounds come from the player's sprites and the animation started just above, so
            // both must be ready first. The height is the sum of entries 1 and 3 of the four
            // values.
            frameBounds(playerFrames, playerSpriteSlot, 0, 0, 0, bounds);
            actorHeight = bounds.at(1) + bounds.at(3);
            menuPage = 0;
            break;
        }
        case 1:
            // Measures the time since loadStartTime, which includes the work of step 0. Exactly
            // 500 ms does not count as slow.
            if (currentTimeMillis() - loadStartTime > 500) loadWasSlow = true;
            break;
        case 2:
            ringFrames = loadSpriteTable(1058);
            backgroundFrames = loadSpriteTable(1036);
            break;
        case 3:
            // The outer array must exist before any enemy type is stored. Steps 3 to 7 and 12 fill
            // its eight entries out of type order, so until step 12 is done some types have no
            // sprites.
            enemyFrames = Arr<Arr<Sprite*>>(8);
            enemyFrames.at(2) = loadSpriteTable(1053);
            loadAnimationSet(1029);
            portraitImage = createImage(1089);
            break;
        case 4:
            enemyFrames.at(1) = loadSpriteTable(1037);
            loadAnimationSet(1024);
            break;
        case 5:
            enemyFrames.at(3) = loadSpriteTable(1057);
            whiteFont = loadSpriteTable(1040);
            // Both recoloured fonts are built from the same sprite resource as whiteFont; the
            // second argument supplies the replacement palette.
            redFont = loadSpriteTable(1040, getResourceBytes(1095));
            blackFont = loadSpriteTable(1040, getResourceBytes(1094));
            setFont(redFont);
            break;
        case 6:
            enemyFrames.at(4) = loadSpriteTable(1054);
            loadAnimationSet(1030);
            panelFrames = loadSpriteTable(1051);
            titleLogo = createImage(1084);
            break;
        case 7:
            enemyFrames.at(0) = loadSpriteTable(1038);
            loadAnimationSet(1025);
            break;
        case 8:
            decorFrames = loadSpriteTable(1046);
            statusBarImage = createImage(1087);
            highlightFrames = loadSpriteTable(1056);
            captionFrames = loadSpriteTable(1055);
            mapInfoImage = createImage(1082);
            break;
        case 9:
            weaponFrames = loadSpriteTable(1052);
            effectFrames = loadSpriteTable(1044);
            loadAnimationSet(1027);
            break;
        case 10:
            itemFrames = loadSpriteTable(1041);
            // Integer division drops the remainder: a width of 32 gives 10.
            switchThird = itemFrames.at(5)->width / 3;  // needs 6 frames
            shotFrames = loadSpriteTable(1048);
            platformFrames = loadSpriteTable(1047);
            shipFrames = loadSpriteTable(1050);
            mapNodeFrames = loadSpriteTable(1045);
            break;
        case 11:
            // Before this the generator's state is 0, so draws would repeat on every run; the
            // first would be 11 >> 16, which is 0.
            random.seed(currentTimeMillis());
            // Relies on the item sprites loaded in step 10.
            pickupWidth = itemFrames.at(7)->width;  // needs 8 frames
            pickupHeight = itemFrames.at(7)->height;
            iconStrip = createImage(1088);
            gateFrames = loadSpriteTable(1043);
            crateFrames = loadSpriteTable(1042);
            crateWidth = crateFrames.at(0)->width;
            crateHeight = crateFrames.at(0)->height;
            break;
        case 12:
            loadAnimationSet(1031);
            loadAnimationSet(1032);
            loadAnimationSet(1033);
            loadAnimationSet(1026);
            promptFrames = loadSpriteTable(1039);
            // Set 1026 has to be loaded before it is started. Enemies are numbered 0 to
            // enemySlotCount - 1, so this slot number lies just past theirs.
            startAnimation(enemySlotCount, 1026, 0);
            enemyFrames.at(7) = loadSpriteTable(1059);
            enemyFrames.at(5) = loadSpriteTable(1060);
            enemyFrames.at(6) = loadSpriteTable(1061);
            // Measured only now because step 5 has to choose a font first.
            lineHeight = fontHeight();
            break;
        case 13:
            loadTextTable(2098);
            lockImage = createImage(2090);
            totalScore = 0;
            // Computed once from the width at this moment: 240 gives -1356.
            // GameHostHooks::setScreenWidth changes screenWidth alone, not this limit.
            cameraMinX = screenWidth - 1596;
            cameraMinY = -364;
            break;
        case 14:
            // Room for 12 rooms with four links each. readRoomFile relies on these sizes: a file
            // with more rooms runs off the array, and the exception ends the read.
            roomLinks = Arr<int8_t>(48);
            roomMaps = Arr<int8_t>(12);
            // All rooms share one array of columns, with room m starting at m * roomColumns; 336
            // columns over 12 rooms is 28 each.
            mapColumns = newArr2D<int8_t>(336, roomRows);
            floorMask = Arr<int32_t>(roomColumns);
            cellMap = newArr2D<int8_t>(roomColumns, roomRows);
            break;
        case 15: {
            // enemyStore owns the enemies and the slot array only borrows them. Filling runs from
            // the last slot down, so the store's order is the reverse of the slot order; look
            // enemies up through enemies, not by store index.
            Arr<Enemy*> slots(enemySlotCount);
            for (int32_t s = enemySlotCount - 1; s >= 0; --s) {
                enemyStore.push_back(std::make_unique<Enemy>(s));
                slots.at(s) = enemyStore.back().get();
            }
            // Assigned only once all slots are filled, so enemiesExist() does not turn true on a
            // half-built array.
            enemies = slots;
            readEnemyBoxFile();
            Arr<Projectile*> mine(10);
            Arr<Projectile*> theirs(10);
            // One store owns both sides' shots, alternating: its first two entries are the
            // player's shot 9 and the enemies' shot 9.
            for (int32_t i = 9; i >= 0; --i) {
                projectileStore.push_back(std::make_unique<Projectile>());
                mine.at(i) = projectileStore.back().get();
                projectileStore.push_back(std::make_unique<Projectile>());
                theirs.at(i) = projectileStore.back().get();
            }
            playerShots = mine;
            enemyShots = theirs;
            createSoundManager();
            break;
        }
        case 16:
            // Must precede readMapLayout, since it allocates mapNodes and mapLabels, the arrays
            // for the map's layout.
            createRoomObjects();
            createPlayerArrays();
            readMapLayout();
            break;
        default:
            break;
    }
    // Reached only when the step did not throw. Past step 16 a call does nothing but count.
    loadStep += 1;
}

// The sizes are the limits of a room: 50 crates, 12 pickups, 4 platforms, 4 ziplines, 3 doors.
// Arrays that describe one kind of object share an index, so their lengths must change together.
void Game::createRoomObjects() {
    crateKind = Arr<int8_t>(50);
    crateX = Arr<int16_t>(50);
    crateY = Arr<int16_t>(50);
    crateDrop = Arr<int16_t>(50);
    crateRestY = Arr<int16_t>(50);
    crateBelow = Arr<int16_t>(50);
    crateAbove = Arr<int16_t>(50);
    crateFalling = Arr<int8_t>(50);
    crateAlive = Arr<int32_t>(10);
    pickupKind = Arr<int8_t>(12);
    pickupX = Arr<int32_t>(12);
    pickupY = Arr<int32_t>(12);
    pickupVX = Arr<int16_t>(12);
    pickupVY = Arr<int16_t>(12);
    platformKind = Arr<int8_t>(4);
    platformBaseX = Arr<int16_t>(4);
    platformBaseY = Arr<int16_t>(4);
    platformOffsetX = Arr<int16_t>(4);
    platformOffsetY = Arr<int16_t>(4);
    ziplineStartX = Arr<int32_t>(4);
    ziplineStartY = Arr<int32_t>(4);
    ziplineEndX = Arr<int32_t>(4);
    ziplineEndY = Arr<int32_t>(4);
    ziplineRun = Arr<int32_t>(4);
    ziplineRise = Arr<int32_t>(4);
    ziplineBase = Arr<int32_t>(4);
    doorBit = Arr<int8_t>(3);
    doorColumn = Arr<int8_t>(3);
    doorRow = Arr<int8_t>(3);
    switchColumn = Arr<int8_t>(3);
    switchRow = Arr<int8_t>(3);
    roomFresh = Arr<int8_t>(6);
    enemyAlive = Arr<int32_t>(2);
    roomEnemiesLeft = Arr<int32_t>(12);
    roomFlags = Arr<int8_t>(12);
    ammoPrice = Arr<int32_t>(8);
    itemY = Arr<int32_t>(14);  // where each menu item was drawn, for the highlight bar
    mapNodes = newArr2D<int16_t>(49, 3);
    mapLabels = newArr2D<int8_t>(28, 2);
    // Six tables, each of two rows with ten entries.
    rowTables = Arr<Arr<Arr<int8_t>>>(6);
    for (int32_t t = 0; t < 6; ++t) rowTables.at(t) = newArr2D<int8_t>(2, 10);
}

// Besides allocating, this puts the player in the starting state: at rest, facing right, with 20
// health. The idle values differ, -1 for jumpPhase and -2 for grapplePhase, so neither can be
// replaced by a plain zero.
void Game::createPlayerArrays() {
    runSpeed = 2048;
    attackFrame = 0;
    onPlatform = false;
    jumpPhase = -1;
    jumpLock = 0;
    platformCarry = 0;
    grapplePhase = -2;
    // These three arrays share the weapon number, 0 to 7, as index.
    ammo = Arr<int16_t>(8);
    weaponKills = Arr<int16_t>(8);
    weaponLevel = Arr<int8_t>(8);
    // Resets the saved copies too, so that no earlier ammo, kills or levels remain in the restore
    // point.
    restorePoint.ammo = {};
    restorePoint.weaponKills = {};
    restorePoint.weaponLevel = {};
    roomExit = false;
    swingX = Arr<int8_t>(2);
    swingY = Arr<int8_t>(2);
    swingWidth = Arr<int8_t>(2);
    swingHeight = Arr<int8_t>(2);
    playerVY = 0;
    playerVX = 0;
    facingRight = true;
    health = 20;
    maxFallSpeed = 4864;
    readBodyFile();
}

}  // namespace tn
