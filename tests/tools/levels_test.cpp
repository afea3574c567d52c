// The level checker that runs on every generated level, and the map files.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/gen_data/levels.h"

namespace tn::gen {
namespace {

// A one-room level: the ship at (2,14), a floor along row 14.
LevelSource oneRoom(std::vector<std::string> rows, std::string keys = "") {
    RoomSource r{std::move(keys), std::move(rows), {-1, -1, -1, -1}};
    return LevelSource{{3}, 2076, 2059, 0, 0, 0, {r}};
}

std::vector<std::string> base() {
    std::vector<std::string> rows(18, "#                          #");
    rows[0] = rows[15] = rows[16] = rows[17] = std::string(28, '#');
    rows[14] = "#=S========================#";
    rows[13] = "# s                     b  #";
    return rows;
}

TEST(LevelChecker, AcceptsEveryLevelOfTheDataSet) {
    for (const LevelSource& l : allLevels()) EXPECT_NO_THROW(checkLevel(l)) << l.mapFile;
}

TEST(LevelChecker, RefusesLevelsTheGameCouldNotPlay) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string keys;
    };
    std::vector<Case> cases;
    cases.push_back({"reachable end", base(), "b=M0"});
    auto wall = base();
    wall[11] = wall[12] = wall[13] = "# s      ###           b  #";
    wall[13][2] = 's';
    cases.push_back({"end behind a wall", wall, "b=M0"});
    auto door = base();
    door[13][10] = '{';
    cases.push_back({"door without its switch", door, "b=M0"});
    auto lockedForGood = base();
    lockedForGood[13][10] = ';';
    cases.push_back({"door 7 with no message 9 before it", lockedForGood, "b=M0 ;=161"});
    auto noTile = base();
    noTile[10][12] = 'd';
    cases.push_back({"map code without a tile", noTile, "b=M0 d=158"});
    auto top = base();
    top[0][5] = '$';
    cases.push_back({"copy cell in row 0", top, "b=M0"});
    auto unused = base();
    unused[13][20] = 'u';
    cases.push_back({"trigger of an unused message", unused, "b=M0 u=M3"});
    auto crowd = base();
    for (int c = 4; c < 15; ++c) crowd[13][static_cast<size_t>(c)] = 'e';
    cases.push_back({"eleven enemies", crowd, "b=M0 e=E0"});

    EXPECT_NO_THROW(checkLevel(oneRoom(cases[0].rows, cases[0].keys)));
    for (size_t i = 1; i < cases.size(); ++i)
        EXPECT_THROW(checkLevel(oneRoom(cases[i].rows, cases[i].keys)), std::logic_error) << cases[i].what;
}

TEST(LevelFiles, StoreMapCodesPlusThirtyTwoColumnByColumn) {
    LevelSource l = oneRoom(base(), "b=M0");
    std::vector<uint8_t> maps = mapFileBytes(l);
    ASSERT_EQ(maps.size(), 504u);
    EXPECT_EQ(maps[2 * 18 + 14], (155 + 32) & 0xFF);  // the ship, column 2, row 14
    EXPECT_EQ(maps[2 * 18 + 13], 154 + 32);
    EXPECT_EQ(maps[5 * 18 + 5], 32);          // empty background
    EXPECT_EQ(maps[24 * 18 + 13], 101 + 32);  // the trigger of message 0
    std::vector<uint8_t> rooms = roomFileBytes(l);
    EXPECT_EQ(rooms, (std::vector<uint8_t>{1, 0, 0, 255, 255, 255, 255, 0}));
}

TEST(LevelFiles, ObjectsTakeTheBackgroundAboveThemInTheCollisionMap) {
    auto rows = base();
    rows[12][6] = 'o';  // a porthole above a crate and a checkpoint above a floor
    rows[13][6] = 'G';
    rows[13][8] = '*';
    RoomCodes cell = collisionMap(roomCodes({"", rows, {-1, -1, -1, -1}}));
    EXPECT_EQ(cell[6][13], 5);   // crate: the code above, made odd
    EXPECT_EQ(cell[8][13], 1);   // checkpoint under plain background, made odd
    EXPECT_EQ(cell[2][14], 38);  // the ship's cell is solid floor
    EXPECT_EQ(cell[2][13], 1);   // the ship's upper cell is passable
}

}  // namespace
}  // namespace tn::gen
