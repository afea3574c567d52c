/*
 * Paints shaded details into a canvas and derives scaled or trimmed copies from one. Shapes are
 * layered, so a later fill wins where two overlap. Trimming reports the margins it cut off, and
 * the sheet helper turns them into an offset from the frame anchor.
 */
#include "tools/gen_data/art_common.h"

#include <algorithm>

namespace tn::gen {

void rivet(Canvas& c, int x, int y, Color base) {
    c.set(x, y, shade(base, 1.35));
    c.set(x + 1, y, shade(base, 1.1));
    c.set(x, y + 1, shade(base, 0.9));
    c.set(x + 1, y + 1, shade(base, 0.6));
}

void plate(Canvas& c, int x, int y, int w, int h, Color base, bool rivets) {
    c.fillRect(x, y, w, h, base);
    c.fillRect(x, y, w, 1, shade(base, 1.3));
    c.fillRect(x, y, 1, h, shade(base, 1.2));
    // Drawn after the light edges, so the bottom-left and top-right corners end up dark.
    c.fillRect(x, y + h - 1, w, 1, shade(base, 0.55));
    c.fillRect(x + w - 1, y, 1, h, shade(base, 0.6));
    // At 10 pixels the rivets cover 2..3 and 6..7, clear of the edges and each other.
    if (rivets && w >= 10 && h >= 10) {
        rivet(c, x + 2, y + 2, base);
        rivet(c, x + w - 4, y + 2, base);
        rivet(c, x + 2, y + h - 4, base);
        rivet(c, x + w - 4, y + h - 4, base);
    }
}

void glow(Canvas& c, double x, double y, double r, Color colour) {
    c.fillCircle(x, y, r * 2.2, withAlpha(colour, 40));
    c.fillCircle(x, y, r * 1.5, withAlpha(colour, 70));
    c.fillCircle(x, y, r, colour);
    c.fillCircle(x - r * 0.3, y - r * 0.3, r * 0.4, mix(colour, kWhite, 0.7));
}

Canvas scaled(const Canvas& src, int f) {
    Canvas out(src.width() * f, src.height() * f);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, src.get(x / f, y / f));
    return out;
}

}  // namespace tn::gen

namespace tn::gen {

Canvas trimmed(const Canvas& src, int& left, int& top) {
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (src.get(x, y) >> 24)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // x1 still holds its start value when no pixel is visible; a 1 x 1 canvas then replaces an
    // empty crop.
    if (x1 < 0) {
        left = top = 0;
        return Canvas(1, 1);
    }
    left = x0;
    top = y0;
    return src.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

}  // namespace tn::gen

#include "tools/gen_data/sheet.h"

namespace tn::gen {

int addTrimmed(Sheet& sheet, const Canvas& drawing, int originX, int originY) {
    int l, t;
    Canvas img = trimmed(drawing, l, t);
    // With the anchor at 40 and the first visible column at 58, the stored offset is 18.
    return sheet.add(std::move(img), l - originX, t - originY);
}

}  // namespace tn::gen
