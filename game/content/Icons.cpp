/*
 * Paints the game's icons as flat vector shapes into the engine's sprite atlas. A table pairs each
 * sprite name with a plain drawing function; DrawIcons walks it, asks the atlas for a square
 * region per name, wraps that region in a Pen and lets the function paint through it. IconNames
 * reads the same table, so one new row reaches both the drawing and the list. Star, Heart,
 * AppendArc and Gear supply contours in the pen's 100 x 100 space. Layering comes only from call
 * order: a later shape covers an earlier one, so reordering calls changes the picture.
 */
#include "game/content/Icons.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/ui/SpriteAtlas.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Vec2;
using Points = std::vector<Vec2>;

constexpr float kPi = 3.14159265f;
const Color kInk = Color::FromRGB(32, 26, 40);  // the outline every shape gets
const Color kWhite = Color::FromRGB(250, 247, 236);
const Color kGold = Color::FromRGB(255, 204, 51);
const Color kDarkGold = Color::FromRGB(214, 148, 28);

// Darkens by scaling the three channels and leaves alpha alone. Nothing is clamped, so `k` is
// meant to stay between 0 and 1; the callers here pass 0.55 to 0.72.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(const Color& c, float k) { return engine::Lerp(c, Color::White(), k); }
// Replaces the alpha rather than multiplying it, so the colour's own transparency is lost.
Color Alpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }

// Draws in a 100 x 100 space whatever the sprite's size, so the shapes below read as percentages
// of the icon. Outlined shapes stroke their edges in ink first and fill over the inner half, so
// the ink shows outside only and shapes drawn together merge into one silhouette.
class Pen {
public:
    // The scale comes from the width alone, so the sprite has to be square or shapes run off or
    // fall short in height. At 128 pixels it is 1.28, which puts x = 50 at pixel 64.
    explicit Pen(engine::SpritePainter painter) : p_(painter), s_(static_cast<float>(painter.width()) / 100.0f) {}

    void Rect(float x, float y, float w, float h, const Color& c) { p_.FillRect(x * s_, y * s_, w * s_, h * s_, c); }
    void RoundRect(float x, float y, float w, float h, float r, const Color& c) {
        p_.FillRoundedRect(x * s_, y * s_, w * s_, h * s_, r * s_, c);
    }
    void Circle(float x, float y, float r, const Color& c) { p_.FillCircle({x * s_, y * s_}, r * s_, c); }
    void Ring(float x, float y, float inner, float outer, const Color& c) {
        p_.Ring({x * s_, y * s_}, inner * s_, outer * s_, c);
    }
    void Line(Vec2 a, Vec2 b, float w, const Color& c) { p_.Line(a * s_, b * s_, w * s_, c); }
    // Takes points in icon space and scales a copy, so one contour can be passed to OutlinePoly
    // and Poly in turn, as Home does with its roof.
    void Poly(const Points& pts, const Color& c) {
        Points scaled;
        scaled.reserve(pts.size());
        for (const Vec2& q : pts) scaled.push_back(q * s_);
        p_.FillPolygon(scaled, c);
    }

    // `j` trails `i` and starts at the last point, so the first stroke is the closing edge and
    // callers need not repeat the first point. With no points the loop body never runs, and the
    // wrapped start value of `j` goes unused.
    void OutlinePoly(const Points& pts, float ink = 6) {
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) Line(pts[j], pts[i], ink, kInk);
    }
    // `ink` is the full stroke width here, centred on the edge, and the fill hides its inner half.
    // The default of 6 thus shows 3 units, matching the default of 3 in the circle, rectangle and
    // line versions, where `ink` is the visible width.
    void InkedPoly(const Points& pts, const Color& c, float ink = 6) {
        OutlinePoly(pts, ink);
        Poly(pts, c);
    }
    void InkedCircle(float x, float y, float r, const Color& c, float ink = 3) {
        Circle(x, y, r + ink, kInk);
        Circle(x, y, r, c);
    }
    // The corner radius grows by the same `ink` as the sides, which keeps both corners concentric
    // and the border even. An `ink` of 0 makes the two rectangles coincide, so the shape has no
    // outline; Haste uses that for its sole and cuff.
    void InkedRoundRect(float x, float y, float w, float h, float r, const Color& c, float ink = 3) {
        RoundRect(x - ink, y - ink, w + 2 * ink, h + 2 * ink, r + ink, kInk);
        RoundRect(x, y, w, h, r, c);
    }
    // The ink is added to both sides of the stroke: a width of 7 with the default ink is laid down
    // 13 wide first.
    void InkedLine(Vec2 a, Vec2 b, float w, const Color& c, float ink = 3) {
        Line(a, b, w + 2 * ink, kInk);
        Line(a, b, w, c);
    }

