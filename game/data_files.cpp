// The small data files read once during loading: the player's body and
// swing boxes, the enemies' boxes and the galaxy-map layout. Each reader
// stops at the first failure (a missing entry, a read past its end, a bad
// index) and keeps what it had read; nothing is reported.
#include "game/game.h"

namespace tn {

namespace {

// Box sizes are drawn for actors 44 pixels high; the loaded actors may be
// taller or shorter. The result is kept in a signed byte, as stored.
int32_t scaledByActor(int32_t value, int32_t actorHeight) { return static_cast<int8_t>(value * actorHeight / 44); }

}  // namespace

void Game::readBodyFile() {
    try {
        ReadStream s = openResourceStream(2066);
        bodyLeft = scaledByActor(s.readByte(), actorHeight);
        bodyTop = scaledByActor(s.readByte(), actorHeight);
        bodyWidth = scaledByActor(s.readByte(), actorHeight);
        bodyHeight = scaledByActor(s.readByte(), actorHeight);
        for (const Arr<int8_t>* box : {&swingX, &swingY, &swingWidth, &swingHeight}) {
            for (int32_t frame = 0; frame < 2; ++frame)
                box->at(frame) = static_cast<int8_t>(scaledByActor(s.readByte(), actorHeight));
        }
    } catch (const JavaException&) {
        // A short or missing body file leaves the boxes as far as they were read.
    }
}

void Game::readEnemyBoxFile() {
    enemyBodyX = Arr<int8_t>(8);
    enemyBodyY = Arr<int8_t>(8);
    enemyBodyWidth = Arr<int8_t>(8);
    enemyBodyHeight = Arr<int8_t>(8);
    enemyAttackX = Arr<int8_t>(8);
    enemyAttackY = Arr<int8_t>(8);
    enemyAttackWidth = Arr<int8_t>(8);
    enemyAttackHeight = Arr<int8_t>(8);
    enemyData = getResourceBytes(2049);  // the turret painter reads further bytes of it
    struct Table {
        const Arr<int8_t>* table;
        bool scaled;  // y offsets and heights follow the actors' height
    };
    const Table tables[] = {
        {&enemyBodyX, false},   {&enemyBodyY, true},   {&enemyBodyWidth, false},   {&enemyBodyHeight, true},
        {&enemyAttackX, false}, {&enemyAttackY, true}, {&enemyAttackWidth, false}, {&enemyAttackHeight, true},
    };
    try {
        ReadStream s = openResourceStream(2049);
        for (const Table& t : tables) {
            for (int32_t type = 0; type < 8; ++type) {
                const int32_t v = s.readByte();
                t.table->at(type) = static_cast<int8_t>(t.scaled ? scaledByActor(v, actorHeight) : v);
            }
        }
    } catch (const JavaException&) {
        // Keep what was read.
    }
}

void Game::readMapLayout() {
    try {
        ReadStream s = openResourceStream(1035);
        for (int32_t n = 0; n < mapNodes.length; ++n) {
            const Arr<int16_t>& node = mapNodes.at(n);
            node.at(0) = static_cast<int16_t>(s.readUnsignedByte());
            node.at(1) = static_cast<int16_t>(s.readUnsignedByte() * 240 / 176);
            node.at(2) = static_cast<int16_t>(s.readUnsignedByte() * 320 / 208);
        }
        for (int32_t r = 0; r < mapLabels.length; ++r) {
            const Arr<int8_t>& label = mapLabels.at(r);
            label.at(0) = static_cast<int8_t>(s.readByte());
            label.at(1) = static_cast<int8_t>(s.readByte());
        }
    } catch (const JavaException&) {
        // Keep what was read.
    }
}

}  // namespace tn
