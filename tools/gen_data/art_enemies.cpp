// The enemies: walkers, bombers, shooters, the critter, the turret and the
// three parts of the boss. Every enemy frame has its anchor where the game
// draws it: the enemy's centre is at x 28.5 and its soles at y 38 of the
// frame, so it stands on the floor cell facing right and mirrors cleanly.
#include <cmath>
#include <functional>
#include <map>

#include "tools/gen_data/art_common.h"
#include "tools/gen_data/data_set.h"
#include "tools/gen_data/ids.h"

namespace tn::gen {

namespace {

// The drawing functions think in frame coordinates and pass them through X() and Y(), which add
// the anchor. The centre at 28.5 lands on canvas x 68.5 and the soles at 38 land on canvas y 108.
constexpr double kCx = 28.5;       // centre x in frame coordinates
constexpr double kGround = 38;     // soles
// The same pair is handed to addTrimmed, which takes it out again, so changing it moves the
// drawing room and not the finished frames, as long as the art still fits the canvas.
constexpr int kOx = 40, kOy = 70;  // anchor inside the drawing canvas
const Color kInk = rgb(22, 18, 26);

// With the anchor at (40, 70), this size covers frame x from -40 up to 110 and frame y from -70 up
// to 50. The tall boss core and the shifted boss parts need that margin.
Canvas blank() { return Canvas(150, 120); }
double X(double x) { return kOx + x; }
double Y(double y) { return kOy + y; }

// Blends towards white only where the top byte, the alpha, is not zero. The clear surround stays
// clear, so the silhouette is the same as in the untinted pose.
void flash(Canvas& c, double t) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.get(x, y) >> 24) c.set(x, y, mix(c.get(x, y), kWhite, t));
}

// An enemy builder: named poses become sprites (one per pose), frames are
// single sprites, animations list pose names.
struct EnemyBuilder {
    // Collects the sprites, frames and animations of one enemy. The sprite table and the animation
    // set are both written from it, which keeps the sprite numbers in the frames in step with the
    // table.
    Sheet sheet;
    // Maps a pose name to its frame number, not its sprite number, because key frames refer to
    // frames.
    std::map<std::string, int> frameOf;
    // A name must be used once per builder: a second pose of the same name would take over the map
    // entry while the first drawing stayed in the sheet.
    void pose(const std::string& name, const Canvas& c) {
        int s = addTrimmed(sheet, c, kOx, kOy);
        // The part offset is 0, 0 because the sprite already carries its distance from the anchor.
        frameOf[name] = sheet.frame({{s, 0, 0}});
    }
    // Poses have to be added before the animations that name them, as at() throws
    // std::out_of_range for an unknown name. Durations are in milliseconds, and the order of the
    // anim() calls gives the animations their numbers.
    void anim(int loops, std::initializer_list<std::pair<const char*, int>> keys) {
        std::vector<KeyFrame> k;
        for (const auto& e : keys) k.push_back({frameOf.at(e.first), e.second});
        sheet.anim(loops, k);
    }
};

