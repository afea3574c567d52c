// Rooms built from map bytes written by the test: the codes and the cell
// queries, doors, the start point, crates and their falls, platforms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/map_codes.h"
#include "level_fixture.h"
#include "tools/gen_data/levels.h"

namespace tn {
namespace {

using test::TestRoom;

// Turns rooms drawn as 18 strings of 28 characters into running levels and checks what the game
// derives from them: cell values, floors, doors, crates, platforms and the restore point. The
// tests start or load a level through the fixture's level member, then read the public fields of
// Game directly and call single steps such as crateStep or platformStep by hand. A cell is 57 px
// wide and 38 px high, and the player's position is held in 1/256 px. Slot numbers in the
// expectations follow the builder's walk, from the right column to the left and up each column, so
// moving an object in a drawing can change its slot.
struct RoomsTest : ::testing::Test {
    test::LevelGame level;
    Game& game() { return *level.game; }
};

// Covers three views of one built room: cellCode gives the raw map code, passable says whether a
// cell can be entered, and floorMask with floorAt tell where something can stand. Row 3 holds one
// cell of each sort, so the views can be seen to differ on the same cell.
TEST_F(RoomsTest, MapBytesAreCodesPlus32AndCellsQueryTheBuiltRoom) {
    // Stored as bytes 90, 70, 65, 58 and 187; an empty cell is byte 32.
    TestRoom room(
        {
            "                            ",  //  0
            "                            ",  //  1
            "                            ",  //  2
            "  W=Y^ S                    ",  //  3
            "                            ",  //  4
            "                            ",  //  5
            "                            ",  //  6
            "                            ",  //  7
            "                            ",  //  8
            "                            ",  //  9
            "                            ",  // 10
            "                            ",  // 11
            "                            ",  // 12
            "                            ",  // 13
            "============================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=58 Y=33");
    level.start({room});
    struct Case {
        int32_t c, r, code;
    };
    // The byte 187 is code 155, which as a signed byte reads 155 - 256 = -101. Outside the grid,
    // columns -1 and 28 and rows -1 and 18 answer -1, so callers may ask about a neighbour without
    // checking the range first.
    const Case codes[] = {{0, 0, 0},   {2, 3, 58},  {3, 3, 38},   {4, 3, 33},
                          {0, 14, 38}, {0, 17, 40}, {7, 3, -101},  // codes above 127 read as signed bytes
                          {-1, 3, -1}, {28, 3, -1}, {3, -1, -1},  {3, 18, -1}};
    for (const Case& k : codes) EXPECT_EQ(game().cellCode(k.c, k.r), k.code) << k.c << "," << k.r;

    struct Pass {
        int32_t c, r;
        bool passable;
    };
    // Passable and floor are separate questions. The thin cell in column 4 can be entered and is
    // still a floor in the mask below, while the hazard in column 5 blocks and is no floor. Cells
    // outside the grid count as blocked.
    const Pass passes[] = {{0, 0, true},   {2, 3, false},  {4, 3, true},   {5, 3, false}, {0, 14, false},
                           {-1, 0, false}, {28, 0, false}, {0, 18, false}, {7, 3, false}};
    for (const Pass& p : passes) EXPECT_EQ(game().passable(p.c, p.r), p.passable) << p.c << "," << p.r;

    // Floors: row 3 for solid and thin cells, and the girder and rock of rows 14..17.
    const int32_t ground = 0xF << 14;
    // floorMask has one word per column and one bit per row. The ground is 0xF << 14, bits 14 to
    // 17, and the girder in row 3 adds bit 3.
    EXPECT_EQ(game().floorMask.at(3), 1 << 3 | ground);
    EXPECT_EQ(game().floorMask.at(4), 1 << 3 | ground);
    EXPECT_EQ(game().floorMask.at(5), ground);  // a hazard is no floor
    // floorAt takes pixels: x 176 is in column 3 and y 83 in row 2, so the floor found is the top
    // of row 3, at y 114.
    EXPECT_EQ(game().floorAt(3 * 57 + 5, 2 * 38 + 7), 3 * 38);
    // 684 is 18 * 38, the lower edge of the grid, and stands for no floor found. Column 5 does
    // have a girder at y 532, but from row 2 that is not reported, so 684 does not mean that the
    // column is empty. A column outside the room gives the same answer.
    EXPECT_EQ(game().floorAt(5 * 57 + 5, 2 * 38 + 7), 684);
    EXPECT_EQ(game().floorAt(-1 * 57, 0), 684);
}

// The level generator checks its levels on its own model of the room
// builder; for every code, in open air and on a floor, that model must give
// the collision map the game builds.
TEST_F(RoomsTest, TheGeneratorsCollisionMapIsTheOneTheGameBuildsForEveryCode) {
    // The level is started once only. Each code is then written over room 0 and the room is built
    // again, which saves loading 256 levels.
    level.start({TestRoom()});
    Game& g = game();
    // The fixture packs have few enemy variants: every enemy code places variant 0.
    g.variantsLow = Arr<int8_t>(12);
    g.variantsHigh = Arr<int8_t>(14);
    // The tested code w stands in two settings. In column 5 it hangs in open air under an o; in
    // column 8 four of them are stacked from row 10 down to the floor. Codes that take their value
    // from the cell above, or look past their own kind, therefore meet both cases.
    for (int32_t k = 0; k <= 255; ++k) {
        TestRoom room(
            {
                "                            ",  //  0
                "                            ",  //  1
                "                            ",  //  2
                "                            ",  //  3
                "                            ",  //  4
                "                            ",  //  5
                "                            ",  //  6
                "                            ",  //  7
                "                            ",  //  8
                "     o  o                   ",  //  9
                "     wx w                   ",  // 10
                "       ow                   ",  // 11
                "        w                   ",  // 12
                "        w                   ",  // 13
                "============================",  // 14
                "############################",  // 15
                "############################",  // 16
                "############################",  // 17
            },
            "w=" + std::to_string(k));
        // Codes go in without the 32 that stored map bytes carry. The cast gives the signed form
        // the game holds, so 155 becomes -101, while the generator's model below is handed the
        // plain value.
        for (int32_t c = 0; c < 28; ++c)
            for (int32_t r = 0; r < 18; ++r) g.mapColumns.at(c).at(r) = static_cast<int8_t>(room.code[c][r]);
        // A build clears this flag, as the test of broken crates checks, so it has to be set again
        // for each code. Otherwise a later room could be built with what the game remembers of the
        // one before.
        g.roomFresh.at(0) = 1;
        g.buildRoom(0, false);
        const gen::RoomCodes cell = gen::collisionMap(room.code);
        // An ASSERT ends the whole test at the first cell that differs, so the message names the
        // lowest code on which the two builders disagree.
        for (int32_t c = 0; c < 28; ++c)
            for (int32_t r = 0; r < 18; ++r)
                ASSERT_EQ(g.cellValue(c, r), cell[c][r]) << "code " << k << " at " << c << "," << r;
    }
}

TEST_F(RoomsTest, TheStartPointPlacesThePlayerAndTheCamera) {
    level.start({test::startRoom()});  // the ship in column 10, the standing place above it
    EXPECT_EQ(game().checkpointRoom, 0);
    EXPECT_EQ(game().checkpointColumn, 10);
    EXPECT_EQ(game().checkpointRow, 13);
    // Column 10 begins at 570 px and 5632 is 22 * 256, so the player stands at x 592, 22 px into
    // the column. 9728 is one row, 38 * 256, which puts y at the top of row 13.
    EXPECT_EQ(game().playerX, 10 * 57 * 256 + 5632);
    EXPECT_EQ(game().playerY, 13 * 9728);
    // The camera is an offset added to room positions: -513 brings the left edge of column 10, at
    // 570, to x 57, and -342 brings the top of the floor, at 532, to y 190.
    EXPECT_EQ(game().cameraX, 57 - 570);
    EXPECT_EQ(game().cameraY, 190 - 38 * 14);
    EXPECT_EQ(game().cellValue(10, 14), 38);  // the ship's cell is a solid floor
    EXPECT_EQ(game().gameState, screen::Playing);
    EXPECT_EQ(game().health, 20);
    EXPECT_EQ(game().graceSteps, 10);
    EXPECT_EQ(game().grapplePhase, -2);
}

TEST_F(RoomsTest, StartingALevelTakesTheRestorePointWithThisLevelsRoom) {
    TestRoom room;
    level.load({room, room});
    game().levelStartRoom = 5;  // the level loaded before started in room 5
    game().bolts = 321;
    game().doorBits = 0x70;
    game().reservedProgress = 9;
    game().ammo.at(2) = 17;
    // The values above must be set before this call, because startLevel copies the live fields
    // into restorePoint as it runs.
    game().startLevel(1, 1);
    EXPECT_EQ(game().currentRoom, 1);
    EXPECT_EQ(game().previousStartRoom, 1);  // not the other level's 5
    EXPECT_EQ(game().restorePoint.bolts, 321);
    EXPECT_EQ(game().restorePoint.doorBits, 0x70);
    EXPECT_EQ(game().restorePoint.reservedProgress, 9);
    EXPECT_EQ(game().restorePoint.ammo.at(2), 17);
}

// One value a restore point carries: its live field in the game and the
// point's own copy, with the value it has when the level starts and one that
// play leaves behind.
struct PointField {
    // Shown when a check fails, and also compared with "currentWeapon" in the replay test to pick
    // out the one field that needs special values. Renaming that entry would give the weapon the
    // number 19.
    std::string name;
    // The three functions hide whether a value is a plain member or an array element, and how wide
    // it is, so one list can hold them all and one loop can check them.
    std::function<void(Game&, int32_t)> setLive;
    std::function<int32_t(const Game&)> live;
    std::function<int32_t(const RestorePoint&)> kept;
    int32_t atStart = 0, afterPlay = 0;
};

// Takes pointers to members, so the same entry works on whichever Game or RestorePoint is passed
// in later. The braces in int32_t{...} refuse narrowing: a field wider than 32 bits fails to
// compile instead of being cut short.
template <class LiveField, class KeptField>
PointField scalarField(const char* name, LiveField liveField, KeptField keptField) {
    return {name, [=](Game& g, int32_t v) { g.*liveField = v; }, [=](const Game& g) { return int32_t{g.*liveField}; },
            [=](const RestorePoint& p) { return int32_t{p.*keptField}; }};
}

// The live and the kept array may be of different types, hence two template parameters. The index
// is captured by value, which lets the caller's loop variable go out of scope.
template <class LiveArray, class KeptArray>
PointField elementField(const char* name, int32_t i, LiveArray liveArray, KeptArray keptArray) {
    using Element = std::remove_reference_t<decltype((std::declval<Game&>().*liveArray).at(0))>;
    // Element is the live array's own element type with the reference removed. The cast to it
    // would silently change a value that does not fit, so the numbers given to these fields must
    // stay small.
    return {std::string(name) + "[" + std::to_string(i) + "]",
            [=](Game& g, int32_t v) { (g.*liveArray).at(i) = static_cast<Element>(v); },
            [=](const Game& g) { return int32_t{(g.*liveArray).at(i)}; },
            [=](const RestorePoint& p) { return int32_t{(p.*keptArray).at(static_cast<size_t>(i))}; }};
}

// The order matters: set values, start the level, change everything as play would, then put the
// point back. After that everything is changed a second time and the replay goes through the menu.
// A new member of RestorePoint is checked only once it is added to this list.
TEST_F(RoomsTest, ReplayingALevelPutsBackEveryValueOfTheRestorePoint) {
    TestRoom room;
    level.load({room, room});
    Game& g = game();
    std::vector<PointField> fields = {
        scalarField("doorBits", &Game::doorBits, &RestorePoint::doorBits),
        scalarField("secretItems", &Game::secretItems, &RestorePoint::secretItems),
        scalarField("hintFlags", &Game::hintFlags, &RestorePoint::hintFlags),
        scalarField("hintFlags2", &Game::hintFlags2, &RestorePoint::hintFlags2),
        scalarField("destinations", &Game::destinations, &RestorePoint::destinations),
        scalarField("reservedProgress", &Game::reservedProgress, &RestorePoint::reservedProgress),
        scalarField("newDestination", &Game::newDestination, &RestorePoint::newDestination),
        scalarField("bolts", &Game::bolts, &RestorePoint::bolts),
        scalarField("currentWeapon", &Game::currentWeapon, &RestorePoint::currentWeapon),
        scalarField("weaponsOwned", &Game::weaponsOwned, &RestorePoint::weaponsOwned),
    };
    for (int32_t i = 0; i < 3; ++i)
        fields.push_back(elementField("switchMasks", i, &Game::switchMasks, &RestorePoint::switchMasks));
    for (int32_t w = 0; w < 8; ++w) {
        fields.push_back(elementField("weaponKills", w, &Game::weaponKills, &RestorePoint::weaponKills));
        fields.push_back(elementField("weaponLevel", w, &Game::weaponLevel, &RestorePoint::weaponLevel));
        fields.push_back(elementField("ammo", w, &Game::ammo, &RestorePoint::ammo));
    }
    // Distinct small values (weapon levels are bytes); the weapon is one that can be shown.
    for (size_t k = 0; k < fields.size(); ++k) {
        PointField& f = fields[k];
        const bool weapon = f.name == "currentWeapon";
        // The 37 fields get 11 to 47 at the start and 61 to 97 after play. No number is used
        // twice, so two fields swapped in a copy would show, and 97 still fits a signed byte.
        f.atStart = weapon ? 3 : static_cast<int32_t>(11 + k);
        f.afterPlay = weapon ? 5 : static_cast<int32_t>(61 + k);
        f.setLive(g, f.atStart);
    }

    g.startLevel(1, 1);
    for (const PointField& f : fields) EXPECT_EQ(f.kept(g.restorePoint), f.atStart) << f.name;
    std::vector<int32_t> started;  // as the level's start left them (it clears door bit 0)
    // The live values can differ from the point's: doorBits is set to 11, binary 1011, and is 10
    // once bit 0 is cleared, while the point keeps 11. That is why the replay is compared with
    // this list and putBack alone with atStart.
    for (const PointField& f : fields) started.push_back(f.live(g));
    for (const PointField& f : fields) f.setLive(g, f.afterPlay);
    // Fault check: a point sharing the live arrays would follow the play.
    for (const PointField& f : fields) EXPECT_EQ(f.kept(g.restorePoint), f.atStart) << f.name << " after play";

    g.putBack(g.restorePoint);
    for (const PointField& f : fields) EXPECT_EQ(f.live(g), f.atStart) << f.name << " put back";

    // putBack has just restored everything, so without new changes the replay below would pass
    // even if it restored nothing.
    for (const PointField& f : fields) f.setLive(g, f.afterPlay);
    g.gameState = screen::SaveOrReplay;
    g.menuCursor = 1;  // replay
    g.menuKey = 8;
    g.saveOrReplayKeys();
    EXPECT_EQ(g.gameState, screen::Playing);
    EXPECT_EQ(g.currentRoom, 1);
    for (size_t k = 0; k < fields.size(); ++k)
        EXPECT_EQ(fields[k].live(g), started[k]) << fields[k].name << " replayed";
}

TEST_F(RoomsTest, ClosedDoorsBlockTheirCellAndTheOneAbove) {
    // Door 1 in column 8, door 7 in column 9.
    TestRoom room(
        {
            "                            ",  //  0
            "                            ",  //  1
            "                            ",  //  2
            "                            ",  //  3
            "                            ",  //  4
            "                            ",  //  5
            "                            ",  //  6
            "                            ",  //  7
            "                            ",  //  8
            "                            ",  //  9
            "                            ",  // 10
            "                            ",  // 11
            "                            ",  // 12
            "        }W                  ",  // 13
            "============================",  // 14
            "############################",  // 15
            "############################",  // 16
            "############################",  // 17
        },
        "W=161");
    level.start({room});
    EXPECT_EQ(game().cellValue(8, 13), 1);
    // The walk goes from the right: door 7 takes the first slot.
    EXPECT_EQ(game().doorBit.at(0), -128);
    EXPECT_EQ(game().doorBit.at(1), 2);
    // The arrays share one slot number, so slot 1 describes door 1 throughout. Its row is 12
    // although its code is drawn in row 13: the upper of the two cells it covers is kept.
    EXPECT_EQ(game().doorColumn.at(1), 8);
    EXPECT_EQ(game().doorRow.at(1), 12);
    struct Case {
        int32_t doorBits;
        bool door1Open, door7Open;
    };
    // A set bit means closed. The case ~0x80 also guards the sign of door 7's bit: widened to 32
    // bits, -128 & ~0x80 is -256 and not 0, so the higher bits must not be allowed to hold the
    // door shut.
    const Case cases[] = {{-1, false, false}, {~2, true, false}, {~0x80, false, true}, {0, true, true}};
    for (const Case& k : cases) {
        // The room is not built again between cases: passable has to follow doorBits as it stands
        // at the time of the call.
        game().doorBits = k.doorBits;
        EXPECT_EQ(game().passable(8, 13), k.door1Open) << k.doorBits;
        EXPECT_EQ(game().passable(8, 12), k.door1Open) << k.doorBits;
        EXPECT_EQ(game().passable(9, 12), k.door7Open) << k.doorBits;
        EXPECT_TRUE(game().passable(8, 11));
    }
}

TEST_F(RoomsTest, ObjectCellsTakeTheBackgroundAboveThem) {
    // Column 3, copy: the collectible takes the porthole above. Column 4, copy
    // odd: 4 becomes 5; column 5: 12 and above stay. Column 6, crates: the
    // first non-crate above, odd. Column 7: a fixed cell.
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                            ",  //  4
        "                            ",  //  5
        "                            ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "                            ",  // 10
        "      .                     ",  // 11
        "   ooxG                     ",  // 12
        "   $**GA                    ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    EXPECT_EQ(game().cellValue(3, 13), 4);
    EXPECT_EQ(game().cellValue(4, 13), 5);
    EXPECT_EQ(game().cellValue(5, 13), 12);
    // The lower crate has another crate above it, so its value comes from row 11, past both of
    // them. A crate that copied its direct neighbour would get a crate's code as background.
    EXPECT_EQ(game().cellValue(6, 13), 3);
    EXPECT_EQ(game().cellValue(6, 12), 3);
    EXPECT_EQ(game().cellValue(7, 13), 38);
    // The collectible's own cell now holds the background value 4, so its place can no longer be
    // read from the map and is kept in these two fields.
    EXPECT_EQ(game().secretColumn, 3);
    EXPECT_EQ(game().secretRow, 13);
}

TEST_F(RoomsTest, MidAirCratesSettleOnTheFloorBeforeTheRoomIsShown) {
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "            H               ",  //  2
        "                            ",  //  3
        "     G                      ",  //  4
        "                            ",  //  5
        "            M               ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "         G                  ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    // No crateStep is called in this test, so the fall must have been completed while the level
    // was started.
    level.start({room});
    // The centred crate M and the crate H above it have different x: both reach the floor.
    const int32_t rest = 13 * 38 + 12;
    std::vector<int32_t> xs;
    for (int32_t i = 0; i < 50; ++i) {
        // Kind -1 marks an empty slot. The slots that remain are gathered in slot order, which the
        // last check relies on.
        if (game().crateKind.at(i) == -1) continue;
        xs.push_back(game().crateX.at(i));
        EXPECT_EQ(game().crateY.at(i), rest) << i;
        EXPECT_EQ(game().crateRestY.at(i), rest) << i;
    }
    const int32_t w = game().crateWidth;
    // Column 12 comes first, and within it M in row 6 before H in row 2, since the walk goes up. M
    // is shifted right by half a crate's width, so the two do not line up and do not form a stack.
    EXPECT_EQ(xs, (std::vector<int32_t>{57 * 12 + w / 2, 57 * 12, 57 * 9, 57 * 5}));
}

TEST_F(RoomsTest, ThreeStackedCratesFallOneCrateEachWhenTheBottomOneBreaks) {
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                            ",  //  4
        "                            ",  //  5
        "                            ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "                            ",  // 10
        "        G                   ",  // 11
        "        H                   ",  // 12
        "        I                   ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    // The walk goes up each column: the bottom crate comes first.
    ASSERT_EQ(game().crateY.at(0), 13 * 38 + 12);
    // crateAbove and crateBelow hold slot numbers, with -1 for no neighbour, and link the stack in
    // both directions.
    ASSERT_EQ(game().crateAbove.at(0), 1);
    ASSERT_EQ(game().crateAbove.at(1), 2);
    ASSERT_EQ(game().crateBelow.at(2), 1);
    // breakCrate passes the rest heights up the stack and cuts the links of the broken crate. Its
    // slot is then emptied by hand, so the steps that follow run without it.
    game().breakCrate(0);
    game().crateKind.at(0) = -1;
    // Each crate takes over the rest height of the one below it: crate 1 gets 506 from crate 0,
    // and crate 2 gets the 468 that crate 1 had.
    EXPECT_EQ(game().crateRestY.at(1), 13 * 38 + 12);
    EXPECT_EQ(game().crateRestY.at(2), 12 * 38 + 12);
    EXPECT_EQ(game().crateBelow.at(1), -1);
    EXPECT_EQ(game().crateAbove.at(0), -1);
    // crateAlive has one word per room and one bit per crate slot; a cleared bit is what keeps a
    // crate broken in later builds.
    EXPECT_EQ(game().crateAlive.at(0) & 1, 0);

    game().crateStep();
    EXPECT_EQ(game().crateDrop.at(1), 4);
    EXPECT_EQ(game().crateDrop.at(2), 0);  // waits on the falling crate under it
    for (int32_t i = 0; i < 30; ++i) game().crateStep();
    // During the fall a crate's place is crateY plus crateDrop. Once landed, crateY equals the
    // rest height and the drop is back at 0, so nothing is added twice.
    EXPECT_EQ(game().crateY.at(1), 13 * 38 + 12);
    EXPECT_EQ(game().crateY.at(2), 12 * 38 + 12);
    EXPECT_EQ(game().crateFalling.at(1), 0);
    EXPECT_EQ(game().crateFalling.at(2), 0);
    EXPECT_EQ(game().crateDrop.at(2), 0);
}

TEST_F(RoomsTest, AFallingCrateBreaksOnThePlayerUnderIt) {
    // Two crates on a grate.
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                            ",  //  4
        "                            ",  //  5
        "                            ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "        H                   ",  //  9
        "        G                   ",  // 10
        "      -----                 ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    Game& g = game();
    ASSERT_EQ(g.crateY.at(0), 10 * 38 + 12);
    // The pixel x is 466, inside column 8, which spans 456 to 512. playerRow and playerY are set
    // together because both describe the height and have to agree.
    g.playerX = (8 * 57 + 10) * 256;  // under the grate, below the crates
    g.playerRow = 13;
    g.playerY = 13 * 9728;
    g.breakCrate(0);
    g.crateKind.at(0) = -1;
    // Left alone, the crate would take the broken one's rest at 10 * 38 + 12 = 392 and stop on the
    // grate, never reaching the player.
    g.crateRestY.at(1) = 13 * 38 + 12;  // as if the grate were gone: down onto the player
    // The count of 40 only stops the loop if the crate never breaks; the check after it then fails
    // instead of the test hanging.
    for (int32_t i = 0; i < 40 && g.crateKind.at(1) != -1; ++i) g.crateStep();
    EXPECT_EQ(g.crateKind.at(1), -1);
    EXPECT_EQ(g.crateAlive.at(0) & 2, 0);
    // A height short of 506 shows that the player broke the crate and not its landing on the
    // floor.
    EXPECT_LT(g.crateY.at(1) + g.crateDrop.at(1), 13 * 38 + 12);  // broken on the way down
}

TEST_F(RoomsTest, BrokenCratesStayBrokenWhenTheRoomIsBuiltAgainButFreshRoomsReArmTheirGoods) {
    // Bolts (crate 1) in column 8, health (crate 0) in column 10.
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                            ",  //  4
        "                            ",  //  5
        "                            ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "        G I                 ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    // The health crate in column 10 is reached first and has slot 0, so the bolts crate in column
    // 8, drawn to its left, is slot 1.
    ASSERT_EQ(game().crateKind.at(0), 1);
    game().breakCrate(0);
    game().breakCrate(1);
    // The flag roomFresh is not set here, so this stands for coming back to a room already
    // visited: both crates stay gone.
    game().buildRoom(0, false);
    EXPECT_EQ(game().crateKind.at(0), -1);
    EXPECT_EQ(game().crateKind.at(1), -1);
    game().roomFresh.at(0) = 1;
    game().buildRoom(0, false);
    EXPECT_EQ(game().crateKind.at(0), 1);
    EXPECT_EQ(game().crateKind.at(1), -1);  // bolt crates never come back
    // The build uses up the flag. If it stayed set, every later build would bring the health crate
    // back.
    EXPECT_EQ(game().roomFresh.at(0), 0);
}

TEST_F(RoomsTest, PlatformsTravelTwoPixelsAStepAndTurnAtTheirEnds) {
    TestRoom room({
        "                            ",  //  0
        "                            ",  //  1
        "                            ",  //  2
        "                            ",  //  3
        "                E           ",  //  4
        "                            ",  //  5
        "    C     D         F       ",  //  6
        "                            ",  //  7
        "                            ",  //  8
        "                            ",  //  9
        "                            ",  // 10
        "                            ",  // 11
        "                            ",  // 12
        "                            ",  // 13
        "============================",  // 14
        "############################",  // 15
        "############################",  // 16
        "############################",  // 17
    });
    level.start({room});
    Game& g = game();
    // Slots are taken from 3 down, columns from 27 down: 70, 69, 68, 67.
    struct Slot {
        int32_t slot, kind, baseX, baseY, offsetX, offsetY;
    };
    // The base is the upper or left end of the path and the offset runs from there, up to 114
    // across or 76 down. A platform that first moves left or up therefore has its base moved back
    // and starts at the full offset: 456 + 114 = 570 is column 10, where D is drawn.
    const Slot built[] = {{3, 3, 20 * 57, 6 * 38 - 76, 0, 76},
                          {2, 1, 16 * 57, 4 * 38, 0, 0},
                          {1, 2, 10 * 57 - 114, 6 * 38, 114, 0},
                          {0, 0, 4 * 57, 6 * 38, 0, 0}};
    for (const Slot& s : built) {
        EXPECT_EQ(g.platformKind.at(s.slot), s.kind) << s.slot;
        EXPECT_EQ(g.platformBaseX.at(s.slot), s.baseX) << s.slot;
        EXPECT_EQ(g.platformBaseY.at(s.slot), s.baseY) << s.slot;
        EXPECT_EQ(g.platformOffsetX.at(s.slot), s.offsetX) << s.slot;
        EXPECT_EQ(g.platformOffsetY.at(s.slot), s.offsetY) << s.slot;
    }
    for (int32_t i = 0; i < 57; ++i) g.platformStep();
    // 57 steps of 2 px reach the end exactly. Being at 114 does not turn the platform, only going
    // past it does, so the kind is still 0.
    EXPECT_EQ(g.platformOffsetX.at(0), 114);
    EXPECT_EQ(g.platformKind.at(0), 0);
    g.platformStep();  // 116 is past the end: back to 114, now moving left
    EXPECT_EQ(g.platformOffsetX.at(0), 114);
    // Kinds 0 and 2 are right and left, 1 and 3 down and up; a turn swaps the two of a pair.
    EXPECT_EQ(g.platformKind.at(0), 2);
    EXPECT_EQ(g.platformOffsetX.at(1), 0);  // the left-mover turned at 0 one step earlier
    EXPECT_EQ(g.platformKind.at(1), 0);
    // Vertical ones turn after 38 steps and are half way back after 58.
    EXPECT_EQ(g.platformKind.at(2), 3);
    // Step 38 reaches 76, step 39 would give 78 and is spent on the turn, and the 19 steps left of
    // the 58 bring it back by 38 px. The platform in slot 3 does the same from the other end.
    EXPECT_EQ(g.platformOffsetY.at(2), 38);
    EXPECT_EQ(g.platformKind.at(3), 1);
    EXPECT_EQ(g.platformOffsetY.at(3), 38);
}

}  // namespace
}  // namespace tn
