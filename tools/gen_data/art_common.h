// Drawing helpers shared by the art builders.
#pragma once

#include <string>

#include "tools/gen_data/canvas.h"

namespace tn::gen {

// A 2 x 2 rivet head lit from the upper left.
void rivet(Canvas& c, int x, int y, Color base);

// A riveted metal plate with a bevelled edge.
void plate(Canvas& c, int x, int y, int w, int h, Color base, bool rivets = true);

// A glowing dot with a soft halo.
void glow(Canvas& c, double x, double y, double r, Color colour);

// A copy of an image scaled by an integer factor (nearest neighbour).
Canvas scaled(const Canvas& src, int factor);

}  // namespace tn::gen

namespace tn::gen {

// Cuts an image down to its opaque pixels; the offsets of the kept part
// relative to the old top-left corner are returned through left and top.
Canvas trimmed(const Canvas& src, int& left, int& top);

// A hero pose drawn into a canvas whose origin (the frame anchor) is at
// (originX, originY); see art_hero.cpp for the pose names.
struct HeroPose;
Canvas drawHero(const HeroPose& pose, double scale, int& originX, int& originY);
const HeroPose& heroPose(const std::string& name);

}  // namespace tn::gen

namespace tn::gen {

class Sheet;
// Adds a drawing whose frame anchor is at (originX, originY) of the canvas,
// cut down to its opaque pixels.
int addTrimmed(Sheet& sheet, const Canvas& drawing, int originX, int originY);

}  // namespace tn::gen

namespace tn::gen {

// Weapon w (0 wrench, 1..7 guns) facing right; offX/offY place its grip at the origin.
Canvas weaponImage(int w, int& offX, int& offY);

}  // namespace tn::gen
