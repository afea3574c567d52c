// The hero: a small riveted robot, 44 pixels from antenna to soles, drawn
// from joint positions for each pose; his weapons; his animation set with
// one animation per action.
#include <cmath>
#include <map>
#include <stdexcept>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/game_design.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

// Joint positions in frame coordinates (origin = drawing anchor, facing
// right, soles at kActorHeight when standing).
struct HeroPose {
    // Moves head, torso, shoulders and hips only. Hands and feet are absolute positions, so a
    // shifted body bends or stretches the limbs instead of carrying them along.
    double bodyX = 0, bodyY = 0;  // shift of head and torso
    // The defaults are the standing pose. Poses in makePoses() start from them and change only
    // what differs.
    Point frontHand{9, 34}, backHand{-9, 34};
    Point frontFoot{3, kActorHeight - 2}, backFoot{-3, kActorHeight - 2};
    int eyes = 0;        // 0 open, 1 crossed out (hurt), 2 shut
    // When set, drawHero() draws the ball from spin alone and ignores the joints, the eyes and the
    // head fields.
    bool ball = false;   // curled up in a spin
    // In radians, and turning clockwise on screen because y grows downwards: -pi/2 has the eye on
    // top, 0 on the facing side.
    double spin = 0;     // angle of the spin
    bool flash = false;  // white hit flash
    bool headOff = false;
    // A shift from the head's normal place, like bodyX and bodyY, not a position: (0, 0) would
    // leave the head where it sits on an unshifted body.
    Point headAt{0, 0};  // where the head flies when headOff
};

