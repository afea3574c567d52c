// Design constants shared by the art, the tables and the levels: the
// actors' reference height, the galaxy map, the messages.
#pragma once

#include <vector>

namespace tn::gen {

// Bottom of the hero's standing frame below its drawing anchor. The hero is
// drawn 12 pixels above its feet coordinate and stands on the top edge of the
// floor cell 38 pixels below that coordinate, so feet at 50 touch the floor;
// the game derives its actor reference height from this value.
constexpr int kActorHeight = 50;
// The hero is 44 pixels tall from the top of his antenna to his soles.
constexpr int kHeroTop = kActorHeight - 44;

// The box files are authored for a reference height of 44 and scaled by the
// game with actorHeight / 44; this gives the stored byte for a wanted size.
int unscaledBox(int wanted);

// Galaxy map: nodes 0..12 start levels 1..13, node 17 the last level, 18 the
// arena list, 19 the vendor; 13..16 are not drawn.
struct MapNode {
    int x, y;  // screen position of the node sprite
};
const std::vector<MapNode>& mapNodes();
// The chart between the framed background's pillars, first and last free
// pixel column; a node's sprite and selection square reach 25 pixels right
// of its position.
constexpr int kChartLeft = 27, kChartRight = 211, kNodeReach = 25;  // 49 entries: 0..19 nodes, then road waypoints

// Level started by each galaxy-map node.
int nodeLevel(int node);

// Page counts of the 52 messages (0 for the unused ones).
const std::vector<int>& messagePages();
// First text id of each message.
const std::vector<int>& messageStarts();

}  // namespace tn::gen
