// The game's own data files: the main data file (28 byte tables), the map
// layout, and the hero's and the enemies' hit boxes.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/gen_data/data_set.h"
#include "tools/gen_data/game_design.h"
#include "tools/gen_data/ids.h"
#include "tools/gen_data/levels.h"
#include "tools/gen_data/texts.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::gen {

namespace {

using tn::tools::ByteWriter;

void table(ByteWriter& w, const std::vector<int>& values, size_t wanted, const char* name) {
    if (values.size() != wanted)
        throw std::logic_error(std::string("main data: table ") + name + " has the wrong length");
    w.s8(static_cast<int32_t>(values.size()));
    for (int v : values) {
        if (v < -128 || v > 255) throw std::logic_error(std::string("main data: value out of range in ") + name);
        w.s8(v);
    }
}

// Variants: 0..2 melee walkers, 3..5 bombers, 6..13 shooters, 14..25
// turrets (24 is also the critter), 26..28 the boss parts 7, 5 and 6.
// clang-format off
const std::vector<int> kHitPoints = {3, 5, 7,  2,  3,  3,  4,  4,  5,  5,  6,  6,  8,  8,  4,
                                     5, 5, 6, 6,  6,  7,  7,  7,  8,  1,  9,  36, 28, 44};
const std::vector<int> kDamage = {2, 3, 4, 4, 5, 6, 2, 2, 3, 3, 3, 3, 4, 4, 2,
                                  2, 2, 3, 3, 3, 3, 4, 4, 4, 0, 4, 4, 3, 3};
const std::vector<int> kBolts = {1, 2, 3, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 1,
                                 1, 1, 2, 2, 2, 2, 3, 3, 3, 0, 3, 6, 6, 9};
const std::vector<int> kBurst = {1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 3, 2, 3, 3, 1,
                                 1, 2, 1, 2, 3, 2, 3, 4, 3, 1, 2, 1, 1, 1};
// Steps between attack decisions, by enemy type.
const std::vector<int> kTypeCooldown = {10, 12, 6, 8, 10, 10, 10, 10};
// Projectiles 0..30: shots of weapons 1..7 by level, the three explosions, the spark.
const std::vector<int> kShotDamage = {2, 3, 4, 2, 2, 3, 2, 3, 3, 4, 5, 6, 3, 4, 5, 40,
                                      40, 40, 4, 5, 6, 5, 6, 8, 2, 3, 3, 6, 7, 9, 0};
const std::vector<int> kShotHalfWidth = {5, 5, 6, 5, 5, 6, 4, 4, 5, 84, 84, 84, 3, 3, 3, 84,
                                         84, 84, 7, 7, 8, 20, 22, 26, 12, 13, 14, 22, 24, 28, 4};
const std::vector<int> kShotHalfHeight = {3, 3, 4, 5, 5, 6, 3, 3, 4, 11, 11, 11, 3, 3, 3, 11,
                                          11, 11, 4, 4, 5, 20, 22, 26, 12, 13, 14, 22, 24, 28, 4};
const std::vector<int> kShotSpeed = {9, 10, 11, 4, 4, 5, 8, 9, 10, 0, 0, 0, 6, 7, 8, 0,
                                     0, 0, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Auto-fire delay of weapons 0..7, in steps.
const std::vector<int> kFireDelay = {6, 4, 10, 5, 8, 6, 14, 9};

// Galaxy-map ring: every direction walks the route forwards or backwards;
// locked nodes are skipped by the game. Nodes 13..16 are never on it.
const std::vector<int> kRoute = {0, 19, 1, 2, 18, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17};
// clang-format on

std::vector<int> routeStep(int step) {
    std::vector<int> t(20, 0);
    for (size_t i = 0; i < kRoute.size(); ++i)
        t[static_cast<size_t>(kRoute[i])] = kRoute[(i + kRoute.size() + step) % kRoute.size()];
    return t;
}

// Portrait beside every message page 117..231: its speaker; -1 for none.
std::vector<int> portraits() {
    std::vector<int> p(115, -1);
    for (const MessagePage& page : messageTexts()) p.at(static_cast<size_t>(page.id - 117)) = page.speaker;
    return p;
}

// Characters of the text entry, per digit key, each group closed by minus its size.
std::vector<int> multiTap() {
    const char* groups[10] = {" 0", ".-1", "ABC2", "DEF3", "GHI4", "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9"};
    std::vector<int> t;
    for (const char* g : groups) {
        std::string s(g);
        for (char c : s) t.push_back(c);
        t.push_back(-static_cast<int>(s.size()));
    }
    return t;
}

// Top-left corners of the seven weapon octagons around the ring centre.
std::vector<int> ringOffsets() {
    std::vector<int> t;
    for (int k = 0; k < 7; ++k) {
        double a = -kPi / 2 + k * 2 * kPi / 7;
        t.push_back(static_cast<int>(std::lround(40 * std::cos(a))) - 18);
        t.push_back(static_cast<int>(std::lround(36 * std::sin(a))) - 18);
    }
    return t;
}

std::vector<uint8_t> mainData() {
    ByteWriter w;
    table(w, kHitPoints, 29, "variantHitPoints");
    table(w, kDamage, 29, "variantDamage");
    table(w, kBolts, 29, "variantBolts");
    table(w, kBurst, 29, "variantBurst");
    table(w, kTypeCooldown, 8, "typeCooldown");
    table(w, kShotDamage, 31, "shotDamage");
    table(w, kShotHalfWidth, 31, "shotHalfWidth");
    table(w, kShotHalfHeight, 31, "shotHalfHeight");
    table(w, kShotSpeed, 31, "shotSpeed");
    table(w, routeStep(-1), 20, "mapUp");
    table(w, routeStep(1), 20, "mapDown");
    table(w, routeStep(-1), 20, "mapLeft");
    table(w, routeStep(1), 20, "mapRight");
    table(w, {1, 2, 3, 4, 5, 6, 7, 0}, 8, "weaponNext");
    table(w, {7, 0, 1, 2, 3, 4, 5, 6}, 8, "weaponPrevious");
    table(w, std::vector<int>(14, 1), 14, "secretTotals");
    table(w, messagePages(), 52, "messagePageCounts");
    table(w, portraits(), 115, "portraitIndex");
    std::vector<int> levels, rooms;
    for (int n = 0; n < 20; ++n) {
        levels.push_back(nodeLevel(n));
        rooms.push_back(levelStartRoom(nodeLevel(n) > 14 ? 1 : nodeLevel(n)));
    }
    table(w, levels, 20, "nodeLevel");
    table(w, rooms, 20, "nodeRoom");
    // Destination i shows its roads once its node is open: nodes 1..6 use
    // bits 1..6, nodes 7..12 bits 8..13, then the last node and the arena.
    table(w, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 17, 18}, 15, "roadUnlockBits");
    table(w, {3, 1, 3, 2, 2, 2, 1, 3, 2, 1, 2, 1, 2, 1}, 14, "roadCounts");
    table(w, std::vector<int>(20, 200), 20, "messageTimeBonus");
    std::vector<int> tap = multiTap();
    table(w, tap, tap.size(), "multiTapTable");
    table(w, ringOffsets(), 14, "ringOffsets");
    table(w, {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 12, "variantsLow");
    table(w, {10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25}, 14, "variantsHigh");
    table(w, kFireDelay, 8, "fireDelay");
    return w.take();
}

// Roads: destination i's roads lead from the node before it to node i,
// bent through waypoints 20..30 (entries past 19 are never drawn as nodes).
const std::vector<std::pair<int, int>> kRoads = {{0, 19},  {19, 20}, {20, 1},  {1, 2},   {2, 21}, {21, 22}, {22, 3},
                                                 {3, 23},  {23, 4},  {4, 24},  {24, 5},  {5, 25}, {25, 6},  {6, 7},
                                                 {7, 26},  {26, 27}, {27, 8},  {8, 28},  {28, 9}, {9, 10},  {10, 29},
                                                 {29, 11}, {11, 12}, {12, 30}, {30, 17}, {2, 18}, {0, 0},   {0, 0}};

std::vector<uint8_t> mapLayout() {
    ByteWriter w;
    const std::vector<MapNode>& nodes = mapNodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        // Stored in a 176 x 208 grid that the game scales to the screen.
        int x = static_cast<int>(std::lround(nodes[k].x * 176.0 / 240.0));
        int y = static_cast<int>(std::lround(nodes[k].y * 208.0 / 320.0));
        w.u8(static_cast<uint32_t>(k)).u8(static_cast<uint32_t>(x)).u8(static_cast<uint32_t>(y));
    }
    for (const auto& r : kRoads) w.u8(static_cast<uint32_t>(r.first)).u8(static_cast<uint32_t>(r.second));
    return w.take();
}

// Hit boxes of enemy types 0..7 (bomber, walker, shooter, turret, critter,
// gunner, core, charger), relative to the enemy's centre x and box top.
struct Box {
    int x, y, w, h;
};
const Box kBodies[8] = {{7, 12, 26, 26}, {6, 8, 24, 30},    {6, 2, 24, 36},    {10, 12, 32, 26},
                        {5, 22, 22, 16}, {14, -22, 40, 60}, {16, -30, 44, 68}, {16, -12, 46, 50}};
const Box kAttacks[8] = {{0, 12, 20, 26}, {4, 10, 26, 24},   {0, 8, 20, 20},   {0, 12, 20, 20},
                         {0, 22, 10, 10}, {10, -10, 40, 40}, {8, -20, 40, 50}, {12, -4, 44, 40}};

std::vector<uint8_t> enemyBoxes() {
    ByteWriter w;
    for (const Box& b : kBodies) w.s8(b.x);
    for (const Box& b : kBodies) w.s8(unscaledBox(b.y));
    for (const Box& b : kBodies) w.s8(b.w);
    for (const Box& b : kBodies) w.s8(unscaledBox(b.h));
    for (const Box& b : kAttacks) w.s8(b.x);
    for (const Box& b : kAttacks) w.s8(unscaledBox(b.y));
    for (const Box& b : kAttacks) w.s8(b.w);
    for (const Box& b : kAttacks) w.s8(unscaledBox(b.h));
    // The turret painter looks further into this entry for its barrel pose,
    // one byte per enemy action at (action + 24) * 5: idle and stunned point
    // the barrel out, attacking adds the recoil.
    std::vector<uint8_t> b = w.take();
    b.resize(150, 0);
    b[135] = 1;
    return b;
}

std::vector<uint8_t> bodyFile() {
    // Hero body (left of centre, top below the anchor, width, height), then
    // the wrench swing boxes of the ground swing (0) and the slam (1):
    // x offsets, y offsets, widths, heights.
    const int values[12] = {9, 10, 18, 40, 2, -22, -4, 16, 46, 44, 42, 30};
    ByteWriter w;
    for (int v : values) w.s8(unscaledBox(v));
    return w.take();
}

}  // namespace

void addTables(DataSet& ds) {
    ds.put(id::kMainData, mainData());
    ds.put(id::kMapLayout, mapLayout());
    ds.put(id::kEnemyBoxes, enemyBoxes());
    ds.put(id::kBodyFile, bodyFile());
}

}  // namespace tn::gen