namespace {

const Color kSteel = rgb(176, 196, 214);
const Color kSteelDark = rgb(92, 106, 130);
const Color kBrass = rgb(222, 152, 58);
const Color kLimb = rgb(120, 132, 150);
const Color kBoot = rgb(58, 60, 76);
const Color kVisor = rgb(26, 36, 56);
const Color kEye = rgb(110, 240, 255);
const Color kLine = rgb(24, 20, 30);

// Head and torso heights count from here and the feet from kActorHeight. The hand heights in the
// poses are plain numbers, so they would need adjusting by hand if kActorHeight changed.
constexpr int kTop = kActorHeight - 44;  // antenna tip

void limb(Canvas& c, double s, double ox, double oy, Point a, Point b, Color col, double thick, bool bendForward,
          double full) {
    // The limb is two equal halves of full / 2 joined at a knee or elbow. If the ends are further
    // apart than full, the joint stays at the midpoint and the limb is drawn straight and
    // stretched.
    double len = std::hypot(b.x - a.x, b.y - a.y);
    Point knee{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (len < full) {
        // Pythagoras on one half gives the joint's distance from the midpoint. With full 10 and
        // ends 6 apart it is sqrt(25 - 9) = 4, so each half keeps its length of 5.
        double bend = std::sqrt(std::max(0.0, full * full / 4 - len * len / 4));
        // The unit normal of the line from a to b. The floor of 0.01 avoids dividing by zero when
        // both ends coincide; the normal is then zero and the limb shrinks to a dot.
        double nx = -(b.y - a.y) / std::max(len, 0.01), ny = (b.x - a.x) / std::max(len, 0.01);
        // Of the two normals, picks the one pointing to the wanted side. Legs ask for forward, so
        // knees point where he faces, and arms for backward, so elbows point behind him.
        if ((nx > 0) != bendForward) nx = -nx, ny = -ny;
        knee.x += nx * bend;
        knee.y += ny * bend;
    }
    // Scaling happens last, so the bend is worked out in frame units and looks the same at any
    // scale.
    auto P = [&](Point p) { return Point{ox + p.x * s, oy + p.y * s}; };
    Point pa = P(a), pk = P(knee), pb = P(b);
    c.line(pa.x, pa.y, pk.x, pk.y, thick * s, col);
    c.line(pk.x, pk.y, pb.x, pb.y, thick * s, col);
}

// Shared by the head on the shoulders and the head flying off; the caller chooses through hx and
// hy, which are unscaled shifts.
void headAt(Canvas& c, double s, double ox, double oy, double hx, double hy, int eyes) {
    auto X = [&](double x) { return ox + (hx + x) * s; };
    auto Y = [&](double y) { return oy + (hy + y) * s; };
    // Antenna with a red bead.
    c.line(X(-3), Y(kTop + 6), X(-3), Y(kTop + 1.5), 1.2 * s, kSteelDark);
    c.fillCircle(X(-3), Y(kTop + 1.6), 1.7 * s, rgb(236, 64, 52));
    // Dome head.
    int hxp = static_cast<int>(std::lround(X(-9))), hyp = static_cast<int>(std::lround(Y(kTop + 5)));
    // Positions are rounded but sizes are cut down to whole pixels. The shaded band below is
    // measured from the rounded corner, so it cannot drift against the dome.
    c.fillRoundRect(hxp, hyp, static_cast<int>(18 * s), static_cast<int>(13 * s), static_cast<int>(4 * s), kSteel);
    c.fillRect(hxp + static_cast<int>(2 * s), hyp + static_cast<int>(10 * s), static_cast<int>(14 * s),
               static_cast<int>(2 * s), shade(kSteel, 0.82));
    // Visor with the eye on the facing side.
    c.fillRoundRect(static_cast<int>(std::lround(X(-3))), static_cast<int>(std::lround(Y(kTop + 8))),
                    static_cast<int>(12 * s), static_cast<int>(6 * s), static_cast<int>(2 * s), kVisor);
    if (eyes == 0) {
        // The minimum sizes keep the eye visible in small drawings: at scale 0.5 it would be 1.5
        // by 2 and is drawn 2 by 2, and its highlight never drops below one pixel.
        c.fillRect(static_cast<int>(std::lround(X(3))), static_cast<int>(std::lround(Y(kTop + 9))),
                   static_cast<int>(std::max(2.0, 3 * s)), static_cast<int>(std::max(2.0, 4 * s)), kEye);
        c.fillRect(static_cast<int>(std::lround(X(3))), static_cast<int>(std::lround(Y(kTop + 9))),
                   static_cast<int>(std::max(1.0, s)), static_cast<int>(std::max(1.0, s)), kWhite);
    } else if (eyes == 1) {
        c.line(X(2), Y(kTop + 9), X(6), Y(kTop + 13), s, rgb(255, 90, 70));
        c.line(X(6), Y(kTop + 9), X(2), Y(kTop + 13), s, rgb(255, 90, 70));
    } else {
        c.fillRect(static_cast<int>(std::lround(X(2))), static_cast<int>(std::lround(Y(kTop + 11))),
                   static_cast<int>(5 * s), static_cast<int>(std::max(1.0, s)), kEye);
    }
    // Ear bolt.
    c.fillCircle(X(-7), Y(kTop + 11), 1.6 * s, shade(kSteelDark, 0.9));
}

void torso(Canvas& c, double s, double ox, double oy, double bx, double by) {
    auto X = [&](double x) { return ox + (bx + x) * s; };
    auto Y = [&](double y) { return oy + (by + y) * s; };
    // The neck overlaps the top of the chest by a unit and is drawn first, so the brass covers its
    // lower end.
    c.fillRect(static_cast<int>(std::lround(X(-3))), static_cast<int>(std::lround(Y(kTop + 17))),
               static_cast<int>(6 * s), static_cast<int>(3 * s), kSteelDark);
    int tx = static_cast<int>(std::lround(X(-8))), ty = static_cast<int>(std::lround(Y(kTop + 19)));
    c.fillRoundRect(tx, ty, static_cast<int>(16 * s), static_cast<int>(13 * s), static_cast<int>(3 * s), kBrass);
    c.fillRect(tx + static_cast<int>(s), ty + static_cast<int>(10 * s), static_cast<int>(14 * s),
               static_cast<int>(2 * s), shade(kBrass, 0.72));
    // Chest lamp and rivets.
    c.fillCircle(X(2.5), Y(kTop + 24), 2.2 * s, rgb(120, 250, 120));
    c.fillCircle(X(2), Y(kTop + 23.5), 0.8 * s, rgb(230, 255, 230));
    // The rivet helper takes no scale, so rivets keep their pixel size while their spacing grows.
    rivet(c, static_cast<int>(std::lround(X(-6))), static_cast<int>(std::lround(Y(kTop + 21))), kBrass);
    rivet(c, static_cast<int>(std::lround(X(-6))), static_cast<int>(std::lround(Y(kTop + 27))), kBrass);
    // Hip block.
    c.fillRoundRect(static_cast<int>(std::lround(X(-6))), static_cast<int>(std::lround(Y(kTop + 31))),
                    static_cast<int>(12 * s), static_cast<int>(3 * s), static_cast<int>(s), kSteelDark);
}

void foot(Canvas& c, double s, double ox, double oy, Point f, Color col) {
    // The boot reaches 3 units behind the joint and 5 ahead of it, so the toes point to the facing
    // side.
    c.fillRoundRect(static_cast<int>(std::lround(ox + (f.x - 3) * s)),
                    static_cast<int>(std::lround(oy + (f.y - 2) * s)), static_cast<int>(8 * s), static_cast<int>(3 * s),
                    static_cast<int>(s), col);
}

void hand(Canvas& c, double s, double ox, double oy, Point h, Color col) {
    c.fillCircle(ox + h.x * s, oy + h.y * s, 2.4 * s, col);
}

}  // namespace

// Returns an untrimmed canvas and reports through originX and originY where the frame anchor lies
// in it; callers need both to trim and place the result.
Canvas drawHero(const HeroPose& p, double s, int& originX, int& originY) {
    // At scale 1 this is 64 by 72 with the anchor at (32, 12), at 1.5 it is 96 by 108 with (48,
    // 18). The anchor is cut to whole pixels because sprite offsets are whole numbers.
    int w = static_cast<int>(std::ceil(64 * s)), h = static_cast<int>(std::ceil(72 * s));
    originX = w / 2;
    originY = static_cast<int>(12 * s);
    Canvas c(w, h);
    double ox = originX, oy = originY;
    if (p.ball) {
        // The centre is 16 units above the soles and the radius 13, so the ball hovers 3 units
        // over the floor line.
        double cx = ox, cy = oy + (kActorHeight - 16) * s;
        c.fillCircle(cx, cy, 13 * s, kBrass);
        c.ring(cx, cy, 13 * s, 3 * s, kSteel);
        double ex = cx + std::cos(p.spin) * 7 * s, ey = cy + std::sin(p.spin) * 7 * s;
        c.fillCircle(ex, ey, 2.6 * s, kVisor);
        c.fillCircle(ex, ey, 1.4 * s, kEye);
        for (int k = 0; k < 3; ++k) {
            // The speed streaks begin opposite the eye. They start 0.5 radians apart and are 0.35
            // long, which leaves a gap of 0.15 between them.
            double a = p.spin + kPi + k * 0.5;
            c.line(cx + std::cos(a) * 16 * s, cy + std::sin(a) * 16 * s, cx + std::cos(a + 0.35) * 16 * s,
                   cy + std::sin(a + 0.35) * 16 * s, 1.2 * s, withAlpha(kWhite, 150));
        }
    } else {
        Point hipF{p.bodyX + 3, p.bodyY + kTop + 33}, hipB{p.bodyX - 3, p.bodyY + kTop + 33};
        Point shF{p.bodyX + 7, p.bodyY + kTop + 21}, shB{p.bodyX - 7, p.bodyY + kTop + 21};
        Color back = shade(kLimb, 0.7);
        // Parts are painted from far to near: back arm, back leg, torso, head, front leg, front
        // arm. Changing the order would put the darker back limbs over the body.
        limb(c, s, ox, oy, shB, p.backHand, back, 3.6, false, 11);
        hand(c, s, ox, oy, p.backHand, shade(kSteelDark, 0.8));
        // The leg aims 2 units above the foot point, at the ankle, and the boot drawn next covers
        // its end.
        limb(c, s, ox, oy, hipB, {p.backFoot.x, p.backFoot.y - 2}, back, 4.4, true, 8.5);
        foot(c, s, ox, oy, p.backFoot, shade(kBoot, 0.8));
        torso(c, s, ox, oy, p.bodyX, p.bodyY);
        if (!p.headOff) headAt(c, s, ox, oy, p.bodyX, p.bodyY, p.eyes);
        limb(c, s, ox, oy, hipF, {p.frontFoot.x, p.frontFoot.y - 2}, kLimb, 4.4, true, 8.5);
        foot(c, s, ox, oy, p.frontFoot, kBoot);
        limb(c, s, ox, oy, shF, p.frontHand, kLimb, 3.6, false, 11);
        hand(c, s, ox, oy, p.frontHand, kSteelDark);
        // A loose head is drawn last, over the limbs, and with shut eyes whatever the pose's eyes
        // field says.
        if (p.headOff) headAt(c, s, ox, oy, p.headAt.x, p.headAt.y, 2);
    }
    c.outline(kLine);
    // Whitens the ink lines as well, because the outline is already in the picture. Clear pixels
    // are skipped so the flash keeps the figure's shape.
    if (p.flash)
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.get(x, y) >> 24) c.set(x, y, mix(c.get(x, y), kWhite, 0.65));
    return c;
}