// --- Walker (type 1): a dented bucket on two legs with a big claw. ---
Canvas walker(double bob, double legA, double legB, double claw, bool jump, double tint) {
    // The parameters move single parts in pixels: bob lowers the bucket, legA and legB push the
    // front and back foot along x, claw is the reach of the arm. tint is the share of white, with
    // 0 for none.
    Canvas c = blank();
    Color body = rgb(120, 140, 86), dark = rgb(70, 82, 52), leg = rgb(84, 88, 96);
    // Only the bucket and what hangs on it follow bob. The feet keep their height, so a positive
    // bob reads as bent legs: at 0 the bucket spans y 12 to 31, at 1 it spans 13 to 32.
    double top = 12 + bob;
    // legs
    double lf = jump ? -4 : legA, lb = jump ? 4 : legB;
    // The legs start one pixel above the bucket's lower edge and are drawn before it, so the
    // bucket hides the joints.
    c.line(X(kCx - 5), Y(top + 18), X(kCx - 6 + lb), Y(jump ? 34 : kGround - 2), 4, shade(leg, 0.75));
    c.line(X(kCx + 5), Y(top + 18), X(kCx + 6 + lf), Y(jump ? 33 : kGround - 2), 4, leg);
    // A standing foot is 3 high from y 35, so it ends on the soles line at 38. In a jump the two
    // feet rise by different amounts, to 33 here and 32 for the front one.
    c.fillRoundRect(static_cast<int>(X(kCx - 10 + lb)), static_cast<int>(Y(jump ? 33 : kGround - 3)), 8, 3, 1, kInk);
    c.fillRoundRect(static_cast<int>(X(kCx + 2 + lf)), static_cast<int>(Y(jump ? 32 : kGround - 3)), 8, 3, 1, kInk);
    // bucket body
    c.fillPolygon({{X(kCx - 11), Y(top)}, {X(kCx + 11), Y(top)}, {X(kCx + 9), Y(top + 19)}, {X(kCx - 9), Y(top + 19)}},
                  body);
    c.fillRect(static_cast<int>(X(kCx - 11)), static_cast<int>(Y(top)), 22, 3, shade(body, 1.25));
    c.fillRect(static_cast<int>(X(kCx - 9)), static_cast<int>(Y(top + 9)), 18, 2, dark);
    c.fillCircle(X(kCx - 5), Y(top + 14), 1.5, rgb(150, 90, 50));  // rust
    // lens
    c.fillCircle(X(kCx + 5), Y(top + 5), 3.2, rgb(40, 20, 20));
    c.fillCircle(X(kCx + 5), Y(top + 5), 2, rgb(255, 70, 40));
    // claw arm, reaching forward by `claw`
    double sx = kCx + 9, sy = top + 11, hx = sx + 6 + claw, hy = sy + 2 - claw * 0.3;
    // The hand rises as it reaches out. With claw 10 it sits 16 pixels ahead of the shoulder and 1
    // above it; with claw -3 it is only 3 ahead and 2.9 below.
    c.line(X(sx), Y(sy), X(hx), Y(hy), 3.5, leg);
    double open = claw > 6 ? 0.9 : 0.35;
    // The jaws open by the same angle up and down from the hand. Above a reach of 6, as in atk1
    // and atk2, that is 0.9 radians and the tips are about 11 pixels apart; otherwise 0.35 radians
    // leaves about 5.
    c.line(X(hx), Y(hy), X(hx + 7 * std::cos(-open)), Y(hy + 7 * std::sin(-open)), 3, rgb(200, 200, 210));
    c.line(X(hx), Y(hy), X(hx + 7 * std::cos(open)), Y(hy + 7 * std::sin(open)), 3, rgb(200, 200, 210));
    // The outline comes after the last part so that it follows the joined shape, and before the
    // flash so that the ink lines are whitened too.
    c.outline(kInk);
    if (tint > 0) flash(c, tint);
    return c;
}

// Builds eleven poses and five animations. walk1 and walk3 are the same drawing stored twice,
// since each pose gets its own sprite.
void addWalker(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", walker(0, 0, 0, 0, false, 0));
    b.pose("idle1", walker(1, 0, 0, 1, false, 0));
    b.pose("walk0", walker(0, 4, -4, 0, false, 0));
    b.pose("walk1", walker(-1, 0, 0, 1, false, 0));
    b.pose("walk2", walker(0, -4, 4, 0, false, 0));
    b.pose("walk3", walker(-1, 0, 0, 1, false, 0));
    b.pose("jump", walker(-2, 0, 0, 3, true, 0));
    b.pose("atk0", walker(0, -2, 2, -3, false, 0));
    b.pose("atk1", walker(0, 2, -2, 10, false, 0));
    b.pose("atk2", walker(0, 2, -2, 7, false, 0));
    b.pose("hurt", walker(1, 0, 0, -2, false, 0.6));
    b.anim(-1, {{"idle0", 400}, {"idle1", 400}});                                  // 0 idle
    b.anim(-1, {{"walk0", 110}, {"walk1", 110}, {"walk2", 110}, {"walk3", 110}});  // 1 walk
    b.anim(-1, {{"jump", 300}});                                                   // 2 jump
    b.anim(1, {{"atk0", 120}, {"atk1", 120}, {"atk2", 160}});                      // 3 attack
    // The flash goes away for 80 ms between two hurt poses, so the walker blinks twice within 320
    // ms.
    b.anim(1, {{"hurt", 120}, {"walk1", 80}, {"hurt", 120}});                      // 4 stunned
    // The title paints its walkers before it starts their animations: a
    // slot not yet started shows frame 0 of the first set the game loads,
    // the hero's standing frame, whose parts are the hero's sprite 0 and its
    // held-weapon slot (its last). Blank sprites let this table reach that far.
    constexpr int kHeroSprites = 30;  // 29 poses and the held-weapon slot
    while (b.sheet.count() < kHeroSprites) b.sheet.add(Canvas(1, 1), 0, 0);
    // The poses fill sprites 0 to 10 and the loop appends 19 blanks to reach 30. The blanks must
    // come after the poses, or the sprite numbers already stored in the frames would point at the
    // wrong drawings.
    ds.putSpriteTable(id::kWalkerTable, b.sheet);
    ds.putAnimationSet(id::kTitleWalkerSet, b.sheet);
}

