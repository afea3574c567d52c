// A level's room file and map file, and the tile layer of its tileset.
// Both files are read byte by byte; a byte past the end of an entry reads
// as -1. A missing entry or an index outside the arrays stops the reader,
// which keeps what it had read.
#include "game/constants.h"
#include "game/game.h"

namespace tn {

namespace {

// The next byte as a signed value, or -1 past the end.
int32_t nextByteOrEnd(ReadStream& s) {
    if (s.position < 0 || s.position >= s.size) return -1;
    return static_cast<int8_t>(s.data[s.position++]);
}

}  // namespace

void Game::loadLevel(int32_t level) {
    readRoomFile(levelRoomFiles.at(level));
    if (levelTileset != loadedTileset) {
        loadedTileset = levelTileset;
        rebuildTileLayer();
    }
    readMapFile(levelMapFiles.at(level));
}

void Game::readRoomFile(int32_t id) {
    try {
        ReadStream s = openResourceStream(id);
        if (s.data == nullptr) return;  // no such entry
        roomCount = nextByteOrEnd(s);
        levelTileset = nextByteOrEnd(s);
        previousStartRoom = levelStartRoom;
        levelStartRoom = nextByteOrEnd(s);
        for (int32_t i = 0; i < roomCount * 4; ++i) roomLinks.at(i) = static_cast<int8_t>(nextByteOrEnd(s));
        for (int32_t r = 0; r < roomCount; ++r) roomMaps.at(r) = static_cast<int8_t>(nextByteOrEnd(s));
    } catch (const JavaException&) {
        // More rooms than the arrays hold: keep what was read.
    }
}

void Game::readMapFile(int32_t id) {
    try {
        ReadStream s = openResourceStream(id);
        if (s.data == nullptr) return;
        for (int32_t m = 0; m < roomCount; ++m) {
            for (int32_t c = 0; c < roomColumns; ++c) {
                const Arr<int8_t>& column = mapColumns.at(m * roomColumns + c);
                // Map codes are stored plus 32; a missing byte becomes -33.
                for (int32_t r = 0; r < roomRows; ++r) column.at(r) = static_cast<int8_t>(nextByteOrEnd(s) - 32);
            }
        }
    } catch (const JavaException&) {
        // Keep what was read.
    }
}

void Game::rebuildTileLayer() {
    if (loadedTileset == 3 || loadedTileset == lastBuiltTileset) return;
    lastBuiltTileset = loadedTileset;
    const Image* tiles = createImage(tilesetImages.at(loadedTileset));
    setupTileLayer(roomColumns, roomRows, tiles, cellWidth, cellHeight);
    setViewSize(screenWidth, 299);
    if (loadedTileset <= 2) {
        // Water and lights: two two-phase tiles and four four-phase ones.
        tileAnim22 = createAnimatedTile(22);
        tileAnim24 = createAnimatedTile(24);
        tileAnim27 = createAnimatedTile(27);
        tileAnim28 = createAnimatedTile(28);
        tileAnim29 = createAnimatedTile(29);
        tileAnim30 = createAnimatedTile(30);
    } else {
        tileAnim22 = tileAnim24 = tileAnim27 = tileAnim28 = tileAnim29 = tileAnim30 = 0;
    }
}

}  // namespace tn