namespace {

constexpr double F = kActorHeight;  // soles line

// Storing p in the map copies it, so later changes to p do not touch stored poses. Where p is not
// reset to base, the next pose builds on the last one, as fall1, swing1, hurtFlash and death1 do.
std::map<std::string, HeroPose> makePoses() {
    std::map<std::string, HeroPose> m;
    HeroPose base;
    m["stand0"] = base;
    HeroPose p = base;
    p.bodyY = 1;
    p.frontHand = {9, 35};
    p.backHand = {-9, 35};
    m["stand1"] = p;
    // Foot x for the four steps. The lift counts only for the foot that swings forward: the front
    // one in step 1 and the back one in step 3.
    const double walkF[4] = {7, 3, -5, 1}, walkB[4] = {-6, -2, 6, 2}, lift[4] = {0, 3, 0, 3};
    for (int k = 0; k < 4; ++k) {
        p = base;
        p.bodyY = (k % 2) ? -1 : 0;
        p.frontFoot = {walkF[k], F - 2 - (k == 1 ? lift[k] : 0)};
        p.backFoot = {walkB[k], F - 2 - (k == 3 ? lift[k] : 0)};
        // Arms swing against the legs. In step 0 the front foot is at 7, so the front hand goes to
        // -5.3, while the back foot at -6 sends the back hand to 4.4.
        p.frontHand = {-walkF[k] * 0.9 + 1, 34};
        p.backHand = {-walkB[k] * 0.9 - 1, 34};
        m["walk" + std::to_string(k)] = p;
    }
    p = base;
    p.bodyY = -2;
    p.frontFoot = {6, F - 7};
    p.backFoot = {-4, F - 5};
    p.frontHand = {11, 22};
    p.backHand = {-11, 24};
    m["jump"] = p;
    p = base;
    p.frontFoot = {5, F - 1};
    p.backFoot = {-5, F - 2};
    p.frontHand = {13, 21};
    p.backHand = {-13, 21};
    m["fall0"] = p;
    p.frontHand = {13, 19};
    p.backHand = {-13, 23};
    m["fall1"] = p;
    p = base;
    p.bodyY = 4;
    p.frontFoot = {6, F - 2};
    p.backFoot = {-6, F - 2};
    p.frontHand = {11, 38};
    p.backHand = {-11, 38};
    m["land"] = p;
    p = base;
    p.frontHand = {13, 14};
    p.backHand = {-9, 33};
    p.frontFoot = {4, F - 3};
    p.backFoot = {-3, F - 1};
    m["grapple"] = p;
    p = base;
    p.bodyY = 2;
    p.frontFoot = {7, F - 2};
    p.backFoot = {-7, F - 2};
    p.frontHand = {14, 27};
    p.backHand = {-13, 25};
    m["zipline"] = p;
    p = base;
    p.bodyX = -1;
    p.frontHand = {14, 30};
    p.backHand = {-8, 33};
    m["shoot"] = p;
    p = base;
    // Over the three swing poses the front hand goes from behind the head, over the front, down to
    // (15, 33), while the body leans from -1 to 2.
    p.frontHand = {-3, 12};
    p.backHand = {-10, 30};
    p.bodyX = -1;
    m["swing0"] = p;
    p.bodyX = 1;
    p.frontHand = {11, 13};
    m["swing1"] = p;
    p.bodyX = 2;
    p.bodyY = 2;
    p.frontHand = {15, 33};
    p.frontFoot = {7, F - 2};
    m["swing2"] = p;
    p = base;
    p.bodyX = -2;
    p.eyes = 1;
    p.frontHand = {12, 22};
    p.backHand = {-12, 20};
    p.frontFoot = {5, F - 2};
    p.backFoot = {-4, F - 2};
    m["hurt"] = p;
    p.flash = true;
    m["hurtFlash"] = p;
    p = base;
    p.eyes = 1;
    p.bodyY = 5;
    p.frontHand = {12, 40};
    p.backHand = {-12, 40};
    p.frontFoot = {8, F - 2};
    p.backFoot = {-8, F - 2};
    m["death0"] = p;
    p.headOff = true;
    // The head's path rises from (5, -6) to (10, -10) and then drops to (13, 2), while the body
    // sinks from 5 to 7. headOff stays set through death3.
    p.headAt = {5, -6};
    m["death1"] = p;
    p.headAt = {10, -10};
    p.bodyY = 7;
    m["death2"] = p;
    p.headAt = {13, 2};
    m["death3"] = p;
    p = base;
    p.bodyY = -1;
    p.frontHand = {7, 46};
    p.backHand = {-3, 44};
    p.frontFoot = {-2, F - 8};
    p.backFoot = {-8, F - 6};
    m["slam"] = p;
    p = base;
    p.frontHand = {4, 7};
    p.backHand = {-5, 9};
    p.frontFoot = {5, F - 4};
    p.backFoot = {-5, F - 4};
    m["slamStart"] = p;
    p = base;
    p.bodyY = -1;
    p.frontFoot = {6, F - 9};
    p.backFoot = {-2, F - 8};
    p.frontHand = {10, 28};
    p.backHand = {-8, 28};
    m["tuck"] = p;
    for (int k = 0; k < 4; ++k) {
        p = base;
        p.ball = true;
        // Quarter turns from the top: the eye is up for k 0, ahead for 1, down for 2 and behind
        // for 3, so looping the four poses turns him forward.
        p.spin = -kPi / 2 + k * kPi / 2;
        m["spin" + std::to_string(k)] = p;
    }
    return m;
}

}  // namespace