// --- Bomber (type 0): an iron ball with a fuse and stubby feet. ---
Canvas bomber(double roll, double step, bool spark, bool jump) {
    // step moves the two feet in opposite directions, while roll only sways the tip of the fuse;
    // the ball itself does not turn.
    Canvas c = blank();
    // The ball's centre is at y 24, or 20 in a jump. Eyes, cap and fuse are measured from it, and
    // the feet subtract the same 4 themselves, so the whole figure lifts together.
    double cy = kGround - 14 - (jump ? 4 : 0);
    Color iron = rgb(70, 74, 92);
    // A step of 2 puts the feet at -7 and 0 from the centre, so the two 7 wide boots just touch. A
    // step of -2 spreads them to -11 and 4.
    c.fillRoundRect(static_cast<int>(X(kCx - 9 + step)), static_cast<int>(Y(kGround - 4 - (jump ? 4 : 0))), 7, 4, 1,
                    rgb(200, 120, 40));
    c.fillRoundRect(static_cast<int>(X(kCx + 2 - step)), static_cast<int>(Y(kGround - 4 - (jump ? 4 : 0))), 7, 4, 1,
                    rgb(200, 120, 40));
    c.fillCircle(X(kCx), Y(cy), 11.5, iron);
    c.fillCircle(X(kCx - 4), Y(cy - 4), 4, shade(iron, 1.45));
    c.fillRect(static_cast<int>(X(kCx - 3)), static_cast<int>(Y(cy - 15)), 6, 4, rgb(120, 120, 130));
    // fuse
    double fx = kCx + 2 + std::sin(roll) * 2, fy = cy - 19;
    // The tip follows the sine of roll: the walk's 0, 1, 2 and 3 shift it by about 0, 1.7, 1.8 and
    // 0.3 pixels.
    c.line(X(kCx), Y(cy - 14), X(fx), Y(fy), 1.5, rgb(180, 150, 100));
    if (spark) glow(c, X(fx), Y(fy), 2.2, rgb(255, 220, 90));
    // angry eyes
    c.fillRect(static_cast<int>(X(kCx + 1)), static_cast<int>(Y(cy - 3)), 4, 3, rgb(255, 240, 120));
    c.fillRect(static_cast<int>(X(kCx + 7)), static_cast<int>(Y(cy - 3)), 3, 3, rgb(255, 240, 120));
    c.line(X(kCx), Y(cy - 6), X(kCx + 5), Y(cy - 4), 1.2, kInk);
    c.outline(kInk);
    return c;
}

// The spark is lit in every other pose of the idle and walk loops, which makes the fuse flicker.
// The animations keep the walker's order of idle, walk, jump, without attack or stun.
void addBomber(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", bomber(0, 0, true, false));
    b.pose("idle1", bomber(0.5, 0, false, false));
    b.pose("walk0", bomber(0, 2, true, false));
    b.pose("walk1", bomber(1, 0, false, false));
    b.pose("walk2", bomber(2, -2, true, false));
    b.pose("walk3", bomber(3, 0, false, false));
    b.pose("jump", bomber(1, 0, true, true));
    b.anim(-1, {{"idle0", 200}, {"idle1", 200}});
    b.anim(-1, {{"walk0", 90}, {"walk1", 90}, {"walk2", 90}, {"walk3", 90}});
    b.anim(-1, {{"jump", 300}});
    ds.putSpriteTable(id::kBomberTable, b.sheet);
    ds.putAnimationSet(id::kBomberSet, b.sheet);
}

