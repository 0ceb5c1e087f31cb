#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map (linear part plus offset). The interface uses it to carry layout coordinates
// to screen pixels through each rect's scale and rotation about its pivot.
struct Affine2 {
    // Columns of the linear part: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }

    Affine2 operator*(const Affine2& o) const {
        Affine2 r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }

    Affine2 Inverse() const {
        float det = Determinant();
        // A rect scaled to nothing has no inverse; nothing can be hit inside it anyway.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        Affine2 r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }

    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scale then rotate (counter-clockwise degrees, y up) about `pivot`.
    static Affine2 ScaleRotateAbout(Vec2 pivot, Vec2 scale, float degrees);
};

inline Affine2 Affine2::ScaleRotateAbout(Vec2 pivot, Vec2 scale, float degrees) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
        float r = degrees * math::kDeg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine2 m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
    m.tx = pivot.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = pivot.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

}  // namespace engine
