/*
 * Turns the hand-written level sources into the two byte files each level needs, and refuses to
 * store a level that breaks the rules checked here. addLevels drives it: for each entry of
 * allLevels, checkLevel runs first and throws on a fault, then roomFileBytes and mapFileBytes
 * build the output. checkLevel builds a RoomModel for each room, which pairs the raw map codes
 * with the collision cells from collisionMap, tests object counts and links, and then searches for
 * a route from the start to the finish. Both maps are indexed column first, then row, with row 0
 * at the top.
 */
#include "tools/gen_data/levels.h"

#include <map>
#include <queue>
#include <set>
#include <stdexcept>
#include <tuple>

#include "game/map_codes.h"
#include "tools/gen_data/data_set.h"

namespace tn::gen {

using namespace mapcode;

namespace {

// Raises an even code below OddAdjustEnd to the odd code after it; odd codes and codes from
// OddAdjustEnd up come back unchanged. With an OddAdjustEnd above 6, both 6 and 7 give 7.
int32_t oddAdjusted(int32_t k) { return (k % 2 == 0 && k < OddAdjustEnd) ? k + 1 : k; }

}  // namespace

// Computes one collision code per map cell. An object's cell mostly gets its value from a
// neighbour: the code above it, the finished cell to its right, or a constant. The scan order
// below exists to have those neighbours ready at the right time.
RoomCodes collisionMap(const RoomCodes& code) {
    RoomCodes cell{};
    // What the cell one row down is still waiting for. An object sets this at its own row, and the
    // next pass of the row loop, one row higher, settles it with the code found there, either as
    // it is or through oddAdjusted.
    enum Pending { kNone, kCopy, kCopyOdd };
    // Columns run right to left because CheckpointRight and the odd low enemies read cell[c +
    // 1][r], which has to be final by then. Left to right they would read the zeros that cell
    // starts with.
    for (int c = kRoomColumns - 1; c >= 0; --c) {
        Pending below = kNone;
        // Rows run bottom to top, so the code above an object is the next one visited and can pay
        // off the pending copy.
        for (int r = kRoomRows - 1; r >= 0; --r) {
            int k = code[c][r];
            // The copy takes the raw map code k of the upper cell, not its collision value. With
            // two such objects stacked, the lower one therefore receives the upper object's code
            // rather than the background behind it.
            if (below == kCopy) cell[c][r + 1] = k;
            if (below == kCopyOdd) cell[c][r + 1] = oddAdjusted(k);
            below = kNone;
            cell[c][r] = k;
            if (k == Secret || isZipline(k) || isGrapplePoint(k)) {
                below = kCopy;
            } else if (isSwitch(k) || isMessage(k) || k == Checkpoint || isEnemyHigh(k) || k == EnemyThirteen ||
                       k == Statue || isLateMessage(k) || k == StorySpot) {
                below = kCopyOdd;
            } else if (isPlatform(k)) {
                // The cell under the platform's code decides the kind of copy: a code below
                // ThinFloorFirst there means a plain copy. In the bottom row there is no such
                // cell, and the odd-adjusted copy is used.
                below = (r + 1 < kRoomRows && code[c][r + 1] < ThinFloorFirst) ? kCopy : kCopyOdd;
            } else if (isCrate(k)) {
                // Climbs over the whole stack to the first code that is not a crate, so all crates
                // of one stack share the same background. A stack that reaches row 0 uses Empty
                // instead. Crates leave no pending copy, so they may stand in row 0.
                int up = r - 1;
                while (up >= 0 && isCrate(code[c][up])) --up;
                int a = up >= 0 ? code[c][up] : Empty;
                cell[c][r] = oddAdjusted(a);
            } else if (isGrappleFloor(k)) {
                // Indexed by the distance from GrappleFloorFirst, so the order of the entries is
                // tied to the order of the codes, and isGrappleFloor must not accept more than
                // these six.
                const int fixed[6] = {Grate, Planks, ChainWalk, Girder, Ground, Rock};
                cell[c][r] = fixed[k - GrappleFloorFirst];
            } else if (isDoor(k) || k == ShipTop || isMark(k)) {
                // The collision map shows a door as open; whether it blocks the way is decided in
                // RoomModel::passable from the raw code.
                cell[c][r] = OpenCell;
            } else if (k == CheckpointRight) {
                // Takes over the finished collision value of the cell to the right, or Empty in
                // the last column.
                cell[c][r] = c + 1 < kRoomColumns ? cell[c + 1][r] : Empty;
            } else if (isEnemyLow(k)) {
                // Low enemies differ by parity: an odd code takes the finished cell to its right,
                // an even one waits for the code above it.
                if (k % 2 == 1)
                    cell[c][r] = c + 1 < kRoomColumns ? cell[c + 1][r] : Empty;
                else
                    below = kCopy;
            } else if (k == ClearCell) {
                cell[c][r] = Empty;
            } else if (k == Ship) {
                // The ship's cell becomes a girder, and checkLevel places the player in the row
                // above it.
                cell[c][r] = Girder;
            } else if (k >= Secret && k <= ObjectLast) {
                // Stands last so that codes within this range that have a branch of their own,
                // such as Secret, reach that branch first.
                below = kCopy;
            }
            // Row 0 has nothing above it to copy from, and the pending copy would be lost when the
            // column ends. The loop therefore rejects such an object instead of leaving its raw
            // code in the collision map.
            if (below != kNone && r == 0) throw std::logic_error("copy cell in row 0");
        }
    }
    return cell;
}

namespace {

// One room as the route search sees it. Both maps are kept because cell has lost which object
// stood where: doors, crates and ships are recognised in code, floors and hazards in cell. The
// model does not change after model() has filled it.
struct RoomModel {
    RoomCodes code, cell;
    std::set<int> switches;
    std::set<std::pair<int, int>> track;                  // cells a moving platform's top passes
    std::vector<std::vector<std::pair<int, int>>> rides;  // standing places along each platform
    // Tells whether the player can be in a cell. Cells outside the room are not passable, so
    // leaving a room is handled apart from this, by the exits in checkLevel.
    bool passable(int c, int r) const {
        if (c < 0 || c >= kRoomColumns || r < 0 || r >= kRoomRows) return false;
        // Doors and switches are paired by their position in their code ranges: the door at
        // DoorFirst + 2 needs the switch at SwitchFirst + 2 in the same room. With that switch
        // present the door counts as open from the beginning.
        auto closed = [&](int k) {
            if (k == DoorSeven) return true;  // door 7 opens only with message 9, which no level places
            return isNumberedDoor(k) && switches.count(k - DoorFirst + SwitchFirst) == 0;
        };
        // A closed door blocks its own cell and the one above it, hence the look at row r + 1. A
        // door at row 13 closes rows 13 and 12.
        if (closed(code[c][r]) || (r + 1 < kRoomRows && closed(code[c][r + 1]))) return false;
        int k = cell[c][r];
        // A crate is passable here and also a floor in floor(), so the search may go through its
        // cell or stand on top of it.
        return isPassableCell(k) || isCrate(code[c][r]);
    }
    // A cell also carries the player when a platform's top passes it, although the collision map
    // has no floor there. The bounds test comes first, so track entries outside the room have no
    // effect.
    bool floor(int c, int r) const {
        if (c < 0 || c >= kRoomColumns || r < 0 || r >= kRoomRows) return false;
        int k = cell[c][r];
        int m = code[c][r];
        return isFloor(k) || isCrate(m) || track.count({c, r}) != 0;
    }
    bool hazard(int c, int r) const {
        return c >= 0 && c < kRoomColumns && r >= 0 && r < kRoomRows && isHazard(cell[c][r]);
    }
    // Standing needs a free cell with a harmless floor under it. Since row 18 lies outside the
    // room, there is no standing place in row 17.
    bool stand(int c, int r) const { return passable(c, r) && floor(c, r + 1) && !hazard(c, r + 1); }
};

std::string where(const LevelSource& l, int room) {
    return "level file " + std::to_string(l.mapFile) + " room " + std::to_string(room);
}

// Prepares everything passable() and floor() rely on: the switches decide which doors are open,
// and the platform tracks add floors. It must be complete before the first query.
RoomModel model(const LevelSource& l, int room) {
    RoomModel m;
    m.code = roomCodes(l.rooms[static_cast<size_t>(room)]);
    try {
        m.cell = collisionMap(m.code);
    } catch (const std::logic_error& e) {
        // collisionMap knows neither file nor room, so its message is given the location here and
        // thrown again as the same type.
        throw std::logic_error(where(l, room) + ": " + e.what());
    }
    for (int c = 0; c < kRoomColumns; ++c)
        for (int r = 0; r < kRoomRows; ++r)
            if (isSwitch(m.code[c][r])) m.switches.insert(m.code[c][r]);
    // Moving platforms: every cell their top passes is a floor for a while,
    // and a rider gets from any of their standing places to the others.
    for (int c = 0; c < kRoomColumns; ++c)
        for (int r = 0; r < kRoomRows; ++r) {
            // The four platform codes differ in direction and in which end of the three-cell track
            // holds the code: left end, right end, top, bottom. PlatformFirst at (5,12) gives the
            // track (5,12), (6,12), (7,12) and the standing places (5,11), (6,11), (7,11). Tracks
            // are not clipped to the room.
            int k = m.code[c][r];
            if (!isPlatform(k)) continue;
            std::vector<std::pair<int, int>> cells;
            if (k == PlatformFirst) cells = {{c, r}, {c + 1, r}, {c + 2, r}};
            if (k == PlatformFirst + 1) cells = {{c - 2, r}, {c - 1, r}, {c, r}};
            if (k == PlatformFirst + 2) cells = {{c, r}, {c, r + 1}, {c, r + 2}};
            if (k == PlatformFirst + 3) cells = {{c, r - 2}, {c, r - 1}, {c, r}};
            std::vector<std::pair<int, int>> ride;
            for (auto& cell : cells) {
                m.track.insert(cell);
                ride.push_back({cell.first, cell.second - 1});
            }
            m.rides.push_back(ride);
        }
    return m;
}

// Door 7 opens when message 9 ends, which also ends the level that shows
// it: only a level played after one that places its trigger finds it open.
bool doorSevenOpensBefore(const LevelSource& l) {
    // Compares level numbers, not positions in the list, and skips the level itself because its
    // number is equal. The trigger's mere presence in a room counts, not whether it can be
    // reached. Because this calls allLevels, no level builder may run checkLevel: that would enter
    // the list's initialisation a second time.
    for (const LevelSource& other : allLevels()) {
        if (other.levels.front() >= l.levels.front()) continue;
        for (const RoomSource& room : other.rooms) {
            RoomCodes codes = roomCodes(room);
            for (const auto& column : codes)
                for (int k : column)
                    if (k == messageCode(9)) return true;
        }
    }
    return false;
}

// Counts a room's objects and checks their partners, throwing at the first broken rule. It looks
// at one room alone, except for door 7, whose trigger is searched for in earlier levels.
void checkRoomObjects(const LevelSource& l, int room, const RoomModel& m, bool bossRoom) {
    int enemies = 0, crates = 0, platforms = 0, doors = 0, switches = 0;
    std::set<int> ziplines;
    std::map<int, int> zipEnds;
    for (int c = 0; c < kRoomColumns; ++c)
        for (int r = 0; r < kRoomRows; ++r) {
            int k = m.code[c][r];
            if (isEnemyCode(k)) ++enemies;
            // A pair code stands for two crates in one map cell and counts twice towards the limit
            // of 50.
            if (isCrate(k)) crates += isCratePair(k) ? 2 : 1;
            if (isPlatform(k)) ++platforms;
            if (isDoor(k)) {
                ++doors;
                if (k == DoorSeven && !doorSevenOpensBefore(l))
                    throw std::logic_error(where(l, room) + ": door 7 that no earlier level's message 9 opens");
                // The switch has to be in the door's own room; one in a neighbouring room does not
                // count.
                if (k != DoorSeven && m.switches.count(k - DoorFirst + SwitchFirst) == 0)
                    throw std::logic_error(where(l, room) + ": door without its switch");
            }
            // Collision codes above 58 are painted as black squares; only the
            // weak wall is meant to look like that.
            int cell = m.cell[c][r];
            if (isBlackCell(cell) && cell != WeakWall)
                throw std::logic_error(where(l, room) + ": map code " + std::to_string(k) + " at (" +
                                       std::to_string(c) + "," + std::to_string(r) + ") has no tile");
            if (isSwitch(k)) ++switches;
            // Two neighbouring codes form one zipline. The set collects line numbers, (k -
            // ZiplineFirst) / 2, for the limit below, while zipEnds counts how often each end code
            // occurs.
            if (isZipline(k)) ziplines.insert((k - ZiplineFirst) / 2), ++zipEnds[k];
            // These are the messages up to 19 with zero pages in messagePages(), so the two lists
            // have to change together.
            if (k == messageCode(3) || k == messageCode(4) || k == messageCode(10) || k == messageCode(18) ||
                k == messageCode(19))
                throw std::logic_error(where(l, room) + ": trigger of an unused message");
        }
    // Flipping the lowest bit gives the partner code: 88 ^ 1 is 89 and 89 ^ 1 is 88. A lone end
    // and a repeated end are both rejected.
    for (const auto& e : zipEnds)
        if (e.second != 1 || zipEnds.count(e.first ^ 1) == 0)
            throw std::logic_error(where(l, room) + ": zipline needs exactly one start and one end");
    // The limits themselves are allowed: ten enemies pass and eleven throw, or seven and eight in
    // a boss room.
    if (enemies > (bossRoom ? 7 : 10)) throw std::logic_error(where(l, room) + ": too many enemies");
    if (crates > 50 || platforms > 4 || doors > 3 || switches > 3 || ziplines.size() > 4)
        throw std::logic_error(where(l, room) + ": too many objects");
}

// A standing place in the level. The ordering lets std::set recognise places already visited.
struct Place {
    int room, c, r;
    bool operator<(const Place& o) const { return std::tie(room, c, r) < std::tie(o.room, o.c, o.r); }
};

// Where a player who is at (c, r) without footing comes to rest, or r = -1
// when he falls out of the bottom (a down exit) or into nothing.
int settle(const RoomModel& m, int c, int r) {
    // Searches downwards from r for the first standing place. A blocked cell on the way gives -1;
    // a column open through row 17 gives -2, which callers can follow as the down exit. A hazard
    // underneath is no standing place, so the search goes on past that row.
    for (int y = r; y < kRoomRows; ++y) {
        if (!m.passable(c, y)) return -1;
        if (m.stand(c, y)) return y;
    }
    return -2;  // left the room at the bottom
}

}  // namespace

RoomCodes roomCodes(const RoomSource& room) { return roomCodes(room.keys, room.rows); }

// One source can serve several level numbers, so the whole list of each source is searched. An
// unknown number throws rather than falling back to room 0.
int levelStartRoom(int level) {
    for (const LevelSource& l : allLevels())
        for (int n : l.levels)
            if (n == level) return l.startRoom;
    throw std::invalid_argument("no such level");
}

// Runs the fixed checks on every room first and the route search last, because the search indexes
// rooms through links and relies on them being in range. The arena stops after the fixed checks.
void checkLevel(const LevelSource& l) {
    int count = static_cast<int>(l.rooms.size());
    bool arena = l.roomFile == 2074;
    if (count < 1 || count > (arena ? 12 : 6)) throw std::logic_error(where(l, 0) + ": bad room count");
    std::vector<RoomModel> rooms;
    for (int i = 0; i < count; ++i) rooms.push_back(model(l, i));
    bool bossLevel = false;
    // Levels 4 and 14 are the boss levels, with room 1 as the boss room. That room gets the lower
    // enemy limit and can serve as the goal.
    for (int n : l.levels) bossLevel = bossLevel || n == 14 || n == 4;
    std::vector<Place> goals;
    std::vector<Place> starts;
    for (int i = 0; i < count; ++i) {
        const RoomModel& m = rooms[static_cast<size_t>(i)];
        checkRoomObjects(l, i, m, bossLevel && i == 1);
        for (int d = 0; d < 4; ++d) {
            int to = l.rooms[static_cast<size_t>(i)].links[static_cast<size_t>(d)];
            if (to < -1 || to >= count) throw std::logic_error(where(l, i) + ": link to a missing room");
        }
        int ships = 0, enemies = 0;
        for (int c = 0; c < kRoomColumns; ++c)
            for (int r = 0; r < kRoomRows; ++r) {
                int k = m.code[c][r];
                if (k == Ship) {
                    ++ships;
                    // The player starts in the cell above the ship, so that cell must exist and be
                    // free.
                    if (r == 0 || !m.passable(c, r - 1))
                        throw std::logic_error(where(l, i) + ": ship without room above");
                    // Outside the arena just the start room's ships count as starts; in the arena
                    // each room must have its own ship.
                    if (i == l.startRoom || arena) starts.push_back({i, c, r - 1});
                }
                if (isEnemyCode(k)) ++enemies;
                if (l.finishMessage >= 0 && k == messageCode(l.finishMessage)) goals.push_back({i, c, r});
            }
        if ((i == l.startRoom || arena) && ships == 0) throw std::logic_error(where(l, i) + ": no start point");
        if (arena && enemies == 0) throw std::logic_error(where(l, i) + ": arena room without an enemy");
    }
    if (arena) return;
    // A negative column marks a goal that any reached place in the room satisfies.
    if (bossLevel && l.finishMessage < 0) goals.push_back({1, -1, -1});  // reaching the boss room will do
    if (goals.empty()) throw std::logic_error(where(l, 0) + ": no way to finish the level");
    if (l.levels.front() <= 1) {
        const RoomModel& m = rooms[static_cast<size_t>(l.startRoom)];
        if (m.code[2][14] != Ship) throw std::logic_error(where(l, l.startRoom) + ": a new game starts on (2,14)");
    }

    // Walk the rooms from the start: along floors, jumps of up to two rows
    // and three columns with room to jump, falls, drops through thin floors
    // and the four exits. Doors whose switch is in the room count as open.
    std::set<Place> seen;
    std::queue<Place> todo;
    auto push = [&](Place p) {
        if (seen.insert(p).second) todo.push(p);
    };
    // The room checks above guarantee a ship in the start room. If startRoom names no existing
    // room, starts is empty and at() throws.
    push(starts.at(0));
    // Moves the player through a link: 0 up, 1 down, 2 right, 3 left. Going right arrives in
    // column 1 and going left in column 27, with the row kept; going down arrives in row 1 and
    // going up in row 16, with the column kept. He then settles, and an arrival without a standing
    // place below adds nothing.
    auto enter = [&](int room, int dir, int c, int r) {
        int to = l.rooms[static_cast<size_t>(room)].links[static_cast<size_t>(dir)];
        if (to < 0) return;
        const RoomModel& t = rooms[static_cast<size_t>(to)];
        int nc = dir == 2 ? 1 : dir == 3 ? 27 : c;
        int nr = dir == 1 ? 1 : dir == 0 ? 16 : r;
        int y = settle(t, nc, nr);
        if (y >= 0) push({to, nc, y});
    };
    while (!todo.empty()) {
        Place p = todo.front();
        todo.pop();
        const RoomModel& m = rooms[static_cast<size_t>(p.room)];
        if (p.c == 27) enter(p.room, 2, p.c, p.r);
        if (p.c == 0) enter(p.room, 3, p.c, p.r);
        bool shaft = true;
        // The up exit needs a place in rows 0 to 2, within a two-row jump of the top, and a free
        // column from there to row 0.
        for (int y = p.r; y >= 0 && p.r <= 2; --y) shaft = shaft && m.passable(p.c, y);
        if (p.r <= 2 && shaft) enter(p.room, 0, p.c, 0);
        // Being on one standing place of a platform reaches its other passable ones. They are
        // queued without settle, since the platform itself is the floor there.
        for (const auto& ride : m.rides) {
            bool on = false;
            for (const auto& s : ride) on = on || (s.first == p.c && s.second == p.r);
            if (on)
                for (const auto& s : ride)
                    if (m.passable(s.first, s.second)) push({p.room, s.first, s.second});
        }
        for (int dc = -1; dc <= 1; dc += 2) {
            int nc = p.c + dc;
            if (!m.passable(nc, p.r)) continue;
            // One step sideways, then a fall to the next floor. Falling out of the bottom leads
            // into the room below, if there is one.
            int y = settle(m, nc, p.r);
            if (y >= 0) push({p.room, nc, y});
            if (y == -2) enter(p.room, 1, nc, 17);
        }
        // Drop through a thin floor.
        if (p.r + 1 < kRoomRows && isThinFloor(m.cell[p.c][p.r + 1])) {
            int y = settle(m, p.c, p.r + 1);
            if (y >= 0) push({p.room, p.c, y});
            // A thin floor in row 17 leads to the down exit even when settle reports that cell as
            // blocked, hence the second condition.
            if (y == -2 || p.r + 1 == 17) enter(p.room, 1, p.c, 17);
        }
        // Jumps: straight up to two rows from the take-off cell, then across
        // at the landing height, up to three columns (two when rising two rows).
        for (int up = 0; up <= 2; ++up)
            for (int dc = -3; dc <= 3; ++dc) {
                if (up == 2 && (dc < -2 || dc > 2)) continue;
                int nc = p.c + dc, nr = p.r - up;
                if (nc < 0 || nc >= kRoomColumns || nr < 0) continue;
                // The take-off column must be free for two rows up, or up to row 0, even for a
                // lower jump. The other columns need the landing row and the one above it, but
                // nothing higher than the apex. From (5,13) to (8,12), column 5 must be free in
                // rows 11 to 13 and columns 6 to 8 in rows 11 and 12.
                int apex = std::max(0, p.r - 2);
                bool clear = true;
                for (int y = apex; y <= p.r && clear; ++y) clear = m.passable(p.c, y);
                for (int x = std::min(p.c, nc); x <= std::max(p.c, nc) && clear; ++x)
                    for (int y = std::max(apex, nr - 1); y <= nr && clear; ++y)
                        if (x != p.c) clear = m.passable(x, y);
                if (!clear) continue;
                if (m.stand(nc, nr)) push({p.room, nc, nr});
                // When the jump ends over empty space, the player falls to the next standing
                // place. If he can stand at once, this finds the same place again and push drops
                // it.
                int y = settle(m, nc, nr);
                if (y >= 0) push({p.room, nc, y});
            }
    }
    for (const Place& g : goals) {
        for (const Place& s : seen) {
            if (s.room != g.room) continue;
            // A trigger counts as reached from its own cell and from the two rows above it in the
            // same column: one at (24,13) is met from rows 13, 12 and 11. One goal is enough.
            if (g.c < 0 || (s.c == g.c && (s.r == g.r || s.r + 1 == g.r || s.r + 2 == g.r))) return;
        }
    }
    // Draws every room with '+' on the reached places and the source characters elsewhere, so that
    // the spot where the route breaks off shows up in the error text.
    std::string reached;
    for (int i = 0; i < count; ++i) {
        reached += "\n room " + std::to_string(i) + ":\n";
        for (int r = 0; r < kRoomRows; ++r) {
            for (int c = 0; c < kRoomColumns; ++c)
                reached += seen.count({i, c, r})
                               ? '+'
                               : l.rooms[static_cast<size_t>(i)].rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            reached += '\n';
        }
    }
    throw std::logic_error(where(l, 0) + ": the end of the level cannot be reached from the start; reached:" + reached);
}

// Writes three header bytes, four link bytes per room and one index byte per room, 3 + 5 * count
// in all. A missing link of -1 becomes 255. Level 6, with three rooms, takes 18 bytes and begins
// 3, 0, 0, 255, 255, 1, 255.
std::vector<uint8_t> roomFileBytes(const LevelSource& l) {
    std::vector<uint8_t> b;
    b.push_back(static_cast<uint8_t>(l.rooms.size()));
    b.push_back(static_cast<uint8_t>(l.tileset));
    b.push_back(static_cast<uint8_t>(l.startRoom));
    for (const RoomSource& r : l.rooms)
        for (int link : r.links) b.push_back(static_cast<uint8_t>(link));
    // The closing list gives the room numbers in plain order: 0, 1, 2 for three rooms.
    for (size_t i = 0; i < l.rooms.size(); ++i) b.push_back(static_cast<uint8_t>(i));
    return b;
}

// Writes the raw codes, not the collision map, column by column from top to bottom: 28 * 18 = 504
// bytes per room. Each code is stored 32 higher and cut to one byte, so 96 becomes 128.
std::vector<uint8_t> mapFileBytes(const LevelSource& l) {
    std::vector<uint8_t> b;
    for (const RoomSource& r : l.rooms) {
        RoomCodes codes = roomCodes(r);
        for (int c = 0; c < kRoomColumns; ++c)
            for (int row = 0; row < kRoomRows; ++row) b.push_back(static_cast<uint8_t>((codes[c][row] + 32) & 0xFF));
    }
    return b;
}

// Builds the list once, on the first call, and hands out the same object afterwards, so references
// into it stay valid. The part lists are temporaries, which is why their entries can be moved out.
const std::vector<LevelSource>& allLevels() {
    static const std::vector<LevelSource> levels = [] {
        std::vector<LevelSource> all = earlyLevels();
        for (LevelSource& l : middleLevels()) all.push_back(std::move(l));
        for (LevelSource& l : lateLevels()) all.push_back(std::move(l));
        all.push_back(arenaLevel());
        return all;
    }();
    return levels;
}

// Each level is checked before its files are stored. A fault throws at once; levels earlier in the
// list have been put into ds by then.
void addLevels(DataSet& ds) {
    for (const LevelSource& l : allLevels()) {
        checkLevel(l);
        ds.put(l.roomFile, roomFileBytes(l));
        ds.put(l.mapFile, mapFileBytes(l));
    }
}

}  // namespace tn::gen