// --- Shooter (type 2): a tall sentinel with an arm cannon. ---
Canvas shooter(double bob, double step, double recoil, bool muzzle, bool jump, double tint) {
    // recoil pulls the cannon back, step spreads the legs to both sides, and bob lowers head and
    // trunk while the feet stay where they are.
    Canvas c = blank();
    Color shell = rgb(150, 90, 150), dark = rgb(84, 50, 96);
    double top = 2 + bob;
    // Boots start one above this and are 3 high, so they end at 38 when standing and at 35 in a
    // jump.
    double fy = jump ? kGround - 5 : kGround - 2;
    // Both legs take step with opposite sign. At 3 the feet are far apart; at -3 the boots overlap
    // by 3 pixels, which gives the passing pose of the walk.
    c.line(X(kCx - 4), Y(top + 26), X(kCx - 5 - step), Y(fy), 4, shade(dark, 0.8));
    c.line(X(kCx + 4), Y(top + 26), X(kCx + 5 + step), Y(fy), 4, dark);
    c.fillRoundRect(static_cast<int>(X(kCx - 8 - step)), static_cast<int>(Y(fy - 1)), 7, 3, 1, kInk);
    c.fillRoundRect(static_cast<int>(X(kCx + 2 + step)), static_cast<int>(Y(fy - 1)), 7, 3, 1, kInk);
    c.fillRoundRect(static_cast<int>(X(kCx - 8)), static_cast<int>(Y(top + 8)), 16, 20, 4, shell);
    c.fillRect(static_cast<int>(X(kCx - 6)), static_cast<int>(Y(top + 20)), 12, 2, dark);
    c.fillEllipse(X(kCx), Y(top + 6), 8, 6, shade(shell, 1.2));
    c.fillRect(static_cast<int>(X(kCx)), static_cast<int>(Y(top + 4)), 7, 4, rgb(30, 20, 40));
    c.fillRect(static_cast<int>(X(kCx + 3)), static_cast<int>(Y(top + 5)), 3, 2, rgb(255, 230, 80));
    // arm cannon
    double ax = kCx + 6 - recoil;
    // Barrel, muzzle cap and flash share ax, so they slide back as one piece. With recoil 3 the
    // barrel starts at x 31.5 and the flash is centred at 48.5.
    c.fillRoundRect(static_cast<int>(X(ax)), static_cast<int>(Y(top + 13)), 14, 6, 2, rgb(160, 164, 176));
    c.fillRect(static_cast<int>(X(ax + 12)), static_cast<int>(Y(top + 14)), 3, 4, rgb(60, 60, 70));
    if (muzzle) glow(c, X(ax + 17), Y(top + 16), 3, rgb(255, 220, 120));
    c.outline(kInk);
    if (tint > 0) flash(c, tint);
    return c;
}

// The shot shows its flash only in fire0, at full recoil for 100 ms; fire1 then holds the cannon
// nearly home for 220 ms.
void addShooter(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", shooter(0, 0, 0, false, false, 0));
    b.pose("idle1", shooter(1, 0, 0, false, false, 0));
    b.pose("walk0", shooter(0, 3, 0, false, false, 0));
    b.pose("walk1", shooter(-1, 0, 0, false, false, 0));
    b.pose("walk2", shooter(0, -3, 0, false, false, 0));
    b.pose("walk3", shooter(-1, 0, 0, false, false, 0));
    b.pose("jump", shooter(-2, 2, 0, false, true, 0));
    b.pose("fire0", shooter(0, 0, 3, true, false, 0));
    b.pose("fire1", shooter(0, 0, 1, false, false, 0));
    b.pose("hurt", shooter(1, 0, 0, false, false, 0.6));
    b.anim(-1, {{"idle0", 450}, {"idle1", 450}});
    b.anim(-1, {{"walk0", 120}, {"walk1", 120}, {"walk2", 120}, {"walk3", 120}});
    b.anim(-1, {{"jump", 300}});
    b.anim(1, {{"fire0", 100}, {"fire1", 220}});
    b.anim(1, {{"hurt", 120}, {"idle0", 80}, {"hurt", 120}});
    ds.putSpriteTable(id::kShooterTable, b.sheet);
    ds.putAnimationSet(id::kShooterSet, b.sheet);
}

// --- Critter (type 4): a harmless tin chick, what the morph ray leaves. ---
Canvas critter(double hop, bool wing) {
    // The body rises by the full hop but the feet by half of it, so the legs stretch. At hop 0
    // they run from y 34 to 37, at hop 4 from 30 to 35.
    Canvas c = blank();
    double cy = kGround - 8 - hop;
    Color tin = rgb(250, 214, 90);
    c.line(X(kCx - 2), Y(cy + 4), X(kCx - 3), Y(kGround - 1 - hop * 0.5), 1.5, rgb(220, 120, 40));
    c.line(X(kCx + 2), Y(cy + 4), X(kCx + 3), Y(kGround - 1 - hop * 0.5), 1.5, rgb(220, 120, 40));
    c.fillEllipse(X(kCx), Y(cy), 8, 6.5, tin);
    c.fillEllipse(X(kCx + 5), Y(cy - 6), 4.5, 4.5, tin);
    c.fillPolygon({{X(kCx + 9), Y(cy - 7)}, {X(kCx + 13), Y(cy - 5.5)}, {X(kCx + 9), Y(cy - 4)}}, rgb(240, 130, 40));
    c.fillRect(static_cast<int>(X(kCx + 6)), static_cast<int>(Y(cy - 8)), 2, 2, kInk);
    // The wing is painted over the body, 2 above its centre when raised and 1 below when folded.
    c.fillEllipse(X(kCx - 2), Y(cy + (wing ? -2 : 1)), 4.5, 2.5, shade(tin, 0.8));
    c.outline(kInk);
    return c;
}