const HeroPose& heroPose(const std::string& name) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and can be held by callers.
    static const std::map<std::string, HeroPose> poses = makePoses();
    auto it = poses.find(name);
    // A misspelt name stops the generator here instead of yielding a default pose.
    if (it == poses.end()) throw std::invalid_argument("hero: no pose " + name);
    return it->second;
}

namespace {}  // namespace

// Weapons 0..7, drawn facing right with the grip at the origin.
Canvas weaponImage(int w, int& offX, int& offY) {
    // offX and offY are outputs, the position of the trimmed image relative to the grip. They are
    // usually negative, since most of the guns reach behind and above the hand.
    Canvas c(30, 20);
    const int gx = 6, gy = 10;  // grip position in the canvas
    Color dark = rgb(60, 64, 80), metal = rgb(170, 176, 190);
    switch (w) {
        case 0:  // wrench, head up and forward
            c.line(gx - 1, gy + 2, gx + 9, gy - 7, 3, metal);
            c.fillCircle(gx + 10, gy - 8, 4, metal);
            c.fillCircle(gx + 12, gy - 10, 2, kClear);
            c.fillRect(gx + 11, gy - 11, 4, 3, kClear);
            // Clears the pixels whose centre is within 2.2 of (18.5, -0.5), just above the canvas,
            // to open the jaw at its top edge.
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x)
                    if (std::hypot(x + 0.5 - (gx + 12.5), y + 0.5 - (gy - 10.5)) < 2.2) c.set(x, y, kClear);
            // Painted after the shaft and along its lower end, so the red grip covers the metal
            // there.
            c.line(gx - 1, gy + 2, gx + 2, gy - 1, 3, rgb(200, 70, 50));
            break;
        case 1:  // blaster
            c.fillRoundRect(gx - 2, gy - 4, 12, 5, 2, rgb(90, 150, 230));
            c.fillRect(gx + 9, gy - 3, 4, 3, metal);
            c.fillRect(gx - 1, gy, 3, 4, dark);
            break;
        case 2:  // bomb launcher
            c.fillRoundRect(gx - 3, gy - 6, 15, 8, 3, rgb(90, 110, 70));
            c.fillCircle(gx + 12, gy - 2, 3.5, dark);
            c.fillRect(gx - 1, gy + 1, 3, 4, dark);
            break;
        case 3:  // twin gun
            c.fillRect(gx - 2, gy - 6, 14, 3, metal);
            c.fillRect(gx - 2, gy - 2, 14, 3, metal);
            c.fillRect(gx - 3, gy - 6, 5, 7, rgb(200, 110, 60));
            c.fillRect(gx - 1, gy + 1, 3, 4, dark);
            break;
        case 4:  // blast cannon with a flared mouth
            c.fillRect(gx - 3, gy - 5, 11, 6, rgb(170, 80, 60));
            c.fillPolygon({{gx + 8.0, gy - 5.0}, {gx + 14.0, gy - 8.0}, {gx + 14.0, gy + 4.0}, {gx + 8.0, gy + 1.0}},
                          metal);
            c.fillRect(gx - 1, gy + 1, 3, 4, dark);
            break;
        case 5:  // homing launcher with its sensor dish
            c.fillRoundRect(gx - 3, gy - 5, 15, 6, 2, rgb(80, 80, 110));
            c.fillCircle(gx + 3, gy - 7, 3, rgb(240, 220, 80));
            c.fillRect(gx + 11, gy - 4, 3, 4, rgb(240, 220, 80));
            c.fillRect(gx - 1, gy + 1, 3, 4, dark);
            break;
        case 6:  // morph ray with glowing coils
            c.fillRoundRect(gx - 3, gy - 5, 10, 6, 2, rgb(120, 60, 150));
            for (int k = 0; k < 3; ++k) c.ring(gx + 9 + k * 2.5, gy - 2, 2.5, 1, rgb(255, 120, 255));
            c.fillRect(gx - 1, gy + 1, 3, 4, dark);
            break;
        // Takes weapon 7 and also any number outside 0 to 6, so an unknown weapon is drawn as the
        // rocket gun.
        default:  // rocket gun
            c.fillRect(gx - 5, gy - 6, 19, 6, rgb(110, 120, 90));
            c.fillPolygon({{gx + 14.0, gy - 6.0}, {gx + 18.0, gy - 3.0}, {gx + 14.0, gy}}, rgb(230, 60, 50));
            c.fillRect(gx - 1, gy, 3, 5, dark);
            break;
    }
    // Inked before trimming, so the outline is counted in the image's bounds and in the offsets.
    c.outline(kLine);
    int l, t;
    Canvas out = trimmed(c, l, t);
    // Turns canvas positions into grip-relative ones: a kept part starting at column 3 gives 3 - 6
    // = -3.
    offX = l - gx;
    offY = t - gy;
    return out;
}

