#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Maps fractions of the rect (u to the right, v upward) to screen points and texture coordinates.
struct FillFrame {
    const GraphicGeometry& g;
    Vec2 uvMin, uvMax;
    Vec2 Pos(Vec2 f) const { return g.At(f.x, 1 - f.y); }
    Vec2 Uv(Vec2 f) const { return {uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMax.y + (uvMin.y - uvMax.y) * f.y}; }
};

void AddQuad(Draw2D& out, const FillFrame& fr, const Quad2D& base, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    Quad2D q = base;
    const Vec2 f[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        q.pos[i] = fr.Pos(f[i]);
        q.uv[i] = fr.Uv(f[i]);
    }
    out.Add(q);
}

// Where a ray from the centre at `degrees` (counter-clockwise from +x) leaves the unit square.
Vec2 SquareEdge(float degrees) {
    float r = degrees * math::kDeg2Rad;
    Vec2 dir(std::cos(r), std::sin(r));
    float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2(0.5f) + dir * t;
}

// The filled wedge as triangles from the centre to consecutive points along the rect's edge: the
// start, every corner passed, the end. Each triangle goes out as a quad with its last corner
// repeated.
void RadialFill(Draw2D& out, const FillFrame& fr, const Quad2D& base, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360.0f * amount;
    const float sign = clockwise ? -1.0f : 1.0f;
    const Vec2 centre(0.5f);

    Vec2 prev = SquareEdge(start);
    // Corners sit at 45 + 90k degrees; walk them in the sweep's direction.
    float offset = std::fmod(sign * (45.0f - start), 90.0f);
    if (offset <= 0) offset += 90.0f;
    for (float travelled = offset; travelled < sweep; travelled += 90.0f) {
        Vec2 corner = SquareEdge(start + sign * travelled);
        AddQuad(out, fr, base, centre, prev, corner, corner);
        prev = corner;
    }
    Vec2 end = SquareEdge(start + sign * sweep);
    AddQuad(out, fr, base, centre, prev, end, end);
}

}  // namespace

void Image::AppendQuads(UISystem& ui, const GraphicGeometry& geometry, Draw2D& out) {
    Quad2D base;
    base.color = drawColor();
    if (base.color.a <= 0) return;
    base.clip = geometry.clip;
    FillFrame fr{geometry, {0, 0}, {1, 1}};
    if (!sprite.empty()) {
        if (const Sprite* s = ui.FindSprite(sprite)) {
            base.texture = s->texture;
            fr.uvMin = s->uvMin;
            fr.uvMax = s->uvMax;
        }
    }

    if (type == Type::Simple || fillAmount >= 1) {
        AddQuad(out, fr, base, {0, 1}, {1, 1}, {1, 0}, {0, 0});
        return;
    }
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float x0 = fillOrigin == 1 ? 1 - f : 0, x1 = fillOrigin == 1 ? 1 : f;
            AddQuad(out, fr, base, {x0, 1}, {x1, 1}, {x1, 0}, {x0, 0});
            break;
        }
        case FillMethod::Vertical: {
            float y0 = fillOrigin == 1 ? 1 - f : 0, y1 = fillOrigin == 1 ? 1 : f;
            AddQuad(out, fr, base, {0, y1}, {1, y1}, {1, y0}, {0, y0});
            break;
        }
        case FillMethod::Radial360: RadialFill(out, fr, base, f, fillOrigin, fillClockwise); break;
    }
}

}  // namespace engine