private:
    engine::SpritePainter p_;
    float s_;
};

// ---- shapes ------------------------------------------------------------------------------------

Points Star(Vec2 c, float outer, float inner, int tips, float turn = 0) {
    // Walks 2 * tips points, alternating outer and inner radius. The y axis points down, so
    // starting at -kPi / 2 puts the first tip straight up. Five tips give ten points 36 degrees
    // apart; `turn` is in radians and rotates the whole star.
    Points pts;
    for (int i = 0; i < 2 * tips; ++i) {
        float a = turn - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(tips);
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// The classic heart curve, `r` its half width, centred on `c`.
Points Heart(Vec2 c, float r) {
    Points pts;
    for (int i = 0; i < 48; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 48;
        // The sine cubed times 16 swings between -16 and 16, so the later factor r / 16 makes `r`
        // the half width. The sine is negative for half the loop; pow accepts that because the
        // exponent is a whole number.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        // The textbook curve has y pointing up, hence the leading minus for a canvas where y
        // points down.
        float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        pts.push_back(c + Vec2(x, y + 2.5f) * (r / 16));
    }
    return pts;
}

// Points of an arc, angles in degrees counter-clockwise from +x as seen on screen.
void AppendArc(Points& pts, Vec2 c, float r, float fromDeg, float toDeg, int steps = 16) {
    // Both ends are included, so `steps` segments give steps + 1 points. They are added to
    // whatever `pts` already holds, which lets a caller join arcs and straight edges in one
    // contour. A `fromDeg` above `toDeg` runs the arc the other way: 180 to 0 passes over the top
    // from left to right.
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
        pts.push_back(c + Vec2(std::cos(a), -std::sin(a)) * r);
    }
}

Points Gear(Vec2 c, float outer, float root, int teeth) {
    Points pts;
    for (int i = 0; i < teeth; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth);
        // Four points make a tooth: up from the root circle, across the tip, back down. A tooth
        // spans 0.6 radians at the root, so the pitch 2 * kPi / teeth has to stay above that: 8
        // teeth have 0.785 and leave a gap, 11 would have 0.571 and overlap. Only the first pair
        // names its type, which fixes the element type for the bare braces after it.
        for (auto [r, da] : {std::pair{root, -0.30f}, {outer, -0.18f}, {outer, 0.18f}, {root, 0.30f}})
            pts.push_back(c + Vec2(std::cos(a + da), std::sin(a + da)) * r);
    }
    return pts;
}

// ---- frames --------------------------------------------------------------------------------------

// Abilities sit on a coloured tile, each its own colour.
void AbilityTile(Pen& p, const Color& c) {
    // Has to come first in an ability icon, since it covers nearly the whole square. The face sits
    // 4 units inside the darker plate, which shows as a rim, and a faint white band over the upper
    // part gives the gloss.
    p.RoundRect(3, 3, 94, 94, 20, Shade(c, 0.55f));
    p.RoundRect(7, 7, 86, 86, 16, c);
    p.RoundRect(12, 10, 76, 32, 13, Alpha(Color::White(), 0.16f));
}