// This set has two animations, 0 idle and 1 hopping, so the numbers used for the other walkers'
// jump or attack do not exist here.
void addCritter(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", critter(0, false));
    b.pose("idle1", critter(0, true));
    b.pose("hop0", critter(4, true));
    b.pose("hop1", critter(1, false));
    b.anim(-1, {{"idle0", 300}, {"idle1", 300}});
    b.anim(-1, {{"hop0", 140}, {"hop1", 140}});
    ds.putSpriteTable(id::kCritterTable, b.sheet);
    ds.putAnimationSet(id::kCritterSet, b.sheet);
}

// --- Turret (type 3): drawn sprite by sprite. Floor/ceiling mount: 0 base,
// 1 dome, 2..5 barrel (along; along with a flash; out; out with a flash).
// Wall mount: 6 plate, 7 head, 8..11 barrel the same way. ---
void addTurret(DataSet& ds) {
    // The turret gets a sprite table and no animation set. Its pieces are told apart by sprite
    // number alone, so the order of the add() calls below must not change.
    Sheet s;
    Color steel = rgb(150, 154, 170), dark = rgb(70, 72, 88), lamp = rgb(255, 80, 60);
    // Runs the drawing at once on a fresh canvas, which is why the callbacks can capture locals
    // and the loop counter by reference. The pieces share one anchor, so drawn at the same spot
    // they line up.
    auto add = [&](const std::function<void(Canvas&)>& draw) {
        Canvas c = blank();
        draw(c);
        c.outline(kInk);
        addTrimmed(s, c, kOx, kOy);
    };
    add([&](Canvas& c) {  // 0 base plate
        c.fillRoundRect(static_cast<int>(X(kCx - 12)), static_cast<int>(Y(kGround - 5)), 24, 5, 1, dark);
        rivet(c, static_cast<int>(X(kCx - 10)), static_cast<int>(Y(kGround - 4)), dark);
        rivet(c, static_cast<int>(X(kCx + 8)), static_cast<int>(Y(kGround - 4)), dark);
    });
    add([&](Canvas& c) {  // 1 dome
        c.fillEllipse(X(kCx), Y(kGround - 6), 9, 8, steel);
        c.fillRect(static_cast<int>(X(kCx - 9)), static_cast<int>(Y(kGround - 6)), 18, 2, steel);
        c.fillCircle(X(kCx + 2), Y(kGround - 10), 2, lamp);
    });
    for (int k = 0; k < 4; ++k)
        add([&](Canvas& c) {
            // k becomes sprite 2 + k: the upper two values point the barrel out and odd values add
            // the flash. So k 3 is sprite 5, out with a flash.
            bool out = k >= 2, fire = k % 2 == 1;
            if (!out) {
                c.line(X(kCx + 4), Y(kGround - 10), X(kCx + 18), Y(kGround - 10), 4, dark);
                if (fire) glow(c, X(kCx + 21), Y(kGround - 10), 2.5, rgb(255, 220, 120));
            } else {
                // Away from the floor means upwards here: the barrel runs from y 26 to 12 and the
                // flash sits 3 beyond its end, at y 9.
                c.line(X(kCx), Y(kGround - 12), X(kCx), Y(kGround - 26), 4, dark);
                if (fire) glow(c, X(kCx), Y(kGround - 29), 2.5, rgb(255, 220, 120));
            }
        });
    const double wx = 56;  // the wall plate's outer edge
    add([&](Canvas& c) {   // 6 wall plate
        // The plate covers x 51 to 56, so the wall is on the right and the head and barrel below
        // are placed to the left of it.
        c.fillRoundRect(static_cast<int>(X(wx - 5)), static_cast<int>(Y(8)), 5, 26, 1, dark);
    });
    add([&](Canvas& c) {  // 7 head
        c.fillEllipse(X(wx - 6), Y(21), 8, 9, steel);
        c.fillCircle(X(wx - 10), Y(19), 2, lamp);
    });
    for (int k = 0; k < 4; ++k)
        add([&](Canvas& c) {
            // The same split as in the floor mount, with k becoming sprite 8 + k.
            bool out = k >= 2, fire = k % 2 == 1;
            if (!out) {  // along the wall, upwards
                c.line(X(wx - 9), Y(17), X(wx - 9), Y(3), 4, dark);
                if (fire) glow(c, X(wx - 9), Y(0), 2.5, rgb(255, 220, 120));
            } else {  // out of the wall
                c.line(X(wx - 12), Y(21), X(wx - 26), Y(21), 4, dark);
                if (fire) glow(c, X(wx - 29), Y(21), 2.5, rgb(255, 220, 120));
            }
        });
    ds.putSpriteTable(id::kTurretTable, s);
}

