/*
 * Draws the icons for skills, passives and rewards from simple shapes and stores them in the
 * sprite atlas under their names. A single table pairs each name with a background kind, a colour
 * and a drawing function, and every public function works from that table. Painting reserves a
 * place in the atlas, fills the background and then lets the drawing function put its picture on
 * top. The table's order also gives the indices by which a caller can paint missing icons one at a
 * time.
 */
#include "game/content/SkillIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "game/skills/SkillName.h"
#include "game/skills/SkillNameText.h"

namespace game::content {

namespace {

using engine::Color;
using engine::SpritePainter;
using engine::Vec2;
using Points = std::vector<Vec2>;

// Many shapes below use fixed coordinates centred on 64 while others start from kC, so the two
// groups line up only when kSkillIconSize is 128. Another size would need the fixed numbers
// rescaled.
constexpr float kS = static_cast<float>(kSkillIconSize);
const Vec2 kC{kS / 2, kS / 2};

const Color kWhite = Color::FromRGB(245, 245, 240);
const Color kDark = Color::FromRGB(30, 30, 38);

// Angles run clockwise from straight up, because y grows downward: with radius 10, 0 degrees gives
// (x, y - 10) and 90 degrees gives (x + 10, y).
Vec2 Polar(Vec2 centre, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180;
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// A star of `points` tips alternating between two radii, the first tip straight up.
Points Star(Vec2 centre, int points, float outer, float inner, float turn = 0) {
    // Even steps land on the outer radius and odd ones on the inner, 180 / points degrees apart.
    // Four points give eight corners at 0, 45, 90 and so on, with the tips at 0, 90, 180 and 270
    // before `turn` is added.
    Points p;
    for (int i = 0; i < points * 2; ++i)
        p.push_back(Polar(centre, i % 2 ? inner : outer,
                          turn + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    return p;
}

// Several callers pass concave outlines, such as the stars, the lightning bolt and the boomerang,
// so the fill has to cope with more than convex shapes.
void Poly(SpritePainter& p, const Points& pts, const Color& c) {
    p.FillPolygon(pts, c);
}

// Two circles form the lobes and a triangle the point. At size 40 around (64, 60) the lobes have
// radius 20 at x 46 and 82, and the tip reaches y 98, so the shape hangs lower than its centre
// suggests.
void Heart(SpritePainter& p, Vec2 centre, float size, const Color& c) {
    p.FillCircle({centre.x - size * 0.45f, centre.y - size * 0.2f}, size * 0.5f, c);
    p.FillCircle({centre.x + size * 0.45f, centre.y - size * 0.2f}, size * 0.5f, c);
    Poly(p,
         {{centre.x - size * 0.93f, centre.y - size * 0.05f},
          {centre.x + size * 0.93f, centre.y - size * 0.05f},
          {centre.x, centre.y + size * 0.95f}},
         c);
}

// `base` is the lowest point, not the middle: the circle rests on it and the triangle's tip rises
// 1.5 sizes above. With base y 108 and size 48 the flame spans y 108 up to 36.
void Flame(SpritePainter& p, Vec2 base, float size, const Color& c) {
    p.FillCircle({base.x, base.y - size * 0.45f}, size * 0.45f, c);
    Poly(p,
         {{base.x - size * 0.44f, base.y - size * 0.5f},
          {base.x, base.y - size * 1.5f},
          {base.x + size * 0.44f, base.y - size * 0.5f}},
         c);
}

// `from` and `to` must differ, since normalizing a zero vector gives no usable direction. They
// should also lie more than 2.2 widths apart, or the neck falls behind `from` and the shaft runs
// backwards.
void Arrow(SpritePainter& p, Vec2 from, Vec2 to, float width, const Color& c) {
    const Vec2 d = glm::normalize(to - from);
    const Vec2 n{-d.y, d.x};
    // The shaft stops where the head begins, so its thick end doesn't blunt the tip. At width 7
    // the head is 15.4 long and 22.4 across.
    const Vec2 neck = to - d * (width * 2.2f);
    p.Line(from, neck, width, c);
    Poly(p, {to, neck + n * (width * 1.6f), neck - n * (width * 1.6f)}, c);
}

// ---- skills ----

void RockFlyAround(SpritePainter& p) {
    // The faint ring is the orbit; the rocks sit on it at radius 38 and are drawn later, so they
    // cover it.
    p.Ring(kC, 36, 39, Color(1, 1, 1, 0.35f));
    p.FillCircle(kC, 11, Color::FromRGB(250, 220, 170));
    for (int i = 0; i < 4; ++i)
        p.FillCircle(Polar(kC, 38, 45.0f + 90.0f * i), 14, Color::FromRGB(140, 120, 100));
}

void Barrel(SpritePainter& p) {
    p.FillRoundedRect(38, 30, 52, 72, 16, Color::FromRGB(170, 104, 52));
    p.FillRect(36, 44, 56, 6, Color::FromRGB(70, 60, 56));
    p.FillRect(36, 82, 56, 6, Color::FromRGB(70, 60, 56));
    Poly(p, Star({96, 28}, 6, 18, 7), Color::FromRGB(255, 170, 40));
}

void LightningString(SpritePainter& p) {
    Poly(p, {{74, 10}, {36, 68}, {60, 68}, {46, 118}, {96, 50}, {70, 50}, {88, 10}},
         Color::FromRGB(255, 230, 70));
}

void FootFire(SpritePainter& p) {
    // The large flame goes first, as the small bright one lies wholly inside it and would
    // otherwise be hidden.
    Flame(p, {64, 108}, 48, Color::FromRGB(250, 110, 30));
    Flame(p, {64, 106}, 26, Color::FromRGB(255, 220, 90));
}

void Cyclone(SpritePainter& p) {
    const Color c = Color::FromRGB(200, 225, 240);
    // Each row is left x, right x and y. The lengths shrink from 72 to 12 around x 64, which makes
    // the funnel.
    const float rows[][3] = {{28, 100, 26}, {36, 92, 46}, {44, 84, 66}, {52, 76, 86}, {58, 70, 104}};
    for (const auto& r : rows) p.Line({r[0], r[2]}, {r[1], r[2]}, 10, c);
}

void WhirlingBlade(SpritePainter& p) {
    const Color c = Color::FromRGB(230, 120, 230);
    for (int i = 0; i < 3; ++i) {
        const float a = 120.0f * i;
        // Each blade is a quad skewed about its own angle: the far tip leans 10 degrees on and the
        // trailing corner 45, which gives the look of spin.
        Poly(p, {Polar(kC, 10, a - 40), Polar(kC, 52, a + 10), Polar(kC, 34, a + 45), Polar(kC, 10, a + 40)},
             c);
    }
    // Drawn last with radius 11, the hub covers the blades' inner corners at radius 10.
    p.FillCircle(kC, 11, kWhite);
}

void BoulderCrush(SpritePainter& p) {
    for (float x : {46.0f, 64.0f, 82.0f}) p.Line({x, 14}, {x, 40}, 5, Color(1, 1, 1, 0.8f));
    p.FillCircle({64, 80}, 30, Color::FromRGB(150, 140, 130));
    p.FillCircle({54, 72}, 8, Color::FromRGB(185, 176, 166));
}

void BladeIcon(SpritePainter& p) {
    Poly(p, {{30, 96}, {90, 28}, {104, 22}, {98, 38}, {38, 104}}, Color::FromRGB(215, 222, 232));
    p.Line({26, 92}, {42, 108}, 8, Color::FromRGB(90, 90, 96));
    p.Line({32, 100}, {18, 114}, 10, Color::FromRGB(120, 70, 40));
}

void BlackHole(SpritePainter& p) {
    p.Ring(kC, 26, 46, Color::FromRGB(150, 60, 220));
    p.Ring(kC, 40, 44, Color::FromRGB(220, 160, 255));
    // The disc's radius equals the first ring's inner radius, so no background shows between them.
    p.FillCircle(kC, 26, Color::FromRGB(8, 4, 14));
}

void Shield(SpritePainter& p) {
    Poly(p, {{64, 14}, {104, 28}, {100, 72}, {64, 114}, {28, 72}, {24, 28}}, Color::FromRGB(240, 190, 60));
    // The smaller outline is inset from the first, which leaves the gold showing as a rim.
    Poly(p, {{64, 28}, {90, 38}, {88, 70}, {64, 98}, {40, 70}, {38, 38}}, Color::FromRGB(60, 110, 200));
}

void ShurikenIcon(SpritePainter& p) {
    // A turn of 45 degrees points the four tips at the corners of the icon instead of straight up
    // and sideways.
    Poly(p, Star(kC, 4, 52, 14, 45), Color::FromRGB(70, 76, 88));
    p.FillCircle(kC, 9, Color::FromRGB(200, 40, 50));
}

void BouncingBomb(SpritePainter& p) {
    p.FillCircle({58, 76}, 32, Color::FromRGB(24, 24, 28));
    p.FillCircle({48, 66}, 8, Color(1, 1, 1, 0.35f));
    p.Line({80, 50}, {94, 30}, 6, Color::FromRGB(150, 110, 70));
    Poly(p, Star({98, 24}, 5, 14, 6), Color::FromRGB(255, 220, 60));
}

void Snowstorm(SpritePainter& p) {
    const Color c = Color::FromRGB(210, 245, 255);
    for (int i = 0; i < 3; ++i) {
        const float a = 60.0f * i;
        p.Line(Polar(kC, 48, a), Polar(kC, 48, a + 180), 7, c);
        for (float end : {a, a + 180}) {
            // The barbs start at radius 32 and slant outward, reaching about 42 along the arm,
            // short of its end at 48.
            const Vec2 tip = Polar(kC, 32, end);
            p.Line(tip, Polar(tip, 14, end - 45), 5, c);
            p.Line(tip, Polar(tip, 14, end + 45), 5, c);
        }
    }
}

void NovaIcon(SpritePainter& p) {
    p.Ring(kC, 44, 52, Color::FromRGB(110, 220, 255));
    p.Ring(kC, 27, 33, Color::FromRGB(170, 240, 255));
    p.FillCircle(kC, 14, kWhite);
}

void SnakeRelease(SpritePainter& p) {
    const Color body = Color::FromRGB(110, 170, 90);
    // The body is a sine wave of seven circles running from x 20 to 92; the last lies near y 56,
    // close enough to meet the head at (104, 60).
    for (int i = 0; i < 7; ++i) p.FillCircle({20.0f + 12.0f * i, 72 + 20 * std::sin(0.9f * i)}, 9, body);
    p.FillCircle({104, 60}, 13, Color::FromRGB(130, 190, 100));
    p.FillCircle({108, 56}, 3, kDark);
}

void Boomerang(SpritePainter& p) {
    Poly(p, {{22, 42}, {36, 32}, {64, 72}, {92, 32}, {106, 42}, {64, 102}}, Color::FromRGB(200, 130, 60));
}

void BouncingBall(SpritePainter& p) {
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(i);
        // Subtracting the sine lifts the dots, since y grows downward: the trail climbs from y 104
        // to about 68 at the fourth dot, then dips to 75.
        p.FillCircle({18 + 13 * t, 104 - 36 * std::sin(0.55f * t)}, 4, Color(1, 1, 1, 0.7f));
    }
    p.FillCircle({88, 44}, 22, Color::FromRGB(230, 60, 60));
    p.Ring({88, 44}, 12, 16, kWhite);
}

// ---- passives ----

void Recovery(SpritePainter& p) {
    p.FillRect(52, 28, 24, 72, kWhite);
    p.FillRect(28, 52, 72, 24, kWhite);
}

void MaxHealthBoost(SpritePainter& p) {
    Heart(p, {60, 64}, 34, Color::FromRGB(230, 50, 70));
    p.FillRect(92, 20, 8, 24, kWhite);
    p.FillRect(84, 28, 24, 8, kWhite);
}

void DMGBoost(SpritePainter& p) {
    Poly(p, {{60, 30}, {64, 18}, {68, 30}, {68, 80}, {60, 80}}, Color::FromRGB(225, 230, 240));
    p.FillRect(46, 80, 36, 8, Color::FromRGB(240, 190, 60));
    p.FillRect(60, 88, 8, 20, Color::FromRGB(120, 70, 40));
}

void SpeedBoost(SpritePainter& p) {
    const Color c = Color::FromRGB(255, 225, 80);
    for (float x : {38.0f, 66.0f}) {
        p.Line({x, 36}, {x + 24, 64}, 12, c);
        p.Line({x + 24, 64}, {x, 92}, 12, c);
    }
}

void CritChanceBoost(SpritePainter& p) {
    p.Ring(kC, 36, 46, kWhite);
    p.Ring(kC, 16, 26, kWhite);
    p.FillCircle(kC, 7, kWhite);
}

void CritDamageBoost(SpritePainter& p) {
    Poly(p, Star(kC, 8, 50, 22, 10), Color::FromRGB(255, 150, 40));
    // Tips repeat every 45 degrees, so turns of 10 and 30 set the inner star 20 degrees off the
    // outer one and keep their tips from lining up.
    Poly(p, Star(kC, 8, 26, 12, 30), Color::FromRGB(255, 235, 120));
}

void SkillCooldownDecrease(SpritePainter& p) {
    const Color sand = Color::FromRGB(240, 210, 130);
    p.FillRect(34, 20, 60, 7, kWhite);
    p.FillRect(34, 101, 60, 7, kWhite);
    Poly(p, {{38, 28}, {90, 28}, {64, 64}}, sand);
    // The same sand at 0.55 alpha sets the lower half apart from the upper one; both triangles
    // meet at (64, 64).
    Poly(p, {{38, 100}, {90, 100}, {64, 64}}, Color(sand.r, sand.g, sand.b, 0.55f));
}

void EXPBoost(SpritePainter& p) {
    Poly(p, {{64, 16}, {98, 50}, {64, 112}, {30, 50}}, Color::FromRGB(80, 170, 255));
    // The lighter facet shares the gem's top and bottom points and is only narrower, so it reads
    // as a lit middle face.
    Poly(p, {{64, 16}, {76, 50}, {64, 112}, {52, 50}}, Color::FromRGB(170, 220, 255));
}

void Dodge(SpritePainter& p) {
    // The figures overlap, being 24 wide but 16 apart, so they go from faintest to solid and the
    // solid one ends up in front.
    const float alphas[] = {0.25f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float x = 40.0f + 16.0f * i;
        const Color c(1, 1, 1, alphas[i]);
        p.FillCircle({x, 38}, 11, c);
        p.FillRoundedRect(x - 12, 52, 24, 46, 10, c);
    }
}

void Absorb(SpritePainter& p) {
    const Color c = Color::FromRGB(200, 30, 60);
    p.FillCircle({64, 80}, 26, c);
    Poly(p, {{40, 74}, {64, 20}, {88, 74}}, c);
    p.FillCircle({56, 80}, 7, Color(1, 1, 1, 0.4f));
}

void SkillRangePassive(SpritePainter& p) {
    p.FillCircle(kC, 10, kWhite);
    for (int i = 0; i < 4; ++i) {
        const float a = 45.0f + 90.0f * i;
        Arrow(p, Polar(kC, 16, a), Polar(kC, 50, a), 7, kWhite);
    }
}

// ---- extras ----

void Gold(SpritePainter& p) {
    p.FillCircle(kC, 46, Color::FromRGB(250, 200, 50));
    p.Ring(kC, 34, 39, Color::FromRGB(210, 150, 30));
    p.FillRect(58, 40, 12, 48, Color::FromRGB(210, 150, 30));
}

void Heal(SpritePainter& p) {
    Heart(p, {64, 60}, 40, Color::FromRGB(240, 60, 80));
}

// The backing shape separates the groups at a glance: skills and rewards get a rounded square,
// passives a disc.
enum class Back { Square, Disc };

// One table row. `draw` paints only the picture, in canvas coordinates, and relies on the
// background being there already.
struct Icon {
    std::string name;
    Back back;
    Color colour;
    std::function<void(SpritePainter&)> draw;
};

// The order matters to callers that use indices: the 17 skills come first, then the 11 passives
// from index 17, then gold at 28 and heal at 29. The list is built anew on each call, strings and
// functions included, so keep the result rather than calling this in a loop.
std::vector<Icon> Icons() {
    using S = SkillName;
    using P = PassiveName;
    // The name comes from the enum through SkillIconName, so the atlas key follows that function
    // instead of being typed again here.
    auto skill = [](S n, Color c, std::function<void(SpritePainter&)> f) {
        return Icon{SkillIconName(n), Back::Square, c, std::move(f)};
    };
    auto passive = [](P n, Color c, std::function<void(SpritePainter&)> f) {
        return Icon{PassiveIconName(n), Back::Disc, c, std::move(f)};
    };
    return {
        skill(S::RockFlyAround, Color::FromRGB(70, 80, 60), RockFlyAround),
        skill(S::Barrel, Color::FromRGB(60, 40, 30), Barrel),
        skill(S::LightningString, Color::FromRGB(40, 40, 90), LightningString),
        skill(S::FootFire, Color::FromRGB(90, 30, 20), FootFire),
        skill(S::Cyclone, Color::FromRGB(50, 80, 100), Cyclone),
        skill(S::WhirlingBlade, Color::FromRGB(70, 30, 80), WhirlingBlade),
        skill(S::BoulderCrush, Color::FromRGB(80, 60, 40), BoulderCrush),
        skill(S::Blade, Color::FromRGB(40, 60, 80), BladeIcon),
        skill(S::BlackHole, Color::FromRGB(30, 20, 50), BlackHole),
        skill(S::Shield, Color::FromRGB(40, 60, 40), Shield),
        skill(S::Shuriken, Color::FromRGB(120, 130, 140), ShurikenIcon),
        skill(S::BouncingBomb, Color::FromRGB(110, 70, 40), BouncingBomb),
        skill(S::Snowstorm, Color::FromRGB(40, 90, 130), Snowstorm),
        skill(S::Nova, Color::FromRGB(20, 50, 90), NovaIcon),
        skill(S::SnakeRelease, Color::FromRGB(50, 50, 30), SnakeRelease),
        skill(S::Boomerang, Color::FromRGB(40, 80, 70), Boomerang),
        skill(S::BouncingBall, Color::FromRGB(50, 50, 70), BouncingBall),
        passive(P::Recovery, Color::FromRGB(60, 170, 80), Recovery),
        passive(P::MaxHealthBoost, Color::FromRGB(90, 40, 50), MaxHealthBoost),
        passive(P::DMGBoost, Color::FromRGB(170, 50, 40), DMGBoost),
        passive(P::SpeedBoost, Color::FromRGB(60, 120, 180), SpeedBoost),
        passive(P::CritChanceBoost, Color::FromRGB(200, 60, 60), CritChanceBoost),
        passive(P::CritDamageBoost, Color::FromRGB(120, 40, 20), CritDamageBoost),
        passive(P::SkillCooldownDecrease, Color::FromRGB(70, 90, 160), SkillCooldownDecrease),
        passive(P::EXPBoost, Color::FromRGB(30, 60, 110), EXPBoost),
        passive(P::Dodge, Color::FromRGB(90, 100, 110), Dodge),
        passive(P::Absorb, Color::FromRGB(60, 30, 40), Absorb),
        passive(P::SkillRange, Color::FromRGB(110, 60, 160), SkillRangePassive),
        Icon{"reward/Gold", Back::Square, Color::FromRGB(120, 80, 20), Gold},
        Icon{"reward/Heal", Back::Square, Color::FromRGB(250, 225, 225), Heal},
    };
}

void Background(SpritePainter& p, Back back, const Color& c) {
    // The rim is the fill colour lightened by 0.2 per channel and capped at 1. A channel of 250 is
    // about 0.98, so it stops at 1 instead of reaching 1.18.
    const Color rim(std::min(1.0f, c.r + 0.2f), std::min(1.0f, c.g + 0.2f), std::min(1.0f, c.b + 0.2f), 1);
    if (back == Back::Square) {
        // The rim is a full shape with a smaller one laid over it: insets of 2 and 7 leave a
        // border 5 wide, the same as on the disc.
        p.FillRoundedRect(2, 2, kS - 4, kS - 4, 20, rim);
        p.FillRoundedRect(7, 7, kS - 14, kS - 14, 16, c);
    } else {
        p.FillCircle(kC, kS / 2 - 2, rim);
        p.FillCircle(kC, kS / 2 - 7, c);
    }
}

}  // namespace

namespace {

// Headless, an icon's place in the atlas is made but nobody looks at its pixels.
void Paint(engine::Engine& e, engine::SpriteAtlas& atlas, const Icon& icon) {
    SpritePainter p = atlas.Add(icon.name, kSkillIconSize, kSkillIconSize);
    // An invalid painter has nothing to draw on, so the icon is skipped without an error.
    if (!p.valid() || e.skipUnseenWork) return;
    // The background has to come first, as it would cover the picture.
    Background(p, icon.back, icon.colour);
    icon.draw(p);
}

}  // namespace

// Adds every icon without looking for it first; the functions for missing icons are the ones that
// skip names already in the atlas.
void PaintSkillIcons(engine::Engine& e) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    for (const Icon& icon : Icons()) Paint(e, atlas, icon);
}

int SkillIconCount() {
    return static_cast<int>(Icons().size());
}

// Lets a caller spread the painting over several steps, passing 0 up to SkillIconCount() - 1. An
// index outside that range, or an icon already in the atlas, does nothing.
void PaintMissingSkillIcon(engine::Engine& e, int index) {
    // The local list must outlive `icon` below, which refers to an element inside it.
    const std::vector<Icon> icons = Icons();
    if (index < 0 || index >= static_cast<int>(icons.size())) return;
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    const Icon& icon = icons[static_cast<size_t>(index)];
    if (!atlas.Lookup(icon.name)) Paint(e, atlas, icon);
}

// Safe to repeat in one respect: names found in the atlas are passed over, so only the gaps are
// painted.
void PaintMissingSkillIcons(engine::Engine& e) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get(e);
    for (const Icon& icon : Icons())
        if (!atlas.Lookup(icon.name)) Paint(e, atlas, icon);
}

// Names come in table order, so names[i] belongs to the icon that PaintMissingSkillIcon paints for
// index i.
std::vector<std::string> SkillIconNames() {
    std::vector<std::string> names;
    for (const Icon& icon : Icons()) names.push_back(icon.name);
    return names;
}

}  // namespace game::content