// Achievements are medals on two ribbon tails; the symbol goes in the disc around (50, 42).
void Medal(Pen& p, const Color& c) {
    const Color ribbon = Shade(c, 0.72f);
    p.InkedPoly({{30, 60}, {46, 68}, {40, 96}, {33, 88}, {24, 94}}, ribbon);
    p.InkedPoly({{70, 60}, {54, 68}, {60, 96}, {67, 88}, {76, 94}}, ribbon);
    // The disc goes over the ribbons and hides their upper ends. Its ink reaches from y = 3 to 81,
    // so only the tails show below it. The plain face has radius 30, which is the room a symbol
    // has before it runs onto the rim.
    p.Circle(50, 42, 39, kInk);
    p.Circle(50, 42, 36, Shade(c, 0.7f));
    p.Circle(50, 42, 30, c);
    p.Ring(50, 42, 30, 32, Tint(c, 0.45f));
}

// ---- abilities -----------------------------------------------------------------------------------

void Power(Pen& p) {  // attack damage: a sword
    AbilityTile(p, Color::FromRGB(214, 58, 46));
    // The sword lies on the diagonal x + y = 100: blade, groove, grip and pommel are centred on
    // it, and the guard crosses it at a right angle. Moving one part means keeping that sum, as in
    // 37 + 63 for the top of the grip.
    p.InkedPoly({{36.5f, 56.5f}, {76, 17}, {85, 15}, {83, 24}, {43.5f, 63.5f}}, Color::FromRGB(226, 232, 242));
    p.Line({41, 59}, {79, 21}, 2.5f, Color::FromRGB(160, 168, 190));
    p.InkedLine({37, 63}, {24, 76}, 7, Color::FromRGB(110, 66, 34));
    p.InkedLine({27, 53}, {47, 73}, 9, kGold);
    p.InkedCircle(21, 79, 6, kGold);
}

void Recover(Pen& p) {  // health back at each level-up: a heart with a plus
    AbilityTile(p, Color::FromRGB(64, 174, 82));
    p.InkedPoly(Heart({50, 52}, 34), Color::FromRGB(235, 52, 76));
    // Both bars of the plus are centred on (50, 51); move them together.
    p.RoundRect(44, 34, 12, 34, 3, kWhite);
    p.RoundRect(33, 45, 34, 12, 3, kWhite);
}

void Focus(Pen& p) {  // critical rate: a crosshair
    AbilityTile(p, Color::FromRGB(245, 140, 30));
    // Ink for the ring and the four arms goes down before any white. Inking and filling one part
    // at a time would leave dark seams where the arms cross the ring.
    p.Ring(50, 50, 19, 30, kInk);
    for (auto [a, b] : {std::pair<Vec2, Vec2>{{50, 13}, {50, 33}}, {{50, 67}, {50, 87}}, {{13, 50}, {33, 50}},
                        {{67, 50}, {87, 50}}})
        p.Line(a, b, 13, kInk);
    p.Ring(50, 50, 22, 27, kWhite);
    for (auto [a, b] : {std::pair<Vec2, Vec2>{{50, 13}, {50, 33}}, {{50, 67}, {50, 87}}, {{13, 50}, {33, 50}},
                        {{67, 50}, {87, 50}}})
        p.Line(a, b, 7, kWhite);
    p.InkedCircle(50, 50, 7, Color::FromRGB(220, 30, 30));
}

void Mastery(Pen& p) {  // critical damage: a burst
    AbilityTile(p, Color::FromRGB(134, 62, 190));
    p.InkedPoly(Star({50, 51}, 42, 19, 8), kGold);
    // The turn of kPi / 8 is half the spacing between eight tips, so the inner tips point into the
    // notches of the gold star.
    p.Poly(Star({50, 51}, 23, 11, 8, kPi / 8), Color::FromRGB(245, 92, 28));
    p.Circle(50, 51, 6, kWhite);
}