// The three boss parts share one spawn cell and one speed, so each is drawn
// at its own place in the convoy (the frames face right and mirror with the
// part): the charger leads, the core walks in the middle, the gunner trails.
constexpr int kChargerAhead = 20, kGunnerAhead = -24;
// Shifts the art but keeps the canvas size and anchor, so the offset ends up in the sprite. The
// result must still fit: at lean 5 the horn tip is at frame x 76.5, after the shift at 96.5, which
// is canvas x 136.5 of 150.
Canvas ahead(const Canvas& part, int dx) {
    Canvas c = blank();
    c.blit(part, dx, 0);
    return c;
}

// --- Boss part 7, the charger: a ram with a drill horn. ---
Canvas charger(double lean, double drill, double dust, double tint) {
    // lean throws hull and head forward, or back when negative; drill slides the grooves on the
    // horn, and dust above 0 adds puffs behind.
    Canvas c = blank();
    Color hull = rgb(170, 70, 50), dark = rgb(90, 36, 30);
    double top = -6;
    for (int k = 0; k < 4; ++k) {
        // Neighbouring legs swing against each other by half of lean. At lean 4 the first and
        // third move back by 2 and the others forward by 2.
        double x = kCx - 18 + k * 12 + (k % 2 ? lean : -lean) * 0.5;
        c.line(X(x), Y(24), X(x + lean * 0.3), Y(kGround - 2), 6, shade(dark, k % 2 ? 0.8 : 1.0));
        c.fillRoundRect(static_cast<int>(X(x - 4 + lean * 0.3)), static_cast<int>(Y(kGround - 4)), 9, 4, 1, kInk);
    }
    c.fillRoundRect(static_cast<int>(X(kCx - 26 + lean)), static_cast<int>(Y(top + 8)), 44, 24, 8, hull);
    c.fillRect(static_cast<int>(X(kCx - 22 + lean)), static_cast<int>(Y(top + 24)), 36, 3, dark);
    for (int k = 0; k < 4; ++k)
        rivet(c, static_cast<int>(X(kCx - 20 + k * 9 + lean)), static_cast<int>(Y(top + 12)), hull);
    // head with the drill
    double hx = kCx + 16 + lean;
    c.fillRoundRect(static_cast<int>(X(hx - 4)), static_cast<int>(Y(top + 10)), 16, 18, 5, shade(hull, 1.15));
    c.fillRect(static_cast<int>(X(hx + 3)), static_cast<int>(Y(top + 14)), 6, 4, rgb(255, 220, 60));
    c.fillPolygon({{X(hx + 11), Y(top + 14)}, {X(hx + 27), Y(top + 20)}, {X(hx + 11), Y(top + 26)}},
                  rgb(200, 204, 214));
    for (int k = 0; k < 3; ++k) {
        // The grooves are 4 apart, so wrapping the shift at 4 makes the pattern repeat without a
        // jump. Idle uses 0 and 2, half a groove apart.
        double x = hx + 13 + k * 4 + std::fmod(drill, 4);
        // Each groove is shorter than the one before it, 10, 7.4 and 4.8 high, to follow the taper
        // of the horn.
        c.line(X(x), Y(top + 15 + k * 1.3), X(x + 1), Y(top + 25 - k * 1.3), 1, rgb(110, 110, 124));
    }
    // Three half-clear puffs trail off to the rear and upwards, growing by dust each time: with
    // 1.5 the radii are 3, 4.5 and 6.
    if (dust > 0)
        for (int k = 0; k < 3; ++k)
            c.fillCircle(X(kCx - 28 - k * 7), Y(kGround - 4 - k * 2), 3 + k * dust, withAlpha(rgb(200, 180, 150), 150));
    c.outline(kInk);
    if (tint > 0) flash(c, tint);
    return c;
}

void addCharger(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", ahead(charger(0, 0, 0, 0), kChargerAhead));
    b.pose("idle1", ahead(charger(0, 2, 0, 0), kChargerAhead));
    b.pose("wind", ahead(charger(-4, 0, 0.3, 0), kChargerAhead));
    // The charge alternates the two dash poses four times after the wind-up, 1800 ms in total. The
    // 700 ms mark falls at the end of the first pair, 400 + 150 + 150, so the wind-up is over by
    // then.
    b.pose("dash0", ahead(charger(4, 1, 1, 0), kChargerAhead));
    b.pose("dash1", ahead(charger(5, 3, 1.5, 0), kChargerAhead));
    b.anim(-1, {{"idle0", 300}, {"idle1", 300}});
    // The charge: longer than the 700 ms after which it hurts; its end ends the charge.
    b.anim(1, {{"wind", 400},
               {"dash0", 150},
               {"dash1", 150},
               {"dash0", 150},
               {"dash1", 150},
               {"dash0", 150},
               {"dash1", 150},
               {"dash0", 150},
               {"dash1", 150},
               {"wind", 200}});
    ds.putSpriteTable(id::kChargerTable, b.sheet);
    ds.putAnimationSet(id::kChargerSet, b.sheet);
}

