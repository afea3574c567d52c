// Levels 6..10.
// One line per room row, one character per cell (legend in tools/room_text/room_text.cpp);
// each room's keys name the cells that need a number.
#include "tools/gen_data/levels.h"

// The room grids are laid out by hand.
// clang-format off

namespace tn::gen {

// Each entry fills LevelSource in field order: level numbers, room file, map file, tileset, start
// room, finish message, rooms. Level 6 thus uses files 2079 and 2062, tileset 0, start room 0 and
// finish message 8. The finish message needs its trigger in one of the level's rooms, here through
// b=M8 in room 2; without it checkLevel finds no goal and throws. Keys belong to a single room: e
// means E9 in room 0 of level 6 but E11 in room 1.
std::vector<LevelSource> middleLevels() {
    // Links are indexes into the same level's rooms, and checkLevel tests just their range, so the
    // way back has to be written too. Openings must line up with them: room 0 of level 6 opens
    // column 27 in rows 11 to 13, and room 1 opens column 0 in the same rows. Upward exits keep
    // the column and arrive in row 16. In level 8, room 0 opens row 0 at columns 20 and 21, so
    // room 1 needs a floor in row 17 at those columns.
    std::vector<LevelSource> l;
    // Level 6: Sprocket Caves, turrets on every side
    l.push_back({{6}, 2079, 2062, 0, 0, 8, {
    {"m=M39 t=E14 w=E18 u=E19 e=E9",
     {
      "############################",  //  0
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  1
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  2
      "#   ui,,,,,o,u,,###,,,,u,o,#",  //  3
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  4
      "#   ,i,,,,,,,,,,###,,,f,,,,#",  //  5
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  6
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  7
      "#   ,i,,,,,,,,,,###,,,,,,,,#",  //  8
      "#   ,,,,,,t,,,,,,,,,,,,,,,,#",  //  9
      "#   ,,,,,TTT,$,,,,,,,,,,,,|#",  // 10
      "#   ,,,,,###---,,,,,,,,,,w|,",  // 11
      "#   ,,,TT###,,,,,,,,,,,,,,|,",  // 12
      "# s ,,m#####,,e,,,,,,,u,,,,,",  // 13
      "#TSTTTT##TTTTTTTTTTT~~TTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 1, -1}},  // room 0
    {"m=M41 e=E11 w=E9 j=E0 (=96",
     {
      "############################",  //  0
      "#,ui,,,,,u,,,,,,u,,,,,,u,,,#",  //  1
      "#,,i,,,,,,,,,,,,,,,,,,,,,,,#",  //  2
      "#,,io,u,,,,o,,,,u,o,,,,,uo,#",  //  3
      "#,,i,,,,,,,,,,,,,,,,,,,,,,,#",  //  4
      "#,,i,,,,,,,,,,,,,,,,,,,,,,,#",  //  5
      "#,,i,,,,,,,,v,,,,,,,,,,,,,,#",  //  6
      "#,,i,,,,,,,,,,,,,,,,,,,,,,,#",  //  7
      "#,,i,,IH,,,,,,,g,,,,,,,,,,,#",  //  8
      "#,,,-----,,,,,,,,,,,,,,,,,,#",  //  9
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  // 10
      ",,,,,,,,,,,,,,,,,,,,,,,,,,,,",  // 11
      ",,,,,,,,,,,,TTTT,,,,,,,,,,,,",  // 12
      ",,,,m,,,,e,,####2,w,(,j,,,,,",  // 13
      "#TTTTTTTTTTT####TTTTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 2, 0}},  // room 1
    {"b=M8 e=E11 w=E2",
     {
      "############################",  //  0
      "#,,,,u,,,,i,,u,,,,,,,u,,,,,#",  //  1
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  2
      "#,,o,u,,,,o,,,,u,o,,,,,,o,,#",  //  3
      "#,,,,,,,,,,,,,,,,,,f,,,,,,,#",  //  4
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  5
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  6
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  7
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  8
      "#,,,,,,,,,,,,,,,,,,,,,,,,,,#",  //  9
      "#,,,,,,,,,,,,,,,,,,,,g,,,,,#",  // 10
      ",,,,,,,,,,,,,,,,O,,,,,,,,,,#",  // 11
      ",,,,,,,,,,,,,,TTTT,,,,,,,,,#",  // 12
      ",,,,,M,,,,,,e,####,,w,,,b,,#",  // 13
      "#TTTTTTT^^TTTT####TTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, -1, 1}},  // room 2
    }});
    // Level 7: Tinpot Harbour, crane cables over the water
    l.push_back({{7}, 2080, 2063, 1, 0, 6, {
    {"z=86 Z=87 [=88 ]=89 m=M42 e=E12 w=E20",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkkzkkkkkkkkkk$k[kkkkkk#",  //  9
      "#kkk===kkkkkkkkkk===kkkkkkk#",  // 10
      "#kkkx|xkkkkkkkkkkx|xkkkkkkkk",  // 11
      "#hh=x|xhhhhhhhhZ=x|xhhhhhh]k",  // 12
      "#ks#x|xkkmkkkekk#x|xkkkwkkkk",  // 13
      "#TS####TTTTTTTTT####TTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 1, -1}},  // room 0
    {"m=M43 e=E13 w=E12",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkkkwkCkkkkkkkkkkkkkk#",  // 10
      "kkkkkkkkkkrrkkkkkrrkkkkkkkkk",  // 11
      "khhhhhhhFhhhhhhhhhhEhhhhhhhk",  // 12
      "kkkmkkkkkkkkkkkkkkkkkkkkekkk",  // 13
      "#TTTTTTaaaaaaaaaaaaaaaTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 2, 0}},  // room 1
    {"b=M6 e=E12 w=E13",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 10
      "kkkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 11
      "khhhhhhhhLhhhhhhhhhhhhhhhhh#",  // 12
      "kkkkkkkkJKGkkkekkkkwkkkkbkk#",  // 13
      "#TTTTTTTTTTTTTTTTTTTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, -1, 1}},  // room 2
    }});
    // Level 8: Piston Peaks, up through the clouds
    l.push_back({{8}, 2081, 2064, 1, 0, 11, {
    {"m=M50 e=E2 w=E21",
     {
      "####################kk######",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyy---yyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyy---yyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#kkkkkkkkkkkkkkkk---kkkkkkk#",  //  6
      "#kkkkkkkkkkkkkmkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkk---kkkkkkkkkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkkkk---kkkkkkkkkkkkk#",  // 10
      "#kkkkkkkk$kkkkkkkkkkkkkkkkk#",  // 11
      "#kkkkkkk---kkkkkkkkkkkkkkkk#",  // 12
      "#kskkekkkkkkkkkkkkkkkkkkwkk#",  // 13
      "#TSTTTTTTTTTTTTTTTTTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {1, -1, -1, -1}},  // room 0
    {"m=M32 e=E19 w=E1",
     {
      "####kk######################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyy---yyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#y---yyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  6
      "#kkk---kkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkk---kkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 10
      "#kkkkkkkkk---kkkkkkkkkkkkkk#",  // 11
      "#kkkkkkkkkkkekkkkkkkkkkkkkk#",  // 12
      "#kkkkkkkkkkkk---kkkkkkkkkkk#",  // 13
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 14
      "#kkkkkkkkkkkkkkk---kkkkkkkk#",  // 15
      "#kkkkkkkkkkkkkkkkkkkkmkkkwk#",  // 16
      "####################--######",  // 17
     },
     {2, 0, -1, -1}},  // room 1
    {"e=E20 w=E2 j=E0",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#hhhhhhhhhhhhhhhhhhhhhhhhhhk",  //  9
      "#kkkkkkkkkkkkkkkkkkkkkkkkkkk",  // 10
      "#kkkkkkkkkkkkkkkkkkkwkkkkkkk",  // 11
      "#kkkkkkkkkkkkkkTTTTTTTTTTTT#",  // 12
      "#kkkkkkkkkkkekk#############",  // 13
      "#kkkkkkkkkTTTTT#############",  // 14
      "#kkkkkkkTT##################",  // 15
      "#kkkkkkkj###################",  // 16
      "####--TT####################",  // 17
     },
     {-1, 1, 3, -1}},  // room 2
    {"b=M11 e=E21 w=E1",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "kkkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "kkkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 10
      "kkkkkkkkkkkkwkkkkkekkkkkbkk#",  // 11
      "#TTTTTTTTTTTTTTTTTTTTTTTTTT#",  // 12
      "############################",  // 13
      "############################",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, -1, 2}},  // room 3
    }});
    // Level 9: Cogwheel City, three gates in a row
    l.push_back({{9}, 2068, 2051, 0, 0, 12, {
    {"m=M48 e=E10 w=E13",
     {
      "############################",  //  0
      "#.u......u....i.u......u...#",  //  1
      "#.............i............#",  //  2
      "#...o.....o.....o.....o....#",  //  3
      "#..o..........o.........o..#",  //  4
      "#.........%................#",  //  5
      "#..........................#",  //  6
      "#..................v.......#",  //  7
      "#..........................#",  //  8
      "#.....................g....#",  //  9
      "#..................$.......#",  // 10
      "#.........n......----.......",  // 11
      "#.......=====...............",  // 12
      "#.s..m..bbbbb..e......w.....",  // 13
      "#=S=====#####==============#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 1, -1}},  // room 0
    {"e=E11 w=E12 (=96 +=124",
     {
      "############################",  //  0
      "#..u.....i.u.......u.......#",  //  1
      "#........i.................#",  //  2
      "#....o...i.o.....o.....o...#",  //  3
      "#..o.....i....o.........o..#",  //  4
      "#........i.f...............#",  //  5
      "#........i..............c..#",  //  6
      "#......v.i.................#",  //  7
      "#........i.................#",  //  8
      "#..........................#",  //  9
      "#..........................#",  // 10
      "............................",  // 11
      "............................",  // 12
      "....0..{.w1..}..2..(..+.e...",  // 13
      "#==========================#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 2, 0}},  // room 1
    {"b=M12 e=E22 w=E13 j=E10",
     {
      "############################",  //  0
      "#....u.......u.......u.....#",  //  1
      "#..........................#",  //  2
      "#...o......o......o......o.#",  //  3
      "#...........f..............#",  //  4
      "#..........g...............#",  //  5
      "#......%...................#",  //  6
      "#..........................#",  //  7
      "#..............%...........#",  //  8
      "#..........................#",  //  9
      "#..........................#",  // 10
      "............e..............#",  // 11
      "..........====.............#",  // 12
      "..........####...w...j..b..#",  // 13
      "#=========####=============#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, -1, 1}},  // room 2
    }});
    // Level 10: The Rust Dunes, spikes in the sand
    l.push_back({{10}, 2069, 2052, 1, 0, 13, {
    {"m=M47 e=E5 w=E22",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkk###kkkkkkkkkkkkkkk#",  // 10
      "#hhhhhhhhh#hhhhhhhhhhhhhhhhk",  // 11
      "#kkkkkkkkkkkkkkkkkkkkkkkkkkk",  // 12
      "#kskkmkkkkkekkkktkkkkkkwk$kk",  // 13
      "#TSTTTT^^TTTT^^TTTT^^TTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 1, -1}},  // room 0
    {"e=E23 w=E5 j=E3",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  7
      "#kkkkkkkkkkkkkkkkkkkk###kkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkk#kkkk#",  //  9
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 10
      "khhhhhhhhhhhhhhehhhhhhhhhhhk",  // 11
      "kkkkkkkkkkkkkkTTTkkkkkkkkkkk",  // 12
      "kkkkkkjkkkkktk###kkkwkkkkkkk",  // 13
      "#TTTTTTTTaaTTT###TTTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, 2, 0}},  // room 1
    {"b=M13 e=E22 w=E4",
     {
      "############################",  //  0
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  1
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  2
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  3
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  4
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  5
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  6
      "#yyyyyyyyyyyyyyyyyyyyyyyyyy#",  //  7
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  8
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  //  9
      "#kkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 10
      "khhhhhhhhhhhhhhhhhhhhhhhhhh#",  // 11
      "kkkkkkkkkkkkkkkkkkkkkkkkkkk#",  // 12
      "kkkkkkkkkwkkkkkkkekktkkkbkk#",  // 13
      "#TTTTTTTTTTT^^TTTTTTTTTTTTT#",  // 14
      "############################",  // 15
      "############################",  // 16
      "############################",  // 17
     },
     {-1, -1, -1, 1}},  // room 2
    }});
    // Nothing has been checked at this point; addLevels runs checkLevel once the complete list
    // exists. The order of the entries is the order in which allLevels appends them, after the
    // early levels and before the late ones.
    return l;
}

// clang-format on

}  // namespace tn::gen