namespace {

struct HeroBuilder {
    Sheet sheet;
    // Sprites already drawn, by pose name, so a pose used with and without a weapon shares one
    // sprite.
    std::map<std::string, int> sprites;
    std::map<std::string, int> frames;
    // Has to be set before the first armed frame is made, as frame() copies its value into the
    // frame's parts.
    int weaponSlot = -1;
    Point handOf(const std::string& pose) const { return heroPose(pose).frontHand; }

    // Returns the sprite number of the pose, drawing and adding it only on the first request. That
    // is what lets addHero() fix the sprite order in advance.
    int sprite(const std::string& pose) {
        auto it = sprites.find(pose);
        if (it != sprites.end()) return it->second;
        int ox, oy, l, t;
        Canvas full = drawHero(heroPose(pose), 1.0, ox, oy);
        Canvas img = trimmed(full, l, t);
        // Subtracting the anchor makes the offsets relative to the frame origin, so the trimmed
        // image lands where it was drawn.
        int idx = sheet.add(std::move(img), l - ox, t - oy);
        sprites[pose] = idx;
        return idx;
    }
    // A frame of the pose, with the held weapon in the front hand unless bare.
    int frame(const std::string& pose, bool armed = true) {
        // Armed and bare versions of a pose are separate frames, so they need separate keys.
        std::string key = pose + (armed ? "+w" : "");
        auto it = frames.find(key);
        if (it != frames.end()) return it->second;
        std::vector<FramePart> parts = {{sprite(pose), 0, 0}};
        const HeroPose& p = heroPose(pose);
        // A rolled-up or headless hero gets no weapon even if armed is true, which is why the spin
        // animation needs no special request.
        if (armed && !p.ball && !p.headOff) {
            Point h = handOf(pose);
            // Weapon sprites have their grip at the origin, so putting the part at the hand puts
            // the grip in it. stand0 gives (9, 34); walk0's hand x of -5.3 is rounded to -5.
            parts.push_back({weaponSlot, static_cast<int>(std::lround(h.x)), static_cast<int>(std::lround(h.y))});
        }
        int f = sheet.frame(parts);
        frames[key] = f;
        return f;
    }
};

}  // namespace