// --- Boss part 5, the gunner: a squat tank with a mortar. ---
Canvas gunner(double recoil, bool fire, bool lights, double tint) {
    // Only the mortar reacts to recoil, and it slides straight back instead of along its slope.
    // Tracks, hull and lamps are the same in each pose apart from the lamp colours and the tint.
    Canvas c = blank();
    Color hull = rgb(90, 110, 140), dark = rgb(46, 56, 76);
    c.fillRoundRect(static_cast<int>(X(kCx - 24)), static_cast<int>(Y(kGround - 10)), 48, 10, 5, rgb(50, 50, 60));
    for (int k = 0; k < 5; ++k) c.fillCircle(X(kCx - 18 + k * 9), Y(kGround - 5), 3, rgb(120, 120, 130));
    c.fillRoundRect(static_cast<int>(X(kCx - 20)), static_cast<int>(Y(kGround - 30)), 40, 22, 6, hull);
    c.fillRect(static_cast<int>(X(kCx - 18)), static_cast<int>(Y(kGround - 16)), 36, 3, dark);
    c.fillCircle(X(kCx - 8), Y(kGround - 24), 3, lights ? rgb(255, 80, 60) : rgb(120, 40, 40));
    c.fillCircle(X(kCx), Y(kGround - 24), 3, lights ? rgb(255, 200, 60) : rgb(120, 100, 40));
    // mortar barrel, raised forward
    double bx = kCx + 6 - recoil, by = kGround - 28;
    c.line(X(bx), Y(by), X(bx + 18), Y(by - 14), 9, dark);
    // The lighter line is 4 thinner than the dark one beneath it, which leaves a dark rim of 2 on
    // both sides of the barrel.
    c.line(X(bx), Y(by), X(bx + 18), Y(by - 14), 5, shade(hull, 1.2));
    if (fire) glow(c, X(bx + 22), Y(by - 17), 4, rgb(255, 220, 120));
    c.outline(kInk);
    if (tint > 0) flash(c, tint);
    return c;
}

// The shift puts the gunner's centre at x 4.5 and the charger's at 48.5, so they stand 44 pixels
// apart when drawn from the same position.
void addGunner(DataSet& ds) {
    EnemyBuilder b;
    b.pose("idle0", ahead(gunner(0, false, false, 0), kGunnerAhead));
    b.pose("idle1", ahead(gunner(0, false, true, 0), kGunnerAhead));
    b.pose("fire0", ahead(gunner(4, true, true, 0), kGunnerAhead));
    b.pose("fire1", ahead(gunner(2, false, true, 0), kGunnerAhead));
    // A tint of 0.2 is a weak glow next to the 0.6 of the hurt poses, so blinking between alert0
    // and idle0 does not look like a hit.
    b.pose("alert0", ahead(gunner(0, false, true, 0.2), kGunnerAhead));
    b.anim(-1, {{"idle0", 500}, {"idle1", 500}});                 // 0 idle
    b.anim(1, {{"fire0", 150}, {"fire1", 250}, {"idle1", 200}});  // 1 firing
    b.anim(-1, {{"alert0", 150}, {"idle0", 150}});                // 2 alert while the charger charges
    ds.putSpriteTable(id::kGunnerTable, b.sheet);
    ds.putAnimationSet(id::kGunnerSet, b.sheet);
}

