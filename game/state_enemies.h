// The enemy slots of the room and which enemies of the level are still alive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemy.h"
#include "runtime/java_types.h"

namespace tn {

struct EnemyState {
    int32_t enemySlotCount = 10;
    Arr<Enemy*> enemies;  // enemySlotCount slots; their objects live in enemyStore
    std::vector<std::unique_ptr<Enemy>> enemyStore;
    Arr<int32_t> enemyAlive;  // 64 bits: room * 10 + spawn index
    Arr<int8_t> roomFresh;    // 6: the room's enemies are re-armed when it is next built
    int32_t arenaCount = 0;   // live enemies of the challenge arena, counted each world step
    // Counts the times the slots were filled anew (a room built, the title
    // scene placing or turning its walkers), for the dump run's jump watch.
    int32_t enemyPlacements = 0;
};

}  // namespace tn