void Vigor(Pen& p) {  // maximum health: a shield with a red cross
    AbilityTile(p, Color::FromRGB(156, 106, 56));
    const Points shield = {{50, 12}, {80, 22}, {79, 40}, {76, 54}, {66, 70}, {50, 86},
                           {34, 70}, {24, 54}, {21, 40}, {20, 22}};
    p.InkedPoly(shield, Color::FromRGB(196, 206, 224));
    Points inner;
    // Shrinks the shield towards (50, 46) to 78 percent, which leaves the lighter shape as a
    // border. The bottom point at y = 86 moves to 46 + 40 * 0.78 = 77.2.
    for (const Vec2& q : shield) inner.push_back(Vec2(50, 46) + (q - Vec2(50, 46)) * 0.78f);
    p.Poly(inner, Color::FromRGB(136, 152, 184));
    p.RoundRect(44, 27, 12, 40, 2, Color::FromRGB(222, 40, 50));
    p.RoundRect(32, 39, 36, 12, 2, Color::FromRGB(222, 40, 50));
}

void Haste(Pen& p) {  // movement speed: a winged boot
    AbilityTile(p, Color::FromRGB(242, 202, 40));
    // The wing is painted before the boot, so the boot covers the wing's root and its ink.
    p.InkedPoly({{38, 38}, {16, 26}, {22, 35}, {10, 38}, {20, 44}, {13, 51}, {38, 52}}, kWhite, 5);
    p.InkedPoly({{40, 16}, {62, 16}, {62, 56}, {82, 63}, {88, 72}, {86, 82}, {38, 82}, {38, 60}},
                Color::FromRGB(218, 62, 48));
    p.InkedRoundRect(36, 78, 54, 8, 3, Color::FromRGB(92, 48, 30), 0);
    p.InkedRoundRect(37, 14, 28, 10, 3, kWhite, 0);
    p.InkedLine({8, 64}, {26, 64}, 5, kWhite, 2);
    p.InkedLine({12, 74}, {30, 74}, 5, kWhite, 2);
}

void Knowledge(Pen& p) {  // shorter cooldowns: an hourglass
    AbilityTile(p, Color::FromRGB(50, 106, 220));
    const Color wood = Color::FromRGB(140, 84, 38);
    const Color sand = Color::FromRGB(250, 204, 90);
    p.InkedLine({27, 19}, {27, 81}, 4, wood, 2);
    p.InkedLine({73, 19}, {73, 81}, 4, wood, 2);
    p.InkedPoly({{31, 19}, {69, 19}, {54, 50}, {69, 81}, {31, 81}, {46, 50}}, Color::FromRGB(214, 236, 255));
    p.Poly({{38, 29}, {62, 29}, {51, 45}, {49, 45}}, sand);
    p.Line({50, 45}, {50, 66}, 2.5f, sand);
    p.Poly({{50, 60}, {65, 78}, {35, 78}}, sand);
    // The two caps come last and cover the ink at the ends of the posts and the glass, which stop
    // at y = 19 and 81 where the caps begin.
    p.InkedRoundRect(24, 10, 52, 9, 3, wood);
    p.InkedRoundRect(24, 81, 52, 9, 3, wood);
}

void Extend(Pen& p) {  // wider skill area: rings pushed outward
    AbilityTile(p, Color::FromRGB(22, 178, 208));
    p.Ring(50, 50, 15, 25, kInk);
    p.Ring(50, 50, 18, 22, kWhite);
    p.InkedCircle(50, 50, 8, kWhite);
    p.InkedPoly({{50, 10}, {62, 24}, {38, 24}}, kWhite, 5);
    p.InkedPoly({{50, 90}, {62, 76}, {38, 76}}, kWhite, 5);
    p.InkedPoly({{10, 50}, {24, 38}, {24, 62}}, kWhite, 5);
    p.InkedPoly({{90, 50}, {76, 38}, {76, 62}}, kWhite, 5);
}

