// Crates: placing them from the map codes, settling them when the room is
// built, breaking them (the stack above falls one crate's height), and the
// falling crates' step.
#include "game/constants.h"
#include "game/game.h"
#include "game/map_codes.h"

namespace tn {

namespace {

// Keeps up to 50 crates for the current room in parallel arrays, and one alive bit per crate and
// room in crateAlive. Placing fills the slots; settleCrates lowers the crates onto their support
// and then links those that touch above and below. breakCrate gives the stack above new rest
// heights and marks it falling, and crateStep brings it down from the lowest crate up. A crateKind
// of -1 marks an empty slot, and a breaking crate keeps its kind until its drops are spawned.
bool aliveBit(const Arr<int32_t>& bits, int32_t n) { return (bits.at(n >> 5) & (1 << (n & 31))) != 0; }

}  // namespace

// Returns the next index, two further on for a pair. It advances even when a broken crate is
// skipped, so the crates after it keep their index and with it their alive bit.
int32_t Game::placeCrates(int32_t c, int32_t r, int32_t code, int32_t index, int32_t room) {
    if (code < mapcode::CratePairFirst) {
        static constexpr int32_t single[3] = {0, 2, 1};  // G, H, I
        placeCrate(c, r, single[code - mapcode::CrateFirst], 0, index, room);
        return index + 1;
    }
    if (code < mapcode::CrateCentredFirst) {  // J, K, L: a bolt crate and one beside it
        static constexpr int32_t second[3] = {0, 2, 1};
        placeCrate(c, r, 0, 0, index, room);
        placeCrate(c, r, second[code - mapcode::CratePairFirst], 1, index + 1, room);
        return index + 2;
    }
    static constexpr int32_t centred[3] = {0, 2, 1};  // M, N, O
    placeCrate(c, r, centred[code - mapcode::CrateCentredFirst], 2, index, room);
    return index + 1;
}

void Game::placeCrate(int32_t c, int32_t r, int32_t kind, int32_t offset, int32_t index, int32_t room) {
    // Room 2, index 7 gives 107, which is bit 11 of word 3.
    const int32_t n = room * 50 + index;
    // A fresh room brings back kinds 1 and 2 but not kind 0, so a broken bolt crate stays gone.
    if (roomFresh.at(room) != 0 && kind > 0) crateAlive.at(n >> 5) |= 1 << (n & 31);
    if (!aliveBit(crateAlive, n)) return;
    crateKind.at(index) = static_cast<int8_t>(kind);
    // Offset 0 is the cell's left edge, 1 a whole crate width further right, 2 half a width.
    crateX.at(index) =
        static_cast<int16_t>(offset == 2 ? cellWidth * c + crateWidth / 2 : cellWidth * c + offset * crateWidth);
    crateY.at(index) = static_cast<int16_t>(cellHeight * r + 12);
    crateRestY.at(index) = crateY.at(index);
    crateDrop.at(index) = 0;
}

// Compares x and y exactly and ignores crateDrop, so crates half a width apart do not count as
// stacked.
int32_t Game::crateAt(int32_t x, int32_t y) {
    for (int32_t j = 0; j < 50; ++j) {
        if (crateKind.at(j) != -1 && crateX.at(j) == x && crateY.at(j) == y) return j;
    }
    return -1;
}

void Game::settleCrates() {
    for (int32_t i = 0; i < 50; ++i) {
        if (crateKind.at(i) == -1) continue;
        for (;;) {
            const int32_t row = crateY.at(i) / cellHeight;
            if (row >= 17) break;
            const int32_t under = cellValue(crateX.at(i) / cellWidth, row + 1);
            if (mapcode::isFloor(under)) break;
            if (crateAt(crateX.at(i), crateY.at(i) + cellHeight) != -1) break;
            crateY.at(i) = static_cast<int16_t>(crateY.at(i) + cellHeight);
        }
        crateRestY.at(i) = crateY.at(i);
    }
    // A second pass, because links are found by position and the positions must be final.
    for (int32_t i = 0; i < 50; ++i) {
        crateAbove.at(i) = -1;
        crateBelow.at(i) = -1;
        if (crateKind.at(i) == -1) continue;
        crateAbove.at(i) = static_cast<int16_t>(crateAt(crateX.at(i), crateY.at(i) - cellHeight));
        crateBelow.at(i) = static_cast<int16_t>(crateAt(crateX.at(i), crateY.at(i) + cellHeight));
    }
}

// Unlinks crate i and sends the stack above it down one place; clearing the kind is left to the
// caller. With crates at y 620, 582 and 544, breaking the lowest gives the other two rest heights
// of 620 and 582.
void Game::breakCrate(int32_t i) {
    const int32_t n = mapRoom() * 50 + i;
    crateAlive.at(n >> 5) &= ~(1 << (n & 31));
    // A falling crate is still on its way to its rest height, so that is the place to hand up, not
    // its present y.
    const bool falling = crateFalling.at(i) != 0;
    // Each crate takes the place the one below it had before the break.
    int32_t lowerRest = falling ? crateRestY.at(i) : crateY.at(i);
    for (int32_t j = crateAbove.at(i); j != -1; j = crateAbove.at(j)) {
        const int32_t ownRest = falling ? crateRestY.at(j) : crateY.at(j);
        crateRestY.at(j) = static_cast<int16_t>(lowerRest);
        crateFalling.at(j) = 1;
        lowerRest = ownRest;
    }
    const int32_t above = crateAbove.at(i);
    const int32_t below = crateBelow.at(i);
    if (above != -1) crateBelow.at(above) = static_cast<int16_t>(below);
    if (below != -1) crateAbove.at(below) = static_cast<int16_t>(above);
    crateAbove.at(i) = -1;
    crateBelow.at(i) = -1;
}

// Needs the kind still set: a cleared slot drops nothing.
void Game::crateDrops(int32_t i) {
    const int32_t x = crateX.at(i) + crateWidth / 2;
    const int32_t y = crateY.at(i) + crateDrop.at(i);
    switch (crateKind.at(i)) {
        case 0:
            spawnPickup(x, y, 0);
            spawnPickup(x, y, 0);
            break;
        case 1:
            spawnPickup(x, y, 1);
            break;
        case 2:
            spawnPickup(x, y, 2);
            break;
        default:
            break;
    }
}

void Game::crateSparks(int32_t i) {
    spawnPlayerShot((crateX.at(i) + crateWidth / 2) * 256, (crateY.at(i) + crateDrop.at(i) + crateHeight / 2) * 256, 30,
                    true);
}

void Game::crateStep() {
    const int32_t px = playerPixelX();
    const int32_t py = playerPixelY();
    const int32_t w = crateWidth;
    const int32_t h = crateHeight;
    // Applies until a falling crate has got past the player test; further crates in the same step
    // are tested with 12.
    int32_t margin = 8;
    for (int32_t i = 49; i >= 0; --i) {
        if (crateFalling.at(i) == 0 || crateKind.at(i) == -1) continue;
        const int32_t below = crateBelow.at(i);
        if (below != -1 && crateFalling.at(below) != 0) continue;  // waits for the crate under it
        const int32_t x = crateX.at(i);
        const int32_t top = crateY.at(i) + crateDrop.at(i);
        if (px - margin < x + w && x < px + margin && py < top + h && top < py + 44) {
            // It lands on the player.
            crateDrops(i);
            breakCrate(i);
            crateSparks(i);
            crateKind.at(i) = -1;
            continue;
        }
        for (int32_t s = enemySlotCount - 1; s >= 0; --s) {
            const Enemy* e = enemies.at(s);
            if (e->type < 0) continue;
            const int32_t ex = e->pixelX();
            const int32_t et = e->boxTop(*this);
            if (ex + 12 < x || x + w < ex - 12 || ex - 12 >= x + w || x >= ex + 12) continue;
            if (et < top + h && top < et + 44) {
                // It breaks on the enemy, which takes no harm.
                breakCrate(i);
                // Cleared after breakCrate, which reads this flag to choose between y and rest
                // height.
                crateFalling.at(i) = 0;
                crateDrops(i);
                crateSparks(i);
                crateKind.at(i) = -1;
                break;
            }
        }
        margin = 12;
        // A fall of 38 pixels takes ten steps; the tenth reaches 40, and the landing below snaps
        // to the rest height.
        crateDrop.at(i) = static_cast<int16_t>(crateDrop.at(i) + 4);
        // The kind test keeps a crate that has just broken on an enemy from landing.
        if (crateKind.at(i) != -1 && crateY.at(i) + crateDrop.at(i) >= crateRestY.at(i)) {
            crateY.at(i) = crateRestY.at(i);
            crateDrop.at(i) = 0;
            crateFalling.at(i) = 0;
        }
    }
}

}  // namespace tn
