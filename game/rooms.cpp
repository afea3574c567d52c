// Rooms: the cell queries every other part of the game uses, the room
// builder with its map codes, and the moving platforms.
#include "game/constants.h"
#include "game/game.h"
#include "game/map_codes.h"

namespace tn {

using namespace mapcode;

namespace {

// What a cell of the walk asks of the cell below it once the cell above is known.
enum class Pending { None, Copy, CopyOdd };

// The background code a copy-odd cell takes from the cell above it.
int32_t oddAdjusted(int32_t k) { return (k % 2 == 0 && k < OddAdjustEnd) ? k + 1 : k; }

}  // namespace

// A challenge keeps its crate and freshness records under room 0, while cellCode still reads the
// map of currentRoom.
int32_t Game::mapRoom() const { return challengeActive ? 0 : currentRoom; }

// Gives the code as the map stores it, which buildRoom never changes; cellMap holds the built
// room. The columns of all room maps lie end to end, so map 2, column 5 is at 2 * roomColumns + 5.
// Outside the room the answer is -1.
int32_t Game::cellCode(int32_t c, int32_t r) {
    if (c < 0 || c > 27 || r < 0 || r > 17) return -1;
    return mapColumns.at(roomMaps.at(currentRoom) * roomColumns + c).at(r);
}

// The mask undoes the sign of the stored byte: code 200 is kept as -56 and comes back as 200.
// There is no range test here, so callers must check the cell first.
int32_t Game::cellValue(int32_t c, int32_t r) { return cellMap.at(c).at(r) & 0xFF; }

bool Game::closedDoor(int32_t code) const {
    const int32_t k = code & 0xFF;
    // Outside the room counts as no door. Without this test -1 would be looked up as code 255.
    if (code == -1) return false;
    // A set bit means closed. The bit number is the distance from DoorFirst, the same one
    // buildRoom hands to placeDoor.
    if (isNumberedDoor(k)) return (doorBits & (1 << (k - DoorFirst))) != 0;
    return k == DoorSeven && (doorBits & 0x80) != 0;
}

bool Game::passable(int32_t c, int32_t r) {
    // Outside the room nothing is passable, and the test also guards the unchecked read in
    // cellValue.
    if (c < 0 || c > 27 || r < 0 || r > 17) return false;
    const int32_t k = cellValue(c, r);
    if (doorBlocks(c, r)) return false;
    return isPassableCell(k);
}

// A door is two cells high with its code in the lower one, so the cell below is asked too. The map
// code is needed because buildRoom puts OpenCell into cellMap. Below the last row cellCode gives
// -1, which is no door.
bool Game::doorBlocks(int32_t c, int32_t r) { return closedDoor(cellCode(c, r)) || closedDoor(cellCode(c, r + 1)); }

bool Game::roomHasDoors() const { return doorBit.at(0) != 0 || doorBit.at(1) != 0 || doorBit.at(2) != 0; }

// Looks only at the cell directly under the point: in row 4 with bit 5 set the answer is 5 *
// cellHeight, the top edge of that floor. 684 means no floor there. A slightly negative x or y
// rounds to column or row 0, so callers test the sign first.
int32_t Game::floorAt(int32_t x, int32_t y) {
    const int32_t c = x / cellWidth;
    const int32_t r = y / cellHeight;
    if (c < 0 || c > 27 || r < 0 || r > 17) return 684;
    return (floorMask.at(c) & (1 << (r + 1))) != 0 ? (r + 1) * cellHeight : 684;
}

void Game::buildRoom(int32_t a, bool withStart) {
    currentRoom = a;
    // Bit 0 of doorBits: the room's main switch not yet thrown.
    const int32_t l = currentLevel;
    int32_t group = -1;
    int32_t bit = 0;
    if (l >= 1 && l <= 5) {
        group = 0;
        // Each level takes six bits, one per room, and each group of five levels starts again at
        // bit 0. Level 8, room 2 gives 2 + 48 - 36 = 14 in group 1.
        bit = a + 6 * l - 6;
    } else if (l >= 6 && l <= 10) {
        group = 1;
        bit = a + 6 * l - 36;
    } else if (l >= 11 && l <= 15) {
        group = 2;
        bit = a + 6 * l - 66;
    }
    // A set mask bit means not thrown. Levels outside 1 to 15 have no mask and always get bit 0
    // set.
    if (group < 0 || (switchMasks.at(group) & shl(1, bit)) != 0) {
        doorBits |= 1;
    } else {
        doorBits &= ~1;
    }

    // Has to run before the walk, which fills the very slots that this empties.
    clearRoomObjects();
    int32_t spawn = 0;
    int32_t crate = 0;
    const int32_t room = mapRoom();
    // The walk goes right to left and bottom to top. Cells that copy their right neighbour find it
    // finished, and a cell that needs the one above is completed one pass later through below.
    for (int32_t c = 27; c >= 0; --c) {
        Pending below = Pending::None;
        for (int32_t r = 17; r >= 0; --r) {
            const int32_t k = cellCode(c, r) & 0xFF;
            // The copy takes the raw map code above, not the value that cell ends up with. In row
            // 0 nothing follows, so a waiting cell there keeps its own code.
            if (below == Pending::Copy) cellMap.at(c).at(r + 1) = static_cast<int8_t>(k);
            if (below == Pending::CopyOdd) cellMap.at(c).at(r + 1) = static_cast<int8_t>(oddAdjusted(k));
            below = Pending::None;
            int32_t cell = k;
            if (k == Secret) {
                // The secret's place is noted only while this level's bit is set; the background
                // is repaired either way.
                if ((secretItems & shl(1, currentLevel)) != 0) {
                    secretColumn = c;
                    secretRow = r;
                }
                below = Pending::Copy;
            } else if (isSwitch(k)) {
                for (int32_t s = 0; s < 3; ++s) {
                    // Column -1 marks a free entry. A fourth switch in a room would find none and
                    // not be recorded.
                    if (switchColumn.at(s) != -1) continue;
                    switchColumn.at(s) = static_cast<int8_t>(c);
                    switchRow.at(s) = static_cast<int8_t>(r);
                    break;
                }
                below = Pending::CopyOdd;
            } else if (isPlatform(k)) {
                placePlatform(c, r, platformKinds.at(k - PlatformFirst));
                // The code under the platform decides which kind of background is copied. In the
                // bottom row it is taken as Empty.
                const int32_t under = r < 17 ? cellCode(c, r + 1) & 0xFF : Empty;
                below = under < ThinFloorFirst ? Pending::Copy : Pending::CopyOdd;
            } else if (isCrate(k)) {
                crate = placeCrates(c, r, k, crate, room);
                // Crates can be stacked, so the cell above may be a crate as well. The search
                // climbs to the first other code, and the whole stack gets that background; a
                // stack reaching the top gets Empty.
                int32_t up = r - 1;
                while (up >= 0 && isCrate(cellCode(c, up) & 0xFF)) --up;
                cell = oddAdjusted(up >= 0 ? cellCode(c, up) & 0xFF : Empty);
            } else if (isGrappleFloor(k)) {
                static constexpr int32_t fixed[6] = {Grate, Planks, ChainWalk, Girder, Ground, Rock};
                cell = fixed[k - GrappleFloorFirst];
            } else if (isZipline(k)) {
                // Codes come in pairs, one pair per line; the low bit of the code tells the end
                // from the start.
                placeZiplineEnd((k - ZiplineFirst) / 2, (k & 1) != 0, c, r);
                below = Pending::Copy;
            } else if (isNumberedDoor(k)) {
                placeDoor(1 << (k - DoorFirst), c, r);
                cell = OpenCell;
            } else if (isMessage(k) || k == Checkpoint || k == Statue || isLateMessage(k)) {
                below = Pending::CopyOdd;
            } else if (k == CheckpointRight) {
                cell = cellValue(c + 1, r);
            } else if (isEnemyLow(k)) {
                // The running number follows the walk, so the lowest enemy of the rightmost column
                // gets 0. Any change to the walk's order renumbers the enemies.
                spawnEnemy(c, r, variantsLow.at(k - EnemyLowVariantBase), spawn++);
                // Odd codes take their background from the finished cell on the right, even ones
                // from the cell above.
                if ((k & 1) != 0) {
                    cell = cellValue(c + 1, r);
                } else {
                    below = Pending::Copy;
                }
            } else if (isEnemyHigh(k)) {
                spawnEnemy(c, r, variantsHigh.at(k - EnemyHighFirst), spawn++);
                below = Pending::CopyOdd;
            } else if (k == EnemyThirteen) {
                spawnEnemy(c, r, 13, spawn++);
                below = Pending::CopyOdd;
            } else if (k == ClearCell) {
                cell = Empty;
            } else if (k == ShipTop || isMark(k)) {
                cell = OpenCell;
            } else if (k == Ship) {
                if (withStart) {
                    checkpointRoom = a;
                    checkpointColumn = c;
                    checkpointRow = r - 1;
                    // Camera offsets are zero or negative. For column 5 this is -4 * cellWidth,
                    // which leaves one column in view to the left of the start; past row 5 the
                    // ship's row sits 190 pixels down.
                    checkpointCameraX = c == 0 ? 0 : cellWidth - cellWidth * c;
                    checkpointCameraY = r <= 5 ? 0 : 190 - cellHeight * r;
                }
                cell = Girder;
            } else if (k == DoorSeven) {
                placeDoor(0x80, c, r);
                cell = OpenCell;
            } else if (k == StorySpot) {
                if (storySpotArmed) {
                    storySpotColumn = c;
                    storySpotRow = r;
                }
                below = Pending::CopyOdd;
            } else if (k >= Secret && k <= ObjectLast) {
                // Comes last, so that codes in this range with a branch of their own have already
                // been taken.
                below = Pending::Copy;
            }
            cellMap.at(c).at(r) = static_cast<int8_t>(cell);
        }
    }

    if (currentLevel == 4 && a == 1 && (hintFlags & (1 << 5)) != 0) {
        // Three extra enemies, variants 26 to 28, numbered on from those the map placed.
        for (int32_t p = 0; p < 3; ++p) spawnEnemy(2, 9, 26 + p, spawn + p);
    } else if (currentLevel == 14 && a == 1) {
        for (int32_t p = 0; p < 3; ++p) spawnEnemy(15, 8, 26 + p, spawn + p);
    }

    // Only now are all cells final, since the walk rewrites each waiting cell from the row above.
    setRoomTiles();
    for (int32_t c = 0; c < roomColumns; ++c) {
        int32_t mask = 0;
        for (int32_t r = 0; r < roomRows; ++r) {
            const int32_t k = cellValue(c, r);
            // One bit per row for floorAt: floors in rows 5 and 17 give 32 + 131072 = 131104.
            if (isFloor(k)) mask |= shl(1, r);
        }
        floorMask.at(c) = mask;
    }
    settleCrates();
    roomFresh.at(room) = 0;
}

void Game::clearRoomObjects() {
    enemyPlacements += 1;
    for (int32_t k = 0; k < 4; ++k) {
        platformKind.at(k) = -1;
        ziplineStartX.at(k) = -1;
        ziplineEndX.at(k) = -1;
        // Fix: a line's run, rise and base go with the room too.
        ziplineRun.at(k) = ziplineRise.at(k) = ziplineBase.at(k) = 0;
    }
    for (int32_t i = 0; i < 50; ++i) {
        crateBelow.at(i) = -1;
        crateAbove.at(i) = -1;
        crateDrop.at(i) = 0;
        crateFalling.at(i) = 0;
        crateKind.at(i) = -1;
    }
    for (int32_t s = 0; s < enemies.length; ++s) enemies.at(s)->type = -1;
    bossSlot5 = bossSlot6 = bossSlot7 = -1;
    bossCharging = false;
    bossActive5 = bossActive6 = bossActive7 = true;
    secretColumn = secretRow = -1;
    for (int32_t p = 0; p < 12; ++p) pickupKind.at(p) = -1;
    for (int32_t d = 0; d < 3; ++d) {
        // Free doors are marked by bit 0, which no real door has; switches use column -1, as
        // column 0 is a real place.
        doorBit.at(d) = 0;
        switchColumn.at(d) = -1;
    }
    // Fix: shots are freed wholly, effect slot and owner included, or a slot's next shot would start spent or stale.
    for (int32_t s = 0; s < 10; ++s) {
        playerShots.at(s)->discard(*this);
        enemyShots.at(s)->discard(*this);
    }
    storySpotColumn = storySpotRow = -1;
}

void Game::placePlatform(int32_t c, int32_t r, int32_t kind) {
    // Four slots, filled from the top; a platform beyond the fourth is dropped.
    for (int32_t k = 3; k >= 0; --k) {
        if (platformKind.at(k) != -1) continue;
        platformKind.at(k) = static_cast<int8_t>(kind);
        int32_t x = cellWidth * c;
        int32_t y = cellHeight * r;
        int32_t ox = 0;
        int32_t oy = 0;
        // Kinds 2 and 3 start at the far end of their path and move back. The base shifts by the
        // full travel and the offset makes up for it, so the platform still begins in its own
        // cell.
        if (kind == 2) {
            x -= 114;
            ox = 114;
        } else if (kind == 3) {
            y -= 76;
            oy = 76;
        }
        platformBaseX.at(k) = static_cast<int16_t>(x);
        platformBaseY.at(k) = static_cast<int16_t>(y);
        platformOffsetX.at(k) = static_cast<int16_t>(ox);
        platformOffsetY.at(k) = static_cast<int16_t>(oy);
        return;
    }
}

void Game::placeZiplineEnd(int32_t i, bool isEnd, int32_t c, int32_t r) {
    const int32_t x = cellWidth * c + 28;
    const int32_t y = cellHeight * r + 19;
    if (isEnd) {
        ziplineEndX.at(i) = x;
        ziplineEndY.at(i) = y;
    } else {
        ziplineStartX.at(i) = x;
        ziplineStartY.at(i) = y;
    }
    // The walk may meet either end first, so the line is worked out only once both are known.
    if (ziplineStartX.at(i) == -1 || ziplineEndX.at(i) == -1) return;
    const int32_t run = ziplineEndX.at(i) - ziplineStartX.at(i);
    const int32_t rise = (ziplineEndY.at(i) - ziplineStartY.at(i)) * 256;
    ziplineRun.at(i) = run;
    ziplineRise.at(i) = rise;
    // Height in 8.8 at x is base + rise * x / run. From (100, 50) to (300, 150) run is 200, rise
    // 25600 and base 0, so x = 200 gives 25600, or 100 pixels. The ends need different columns, as
    // run is the divisor.
    ziplineBase.at(i) = ziplineStartY.at(i) * 256 - javaDiv(rise * ziplineStartX.at(i), run);
}

void Game::placeDoor(int32_t bit, int32_t c, int32_t r) {
    for (int32_t d = 0; d < 3; ++d) {
        if (doorBit.at(d) != 0) continue;
        doorBit.at(d) = static_cast<int8_t>(bit);
        doorColumn.at(d) = static_cast<int8_t>(c);
        // The upper of the door's two cells is stored; the map code stands in the lower one.
        doorRow.at(d) = static_cast<int8_t>(r - 1);
        return;
    }
}

void Game::setRoomTiles() {
    for (int32_t c = 0; c < roomColumns; ++c) {
        for (int32_t r = 0; r < roomRows; ++r) {
            const int32_t k = cellValue(c, r);
            // Tile numbers run one ahead of cell values. The animated cells below use a handle
            // instead, and 0 means there is none.
            int32_t tile = k + 1;
            int32_t handle = 0;
            if (k == Beacon || k == Beacon + 1) {
                handle = tileAnim22;
            } else if (k == Fan || k == Fan + 1) {
                handle = tileAnim24;
            } else if (k == Sparks) {
                handle = tileAnim27;
            } else if (k == Sparks + 1) {
                handle = tileAnim28;
            } else if (k == Sparks + 2) {
                handle = tileAnim29;
            } else if (k == Sparks + 3) {
                handle = tileAnim30;
            }
            if (handle != 0) tile = handle;
            tileLayer.setCell(c, r, tile);
        }
    }
}

// Kinds 0 and 2 are the two directions of a sideways platform, 1 and 3 those of an upright one.
// Only the offset moves; the base stays.
void Game::platformStep() {
    for (int32_t k = 3; k >= 0; --k) {
        const Arr<int16_t>& ox = platformOffsetX;
        const Arr<int16_t>& oy = platformOffsetY;
        switch (platformKind.at(k)) {
            case 0:
                ox.at(k) = static_cast<int16_t>(ox.at(k) + 2);
                // At 114 the next step gives 116, which is taken back to 114 while the kind flips.
                // The platform thus rests one step at each end and the offset stays within 0 to
                // 114.
                if (ox.at(k) >= 115) {
                    ox.at(k) = static_cast<int16_t>(ox.at(k) - 2);
                    platformKind.at(k) = 2;
                }
                break;
            case 2:
                ox.at(k) = static_cast<int16_t>(ox.at(k) - 2);
                if (ox.at(k) < 0) {
                    ox.at(k) = static_cast<int16_t>(ox.at(k) + 2);
                    platformKind.at(k) = 0;
                }
                break;
            case 1:
                oy.at(k) = static_cast<int16_t>(oy.at(k) + 2);
                // The same turn for the upright path: 76 becomes 78, goes back to 76, and the
                // platform starts up again.
                if (oy.at(k) >= 77) {
                    oy.at(k) = static_cast<int16_t>(oy.at(k) - 2);
                    platformKind.at(k) = 3;
                }
                break;
            case 3:
                oy.at(k) = static_cast<int16_t>(oy.at(k) - 2);
                if (oy.at(k) < 0) {
                    oy.at(k) = static_cast<int16_t>(oy.at(k) + 2);
                    platformKind.at(k) = 1;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace tn