void addHero(DataSet& ds) {
    Sheet weapons;
    for (int w = 0; w < 8; ++w) {
        int ox, oy;
        Canvas img = weaponImage(w, ox, oy);
        weapons.add(std::move(img), ox, oy);
    }
    // Weapons were added in order, so the row number in this table is the weapon number.
    ds.putSpriteTable(id::kWeapons, weapons);

    HeroBuilder b;
    // Draw every pose first so the held-weapon slot is the table's last sprite.
    for (const char* pose :
         {"stand0",  "stand1",  "walk0", "walk1",     "walk2",  "walk3",  "jump",  "fall0",     "fall1",  "land",
          "grapple", "zipline", "shoot", "swing0",    "swing1", "swing2", "hurt",  "hurtFlash", "death0", "death1",
          "death2",  "death3",  "slam",  "slamStart", "tuck",   "spin0",  "spin1", "spin2",     "spin3"})
        b.sprite(pose);
    // The game copies the held weapon into this last entry; until then it
    // shows the blaster.
    SheetSprite held = weapons.at(1);
    // The 29 poses above take sprites 0 to 28 and this one becomes 29. Any pose used below must be
    // in that list, or frame() would add its sprite behind this slot. The walker table pads itself
    // to the same total of 30.
    b.weaponSlot = b.sheet.add(held);

    // Makes frames as they are first named, so frame numbers follow the order of the animations
    // below. A pose named twice, such as hurtFlash, reuses its frame.
    auto keys = [&](std::initializer_list<std::pair<const char*, int>> list, bool armed = true) {
        std::vector<KeyFrame> k;
        for (const auto& e : list) k.push_back({b.frame(e.first, armed), e.second});
        return k;
    };
    Sheet& s = b.sheet;
    // Must stay the first animation: it makes stand0 frame 0, the frame shown in a slot whose
    // animation has not started.
    s.anim(-1, keys({{"stand0", 520}, {"stand1", 420}}));                                          // 0 standing
    s.anim(-1, keys({{"walk0", 90}, {"walk1", 90}, {"walk2", 90}, {"walk3", 90}}));                // 1 walking
    s.anim(-1, keys({{"jump", 400}}));                                                             // 2 jumping, gliding
    s.anim(-1, keys({{"fall0", 120}, {"fall1", 120}}));                                            // 3 falling
    s.anim(1, keys({{"land", 120}}));                                                              // 4 landing, hop
    s.anim(-1, keys({{"grapple", 400}}));                                                          // 5 grappling
    s.anim(-1, keys({{"zipline", 400}}));                                                          // 6 zipline
    s.anim(1, keys({{"shoot", 160}}));                                                             // 7 shooting
    s.anim(1, keys({{"swing0", 60}, {"swing1", 60}, {"swing2", 120}}));                            // 8 swing
    s.anim(1, keys({{"hurtFlash", 80}, {"hurt", 100}, {"hurtFlash", 80}}));                        // 9 hurt
    // Asks for bare frames because death0 still has its head on and would otherwise hold the
    // weapon. The four key frames last 1500 ms together.
    s.anim(1, keys({{"death0", 300}, {"death1", 250}, {"death2", 250}, {"death3", 700}}, false));  // 10 dying
    s.anim(-1, keys({{"slam", 400}}));                                                             // 11 slam falling
    s.anim(-1, keys({{"spin0", 60}, {"spin1", 60}, {"spin2", 60}, {"spin3", 60}}));                // 12 double jump
    s.anim(1, keys({{"tuck", 120}}));       // 13 double jump start
    s.anim(1, keys({{"slamStart", 160}}));  // 14 slam start
    // Written once the last frame exists. Table and animation set come from the same sheet, so the
    // sprite numbers in the frames match the table's rows.
    ds.putSpriteTable(id::kHeroTable, b.sheet);
    ds.putAnimationSet(id::kHeroSet, b.sheet);
}

}  // namespace tn::gen