void Explore(Pen& p) {  // pickup range: a magnet
    AbilityTile(p, Color::FromRGB(82, 92, 128));
    // One closed contour: up the outer left side, over the top, down to the right foot, then back
    // along the inner arc. The inner arc runs 0 to 180, against the outer one, so the outline does
    // not cross itself. The radii 30 and 14 make the legs 16 wide, the width of the steel tips
    // painted over them.
    Points magnet = {{20, 78}};
    AppendArc(magnet, {50, 46}, 30, 180, 0);
    magnet.push_back({80, 78});
    magnet.push_back({64, 78});
    AppendArc(magnet, {50, 46}, 14, 0, 180);
    magnet.push_back({36, 78});
    p.InkedPoly(magnet, Color::FromRGB(230, 44, 44));
    p.Rect(20, 66, 16, 12, Color::FromRGB(220, 224, 232));
    p.Rect(64, 66, 16, 12, Color::FromRGB(220, 224, 232));
    p.InkedCircle(44, 88, 3, kGold, 1.5f);
    p.InkedCircle(57, 86, 2.5f, kGold, 1.5f);
}

void Wisdom(Pen& p) {  // more experience: an open book
    AbilityTile(p, Color::FromRGB(24, 140, 112));
    p.InkedRoundRect(11, 28, 78, 54, 4, Color::FromRGB(140, 50, 40));
    p.InkedPoly({{50, 32}, {40, 26}, {15, 26}, {15, 74}, {40, 74}, {50, 80}}, kWhite, 4);
    p.InkedPoly({{50, 32}, {60, 26}, {85, 26}, {85, 74}, {60, 74}, {50, 80}}, kWhite, 4);
    p.Line({50, 32}, {50, 80}, 2.5f, kInk);
    const Color print = Color::FromRGB(150, 150, 160);
    for (int k = 0; k < 4; ++k) {
        float y = 37 + 9 * static_cast<float>(k);
        p.Line({21, y}, {43, y}, 2.5f, print);
        p.Line({57, y}, {79, y}, 2.5f, print);
    }
    p.InkedPoly(Star({50, 15}, 9, 3.5f, 4), kGold, 3);
}

void Revive(Pen& p) {  // a second life: an ankh
    AbilityTile(p, Color::FromRGB(34, 50, 104));
    const Color gold = Color::FromRGB(252, 200, 64);
    // The full silhouette in ink first, then the same three parts in gold, each 3 units smaller.
    // The loop, stem and crossbar therefore join without dark lines between them.
    p.Ring(50, 29, 6, 19, kInk);
    p.RoundRect(40, 41, 20, 48, 4, kInk);
    p.RoundRect(23, 41, 54, 18, 4, kInk);
    p.Ring(50, 29, 9, 16, gold);
    p.RoundRect(43, 44, 14, 42, 3, gold);
    p.RoundRect(26, 44, 48, 12, 3, gold);
    p.Circle(36, 22, 2.5f, Alpha(kWhite, 0.8f));
}

// ---- achievements --------------------------------------------------------------------------------

void UpgradeSkill(Pen& p) {  // 0: upgrade the max skill
    Medal(p, Color::FromRGB(52, 176, 84));
    p.InkedPoly({{50, 18}, {68, 34}, {68, 44}, {50, 28}, {32, 44}, {32, 34}}, kWhite, 5);
    // The same chevron as above, moved down by 18.
    p.InkedPoly({{50, 36}, {68, 52}, {68, 62}, {50, 46}, {32, 62}, {32, 52}}, kWhite, 5);
}

void KillEnemies(Pen& p) {  // 1: a skull on crossed bones
    Medal(p, Color::FromRGB(206, 46, 46));
    for (auto [a, b] : {std::pair<Vec2, Vec2>{{30, 24}, {70, 62}}, {{70, 24}, {30, 62}}}) {
        p.InkedLine(a, b, 6, kWhite, 2);
        p.InkedCircle(a.x, a.y, 4, kWhite, 2);
        p.InkedCircle(b.x, b.y, 4, kWhite, 2);
    }
    p.InkedCircle(50, 37, 15, kWhite, 2.5f);
    p.InkedRoundRect(41, 44, 18, 14, 3, kWhite, 2.5f);
    // The jaw's ink border begins at y = 41.5, inside the head circle, and has just been painted
    // across it. Filling the head again removes that line, so skull and jaw read as one; the eyes
    // must come after this.
    p.Circle(50, 37, 15, kWhite);
    p.Circle(44, 37, 4.5f, kInk);
    p.Circle(56, 37, 4.5f, kInk);
    p.Poly({{50, 42}, {47.5f, 47}, {52.5f, 47}}, kInk);
    for (float x : {46.0f, 50.0f, 54.0f}) p.Line({x, 52}, {x, 57}, 1.5f, kInk);
}

