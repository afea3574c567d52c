// The title "TINHOLLOW" in geometric capitals made of straight strokes and
// rings, as a signed distance field (negative inside).
#pragma once

#include <vector>

#include "tools/launcher_art/canvas.h"

namespace art {

struct Lettering {
    struct Polygon {
        std::vector<Vec2> points;  // convex or simple, any winding
    };
    struct Ring {
        Vec2 centre;
        float outer, inner;
    };
    std::vector<Polygon> polygons;
    std::vector<Ring> rings;
    float width = 0;

    // Distance in pixels from p to the nearest letter edge; negative inside.
    float distance(Vec2 p) const;
};

// The title with capitals capHeight pixels tall, its top-left corner at (0, 0).
Lettering layOutTitle(float capHeight);

}  // namespace art
