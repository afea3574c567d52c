// Any bytes as an animation set, loaded after a known good set: a refused
// set leaves the shared tables exactly as they were; an accepted one can be
// played and drawn with nothing but "ArrayIndexOutOfBounds" for bad indices.
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "runtime/animation.h"
#include "runtime/graphics.h"
#include "runtime/java_types.h"
#include "runtime/sprite_drawing.h"
#include "support/sprite_data_writer.h"

namespace {

// make_tuple copies the tables, so a snapshot keeps its values while later loads change the
// original.
auto snapshot(const tn::AnimationTables& t) {
    return std::make_tuple(t.setIds, t.setFirstAnim, t.setFirstFrame, t.animOffsets, t.frameOffsets, t.durations,
                           t.animData, t.frameData);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    tn::AnimationTables t;
    static const std::vector<uint8_t> known = tn::test::animationSetEntry({{2, {{30, 1, 1, 3, 0}, {0, -2, 4, 64, 1}}}},
                                                                          {{{0, 1, 1}}, {{1, -1, 2}, {0, 0, 0}}});
    // Gives the tables earlier content, so the second load has something to damage and its offsets
    // do not start at zero.
    if (!t.loadSet(1, known.data(), static_cast<int32_t>(known.size()))) __builtin_trap();

    // The low four bits set the number of steps and the high four the time passed to them: 0x25
    // gives six steps with 74 to 79.
    const uint8_t steps = data[0];
    const std::vector<uint8_t> entry(data + 1, data + size);  // exact-size copy
    const auto before = snapshot(t);
    if (!t.loadSet(2, entry.data(), static_cast<int32_t>(entry.size()))) {
        if (snapshot(t) != before) __builtin_trap();
        return 0;
    }

    static tn::Image image(9, 9, 0xFF102030u);
    static tn::Sprite sprites[3] = {{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, &image},
                                    {-5, 0, 9, 9, 0, 0, 0, 0, 2, 2, &image},
                                    {0, -3, 20, 1, 0, 0, 0, 0, -4, 0, &image}};
    // Three sprites only, so a larger sprite index in the input reaches the table's bounds check.
    static const tn::Arr<tn::Sprite*> table({&sprites[0], &sprites[1], &sprites[2]});
    static tn::Graphics g;
    tn::Arr<int32_t> box(4);
    // Set 2 was loaded last, so its animations run from here to the end of animOffsets. At most 16
    // are played, which bounds the run time.
    const size_t first = static_cast<size_t>(t.setFirstAnim.back());
    const size_t anims = t.animOffsets.size() - first;
    for (size_t a = 0; a < anims && a < 16; ++a) {
        try {
            t.startAnimation(3, 2, static_cast<int32_t>(a));
            for (int i = 0; i <= (steps & 15); ++i) {
                t.advanceAnimation(3, (steps >> 4) * 37 + i);
                tn::drawFrame(g, t, table, 3, 100, 150, i & 3);
                tn::frameBounds(t, table, 3, 100, 150, i & 3, box);
            }
        } catch (const tn::JavaException&) {
        }
    }
    return 0;
}