void CompleteMap(Pen& p) {  // 2: a chequered flag
    Medal(p, Color::FromRGB(52, 112, 228));
    p.InkedLine({36, 20}, {36, 66}, 4, Color::FromRGB(120, 76, 40), 2);
    // The ink plate is 34 x 24 and the squares fill 30 x 20 of it, which leaves a border 2 units
    // wide.
    p.RoundRect(37, 18, 34, 24, 2, kInk);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.Rect(39 + 7.5f * static_cast<float>(col), 20 + 6.67f * static_cast<float>(row), 7.5f, 6.67f,
                   (row + col) % 2 == 0 ? kWhite : Color::FromRGB(40, 40, 48));
    p.InkedCircle(36, 18, 3, kGold, 1.5f);
}

void PowerUpAbilities(Pen& p) {  // 3: a lightning bolt
    Medal(p, Color::FromRGB(244, 140, 24));
    p.InkedPoly({{56, 14}, {34, 46}, {48, 46}, {42, 70}, {66, 36}, {52, 36}, {60, 14}}, kWhite, 5);
}

void ReviveCount(Pen& p) {  // 4: a heart in a turning arrow
    Medal(p, Color::FromRGB(232, 100, 158));
    Points arc;
    AppendArc(arc, {50, 42}, 23, 100, 400, 24);
    // The ink is finished along the whole arc before the white starts; mixing the two in one loop
    // would let each ink segment bite into the white one before it.
    for (size_t i = 1; i < arc.size(); ++i) p.Line(arc[i - 1], arc[i], 9, kInk);
    for (size_t i = 1; i < arc.size(); ++i) p.Line(arc[i - 1], arc[i], 4.5f, kWhite);
    // The head points along the arc's end, clockwise on screen.
    const Vec2 tip = arc.back();
    p.InkedPoly({tip + Vec2(-9, -6), tip + Vec2(9, -6), tip + Vec2(0, 8)}, kWhite, 4);
    p.InkedPoly(Heart({50, 43}, 13), kWhite, 4);
}

void ReachLevel50(Pen& p) {  // 5: a crown
    Medal(p, Color::FromRGB(136, 70, 204));
    p.InkedPoly({{28, 56}, {26, 28}, {39, 42}, {50, 22}, {61, 42}, {74, 28}, {72, 56}}, kGold, 5);
    p.InkedRoundRect(28, 52, 44, 9, 2, kDarkGold, 2);
    // The pearls repeat the three peak points of the crown's contour, so a change to a peak has to
    // be made here too.
    for (Vec2 q : {Vec2{26, 28}, Vec2{50, 22}, Vec2{74, 28}}) p.InkedCircle(q.x, q.y, 3.5f, kWhite, 1.5f);
    for (float x : {38.0f, 50.0f, 62.0f}) p.Circle(x, 56.5f, 2.5f, Color::FromRGB(220, 30, 60));
}

// ---- shop ----------------------------------------------------------------------------------------

void CoinStack(Pen& p, float x, float bottom, int coins) {
    // Stacks from the bottom up, so a higher coin overlaps the one below: coins are 8 tall but
    // step by 7. Eight coins on a bottom of 90 put the highest coin's top edge at 90 - 56 = 34. A
    // count of 0 draws nothing.
    for (int k = 0; k < coins; ++k) {
        float y = bottom - 7 * static_cast<float>(k + 1);
        p.InkedRoundRect(x, y, 28, 8, 4, kGold, 1.8f);
        p.Line({x + 5, y + 2.5f}, {x + 23, y + 2.5f}, 1.5f, Tint(kGold, 0.6f));
    }
}