// --- Boss part 6, the core: the scrap baron's walking eye. ---
Canvas core(double step, double look, bool angry, bool up, bool fire, double tint) {
    // look moves the eye sideways, up lifts it and also selects the upper gun port for the flash,
    // and step moves the feet.
    Canvas c = blank();
    Color shell = rgb(200, 164, 72), dark = rgb(92, 70, 34);  // brass, apart from the red charger
    double cy = -6;
    for (int k = 0; k < 4; ++k) {
        // The hips are 10 apart and the feet 17, so the legs splay outwards. Odd and even legs
        // take step with opposite sign, so walk0 and walk1, with 3 and -3, swap the pairs.
        double sx = kCx - 15 + k * 10, fx = kCx - 26 + k * 17 + (k % 2 ? step : -step);
        // The hip ends lie inside the shell's radius and are covered when the shell is drawn next.
        // The knee is halfway between hip and foot in x.
        c.line(X(sx), Y(cy + 10), X((sx + fx) / 2), Y(cy + 22), 4, dark);
        c.line(X((sx + fx) / 2), Y(cy + 22), X(fx), Y(kGround - 1), 4, dark);
    }
    c.fillCircle(X(kCx), Y(cy), 24, shell);
    c.ring(X(kCx), Y(cy), 24, 3, shade(shell, 0.7));
    for (int k = 0; k < 8; ++k)
        rivet(c, static_cast<int>(X(kCx + 20 * std::cos(k * kPi / 4))),
              static_cast<int>(Y(cy + 20 * std::sin(k * kPi / 4))), shell);
    c.fillCircle(X(kCx), Y(cy), 13, rgb(240, 236, 220));
    // The iris has radius 7 inside a white of 13, so look must stay within about 1 either way: 5 +
    // 7 is 12. Looking up uses the full 6 that is left.
    double ex = kCx + look * 5, ey = cy + (up ? -6 : 0);
    c.fillCircle(X(ex), Y(ey), 7, angry ? rgb(230, 40, 40) : rgb(60, 160, 230));
    c.fillCircle(X(ex), Y(ey), 3.5, kInk);
    c.fillCircle(X(ex - 2), Y(ey - 2), 1.5, kWhite);
    if (angry) {
        c.line(X(kCx - 12), Y(cy - 14), X(kCx + 12), Y(cy - 8), 3, dark);
    }
    // the two gun ports
    c.fillRect(static_cast<int>(X(kCx + 18)), static_cast<int>(Y(cy + 6)), 9, 5, dark);
    c.fillRect(static_cast<int>(X(kCx - 4)), static_cast<int>(Y(cy - 29)), 8, 6, dark);
    // Both ports are drawn in every pose; only the flash tells which one fires. It sits 3 pixels
    // outside the port's edge in either direction.
    if (fire) glow(c, up ? X(kCx) : X(kCx + 30), up ? Y(cy - 32) : Y(cy + 8), 4, rgb(255, 120, 220));
    c.outline(kInk);
    if (tint > 0) flash(c, tint);
    return c;
}

// The game picks these animations by number, so new ones belong at the end. The calm and angry
// loops are separate animations, and the angry walk is quicker, 160 ms a step against 180.
void addCore(DataSet& ds) {
    EnemyBuilder b;
    b.pose("calm0", core(0, 0, false, false, false, 0));
    b.pose("calm1", core(0, 1, false, false, false, 0));
    b.pose("angry0", core(0, 1, true, false, false, 0));
    b.pose("angry1", core(0, 0.5, true, false, false, 0));
    b.pose("walk0", core(3, 1, false, false, false, 0));
    b.pose("walk1", core(-3, 1, false, false, false, 0));
    b.pose("awalk0", core(3, 1, true, false, false, 0));
    b.pose("awalk1", core(-3, 1, true, false, false, 0));
    b.pose("hurt", core(0, 0, true, false, false, 0.6));
    b.pose("fire", core(0, 1, true, false, true, 0));
    b.pose("fireUp", core(0, 0, true, true, true, 0));
    b.pose("lookUp", core(0, 0, true, true, false, 0));
    b.anim(-1, {{"angry0", 300}, {"angry1", 300}});                  // 0 waiting, the charger gone
    b.anim(1, {{"hurt", 150}, {"angry0", 150}});                     // 1 stunned
    b.anim(-1, {{"calm0", 400}, {"calm1", 400}});                    // 2 waiting behind the charger
    b.anim(-1, {{"awalk0", 160}, {"awalk1", 160}});                  // 3 walking, the charger gone
    b.anim(1, {{"hurt", 120}, {"angry1", 120}});                     // 4 hit
    b.anim(-1, {{"walk0", 180}, {"walk1", 180}});                    // 5 walking behind the charger
    b.anim(1, {{"fire", 200}, {"angry0", 300}});                     // 6 shooting forward
    // The shot upwards starts 120 ms in, after the eye has turned, whereas the forward shot
    // flashes from its first key frame.
    b.anim(1, {{"lookUp", 120}, {"fireUp", 200}, {"lookUp", 200}});  // 7 shooting upwards
    b.anim(1, {{"hurt", 200}});                                      // 8
    b.anim(1, {{"hurt", 200}, {"calm0", 200}});                      // 9
    ds.putSpriteTable(id::kCoreTable, b.sheet);
    ds.putAnimationSet(id::kCoreSet, b.sheet);
}

}  // namespace

// Each function fills a sheet of its own, so sprite and animation numbers start again for each
// enemy and none of these calls reads what another one made.
void addEnemies(DataSet& ds) {
    addWalker(ds);
    addBomber(ds);
    addShooter(ds);
    addCritter(ds);
    addTurret(ds);
    addCharger(ds);
    addGunner(ds);
    addCore(ds);
}

}  // namespace tn::gen
