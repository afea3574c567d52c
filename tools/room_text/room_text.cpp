#include "tools/room_text/room_text.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "game/map_codes.h"

namespace tn::gen {

namespace {

using namespace mapcode;

// The fixed legend, character -> map code.
//   background   ' ' plain  '.' panels  'o' porthole  'p' pipe  ',' dark  'i' upright pipe
//                'x' scaffold  'v' vent  'c' cables  'g' gauge  'k' sky  'y' stars  'h' hills
//                'l' chain  'u' lamp  'n' barrels  '%' beacon (animated)  'f' fan (animated)
//   hazards      '^' spikes  '~' sparks (animated)  'a' acid
//   thin floors  '-' grate  '_' planks  'r' chain walk    (the hero can drop through them)
//   solid        '=' girder  'T' ground  '#' rock  'B' riveted  'b' brick  'Q' pipes
//   walls        '|' '!' 'Z' 'X' (turrets can be mounted on them)
//   objects      '$' golden gear  '0'..'6' switch k  'C' 'D' 'E' 'F' platform moving
//                right, left, down, up  'G'..'O' canisters  'P' 'A' floors that arm the
//                grapple  '{' '}' doors 0, 1  '&' grapple pull  '@' grapple swing
//                '*' checkpoint  'S' ship and start (the hero stands above it)
//                's' the ship's upper part  't' statue  '?' weak wall
//                '>' '<' leap and jump marks for leaping enemies
// clang-format off
const std::map<char, int> kLegend = {
    {' ', Empty}, {'.', 2}, {'o', 4}, {'p', 6}, {',', 8}, {'i', 10}, {'x', 12}, {'v', 13}, {'c', 14}, {'g', 15},
    {'k', 16}, {'y', 17}, {'h', 18}, {'l', 19}, {'u', 20}, {'n', 21}, {'%', Beacon}, {'f', Fan},
    {'^', Spikes}, {'~', Sparks}, {'a', HazardLast},
    {'-', Grate}, {'_', Planks}, {'r', ChainWalk},
    {'=', Girder}, {'T', Ground}, {'#', Rock}, {'B', 41}, {'b', 43}, {'Q', 44},
    {'|', WallFirst}, {'!', WallFirst + 1}, {'Z', WallFirst + 2}, {'X', WallFirst + 3},
    {'$', Secret},
    {'0', SwitchFirst}, {'1', SwitchFirst + 1}, {'2', SwitchFirst + 2}, {'3', SwitchFirst + 3},
    {'4', SwitchFirst + 4}, {'5', SwitchFirst + 5}, {'6', SwitchFirst + 6},
    {'C', PlatformFirst}, {'D', PlatformFirst + 1}, {'E', PlatformFirst + 2}, {'F', PlatformFirst + 3},
    {'G', CrateFirst}, {'H', CrateFirst + 1}, {'I', CrateFirst + 2},
    {'J', CratePairFirst}, {'K', CratePairFirst + 1}, {'L', CratePairFirst + 2},
    {'M', CrateCentredFirst}, {'N', CrateCentredFirst + 1}, {'O', CrateCentredFirst + 2},
    {'P', GrappleFloorFirst}, {'A', GrappleFloorFirst + 3},
    {'{', DoorFirst}, {'}', DoorFirst + 1},
    {'&', GrapplePull}, {'@', GrappleSwing}, {'*', Checkpoint},
    {'s', ShipTop}, {'S', Ship}, {'t', Statue}, {'?', WeakWall}, {'>', LeapMark}, {'<', JumpMark},
};
// clang-format on

std::map<char, int> roomLegend(const std::string& keys) {
    std::map<char, int> legend = kLegend;
    std::stringstream ss(keys);
    std::string item;
    while (ss >> item) {
        if (item.size() < 3 || item[1] != '=') throw std::invalid_argument("level: bad key '" + item + "'");
        std::string v = item.substr(2);
        int code;
        if (v[0] == 'E') {
            code = enemyCode(std::stoi(v.substr(1)));
        } else if (v[0] == 'M') {
            code = messageCode(std::stoi(v.substr(1)));
        } else {
            code = std::stoi(v);
        }
        legend[item[0]] = code;
    }
    return legend;
}

}  // namespace

int enemyCode(int variant) {
    if (variant >= 0 && variant <= 9) return EnemyLowFirst + variant;
    if (variant >= 10 && variant <= 12) return EnemyHighFirst + variant - 10;
    if (variant == 13) return EnemyThirteen;
    if (variant >= 14 && variant <= 23) return EnemyHighFirst + 3 + variant - 14;
    if (variant == 25) return EnemyHighLast;
    throw std::invalid_argument("no map code places this variant");
}

RoomCodes roomCodes(const std::string& keys, const std::vector<std::string>& rows) {
    if (rows.size() != kRoomRows) throw std::invalid_argument("level: a room needs 18 rows");
    std::map<char, int> legend = roomLegend(keys);
    RoomCodes codes{};
    for (int r = 0; r < kRoomRows; ++r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        if (row.size() != kRoomColumns)
            throw std::invalid_argument("level: row " + std::to_string(r) + " is not 28 wide: '" + row + "'");
        for (int c = 0; c < kRoomColumns; ++c) {
            auto it = legend.find(row[static_cast<size_t>(c)]);
            if (it == legend.end())
                throw std::invalid_argument(std::string("level: unknown cell '") + row[static_cast<size_t>(c)] + "'");
            codes[c][r] = it->second;
        }
    }
    return codes;
}

}  // namespace tn::gen
