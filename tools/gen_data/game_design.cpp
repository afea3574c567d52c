#include "tools/gen_data/game_design.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace tn::gen {

// Tries all 256 stored bytes. On a tie the lowest one wins: 8 cannot be reached, since 7 scales to
// 7 and 8 scales to 9, so the result is 7.
int unscaledBox(int wanted) {
    // The stored value whose scaled result comes nearest (not every size can
    // be reached exactly once scaled up).
    int best = 0, bestDiff = 1 << 30;
    for (int v = -128; v <= 127; ++v) {
        // The division truncates towards zero and the cast wraps: 120 scales to 136, which becomes
        // -120.
        int diff = std::abs(static_cast<int8_t>(v * kActorHeight / 44) - wanted);
        if (diff < bestDiff) best = v, bestDiff = diff;
    }
    if (bestDiff > 1) throw std::invalid_argument("box value cannot be stored");
    return best;
}

const std::vector<MapNode>& mapNodes() {
    static const std::vector<MapNode> nodes = [] {
        std::vector<MapNode> n(49, MapNode{0, 0});
        // The route winds from the lower left up to the final node, every
        // node and road between the frame's pillars (kChartLeft..kChartRight).
        n[0] = {39, 178};
        n[19] = {30, 132};
        n[1] = {69, 150};
        n[2] = {100, 178};
        n[18] = {128, 192};
        n[3] = {139, 148};
        n[4] = {177, 168};
        n[5] = {186, 118};
        n[6] = {152, 102};
        n[7] = {116, 116};
        n[8] = {81, 104};
        n[9] = {46, 84};
        n[10] = {63, 44};
        n[11] = {102, 58};
        n[12] = {139, 38};
        n[17] = {177, 52};
        n[13] = n[14] = n[15] = n[16] = {177, 52};
        // Waypoints that bend the roads (never drawn as nodes).
        n[20] = {53, 112};
        n[21] = {122, 168};
        n[22] = {125, 156};
        n[23] = {167, 142};
        n[24] = {192, 146};
        n[25] = {175, 96};
        n[26] = {103, 96};
        n[27] = {94, 112};
        n[28] = {61, 80};
        n[29] = {85, 40};
        n[30] = {159, 34};
        return n;
    }();
    return nodes;
}

int nodeLevel(int node) {
    if (node >= 0 && node <= 12) return node + 1;
    if (node >= 13 && node <= 17) return 14;
    if (node == 18) return 15;  // never started: its caption is the arena list's title
    if (node == 19) return 17;  // never started: its caption is the vendor's title
    throw std::invalid_argument("no such node");
}

const std::vector<int>& messagePages() {
    static const std::vector<int> pages = {3, 4, 3, 0, 0, 6, 3, 1, 2, 2, 0, 4, 1, 1, 2, 3, 5, 5, 0, 0,  // 0..19
                                           3, 1, 1, 1, 1, 1, 1, 2, 4, 4, 3, 2, 2, 1, 1, 1, 4, 3, 3, 2,  // 20..39
                                           2, 2, 3, 3, 1, 3, 3, 3, 3, 3, 1, 1};                         // 40..51
    return pages;
}

const std::vector<int>& messageStarts() {
    // Indexed by message like messagePages(), with zeros in the same places. The text ranges must
    // not overlap: message 0 has three pages from 117, so message 20 starts at 120.
    static const std::vector<int> starts = {117, 131, 135, 0,   0,   142, 148, 155, 156, 158, 0,   160, 167,
                                            168, 171, 173, 176, 184, 0,   0,   120, 123, 124, 125, 126, 127,
                                            128, 129, 138, 151, 164, 169, 181, 183, 189, 190, 191, 195, 198,
                                            201, 203, 205, 207, 210, 213, 214, 217, 220, 223, 226, 229, 230};
    return starts;
}

}  // namespace tn::gen