void FreeGold(Pen& p) {  // the gold offer: coin stacks and a watch-video badge
    CoinStack(p, 8, 90, 5);
    CoinStack(p, 36, 90, 8);
    CoinStack(p, 64, 90, 4);
    // The badge overlaps the upper right of the middle stack, so it has to follow the stacks.
    p.InkedCircle(74, 27, 18, Color::FromRGB(228, 36, 52), 3);
    p.Poly({{68, 17}, {84, 27}, {68, 37}}, kWhite);
    p.Poly(Star({22, 20}, 9, 3, 4), kWhite);
    p.Poly(Star({44, 10}, 5, 2, 4), kWhite);
}

void Video(Pen& p) {  // the watch-video button: a screen with a play mark
    p.InkedLine({38, 8}, {50, 22}, 3, Color::FromRGB(60, 56, 70), 1.5f);
    p.InkedLine({62, 8}, {50, 22}, 3, Color::FromRGB(60, 56, 70), 1.5f);
    p.InkedRoundRect(22, 80, 12, 8, 2, Color::FromRGB(60, 56, 70));
    p.InkedRoundRect(66, 80, 12, 8, 2, Color::FromRGB(60, 56, 70));
    // The cabinet is painted after the antennas and feet and hides the ends that run into it.
    p.InkedRoundRect(8, 22, 84, 60, 10, Color::FromRGB(116, 62, 184));
    p.RoundRect(16, 30, 68, 44, 6, Color::FromRGB(52, 192, 240));
    p.Poly({{42, 40}, {62, 52}, {42, 64}}, kWhite);
}

// ---- glyphs --------------------------------------------------------------------------------------

void Coin(Pen& p) {
    p.InkedCircle(50, 50, 43, kDarkGold);
    p.Circle(50, 50, 35, kGold);
    p.Ring(50, 50, 29, 32, kDarkGold);
    p.Poly(Star({50, 51}, 19, 8, 5), Tint(kGold, 0.55f));
    p.Circle(33, 32, 5, Alpha(Color::White(), 0.6f));
}

void Lock(Pen& p) {
    p.Ring(50, 40, 11, 26, kInk);
    p.Ring(50, 40, 14, 23, Color::FromRGB(206, 212, 222));
    // The shackle is a complete ring; the body painted over its lower half turns it into an arch.
    p.InkedRoundRect(20, 44, 60, 44, 8, Color::FromRGB(88, 100, 124));
    p.Circle(50, 60, 6.5f, kInk);
    p.Poly({{46, 62}, {54, 62}, {56, 77}, {44, 77}}, kInk);
    p.Line({26, 50}, {26, 80}, 2.5f, Alpha(Color::White(), 0.3f));
}

void Pause(Pen& p) {
    p.InkedRoundRect(22, 16, 20, 68, 6, Color::FromRGB(96, 176, 255));
    p.InkedRoundRect(58, 16, 20, 68, 6, Color::FromRGB(96, 176, 255));
}

void Settings(Pen& p) {
    p.InkedPoly(Gear({50, 50}, 45, 34, 8), Color::FromRGB(160, 168, 182));
    p.Circle(50, 50, 15, kInk);
    p.Circle(50, 50, 11, Color::FromRGB(74, 80, 96));
}

void Home(Pen& p) {
    const Points roof = {{50, 10}, {90, 46}, {10, 46}};
    p.InkedRoundRect(66, 16, 9, 22, 1, Color::FromRGB(150, 70, 50));
    // The roof's ink is laid before the walls and its fill after them. The fill then hides the ink
    // along the top of the walls, so no dark line shows where roof and house meet. It also hides
    // the foot of the chimney, drawn earlier.
    p.OutlinePoly(roof);
    p.InkedRoundRect(22, 42, 56, 46, 2, Color::FromRGB(250, 234, 200));
    p.Poly(roof, Color::FromRGB(218, 78, 52));
    p.InkedRoundRect(43, 60, 16, 28, 3, Color::FromRGB(128, 76, 38), 2);
    p.InkedRoundRect(27, 54, 11, 11, 1, Color::FromRGB(120, 200, 255), 2);
}

void Play(Pen& p) {
    p.InkedPoly({{28, 14}, {84, 50}, {28, 86}}, Color::FromRGB(255, 158, 30), 8);
}

void Close(Pen& p) {
    // Both ink strokes precede both red ones; otherwise the second stroke's ink would cut through
    // the first at the crossing. Check does the same for its elbow.
    p.Line({22, 22}, {78, 78}, 24, kInk);
    p.Line({78, 22}, {22, 78}, 24, kInk);
    p.Line({22, 22}, {78, 78}, 16, Color::FromRGB(232, 48, 48));
    p.Line({78, 22}, {22, 78}, 16, Color::FromRGB(232, 48, 48));
}

void Check(Pen& p) {
    p.Line({16, 52}, {40, 76}, 22, kInk);
    p.Line({40, 76}, {86, 24}, 22, kInk);
    p.Line({16, 52}, {40, 76}, 14, Color::FromRGB(64, 204, 84));
    p.Line({40, 76}, {86, 24}, 14, Color::FromRGB(64, 204, 84));
}

void HeartGlyph(Pen& p) {
    p.InkedPoly(Heart({50, 50}, 42), Color::FromRGB(240, 60, 96));
    p.Circle(30, 32, 6, Alpha(Color::White(), 0.55f));
}

void Dash(Pen& p) {
    const Color c = Color::FromRGB(60, 220, 240);
    p.InkedPoly({{52, 18}, {92, 50}, {52, 82}, {52, 63}, {32, 63}, {32, 37}, {52, 37}}, c);
    // The middle speed line is 4 units longer. Comparing floats with == works here because `y`
    // comes unchanged from the literals in the list.
    for (float y : {30.0f, 50.0f, 70.0f}) p.InkedLine({8, y}, {y == 50 ? 24.0f : 20.0f, y}, 6, c, 2.5f);
}

// Holds a view of a string literal and a function without state, so the table can be constexpr.
struct Icon {
    std::string_view name;
    void (*draw)(Pen&);
};

// Abilities follow the AbilityName order, achievements their id.
constexpr Icon kIcons[] = {
    {"ability/Power", Power},
    {"ability/Recover", Recover},
    {"ability/Focus", Focus},
    {"ability/Mastery", Mastery},
    {"ability/Vigor", Vigor},
    {"ability/Haste", Haste},
    {"ability/Knowledge", Knowledge},
    {"ability/Extend", Extend},
    {"ability/Explore", Explore},
    {"ability/Wisdom", Wisdom},
    {"ability/Revive", Revive},
    {"achievement/0", UpgradeSkill},
    {"achievement/1", KillEnemies},
    {"achievement/2", CompleteMap},
    {"achievement/3", PowerUpAbilities},
    {"achievement/4", ReviveCount},
    {"achievement/5", ReachLevel50},
    {"shop/FreeGold", FreeGold},
    {"shop/video", Video},
    {"ui/coin", Coin},
    {"ui/lock", Lock},
    {"ui/pause", Pause},
    {"ui/settings", Settings},
    {"ui/home", Home},
    {"ui/play", Play},
    {"ui/close", Close},
    {"ui/check", Check},
    {"ui/heart", HeartGlyph},
    {"ui/dash", Dash},
};

}  // namespace

const std::vector<std::string>& IconNames() {
    // Built from the table on the first call and kept until the program ends, so the returned
    // reference stays good and the names follow the table's order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Icon& icon : kIcons) out.emplace_back(icon.name);
        return out;
    }();
    return names;
}

// Add is called for every row even when the painting is skipped, because screens look the sprites
// up by name. A fresh Pen per row means no scale or painter carries over from one icon to the
// next.
void DrawIcons(engine::Engine& e) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    for (const Icon& icon : kIcons) {
        // Add hands back a cleared region, so drawing again starts from nothing.
        Pen pen(atlas.Add(icon.name, kIconSize, kIconSize));
        // Unwatched, an icon only needs its place in the atlas: nobody looks at its pixels.
        if (!e.skipUnseenWork) icon.draw(pen);
    }
}

}  // namespace game::content
