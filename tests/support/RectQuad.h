#pragma once
#include "engine/render/Draw2D.h"

namespace testsupport {

// An interface quad covering `r` with the whole of texture `t` (0 for a plain colour).
inline engine::Quad2D RectQuad(engine::Rect r, engine::Color c, engine::TextureId t = 0,
                               engine::Rect clip = engine::Quad2D{}.clip) {
    engine::Quad2D q;
    q.pos[0] = engine::Vec2(r.x, r.y);
    q.pos[1] = engine::Vec2(r.x + r.w, r.y);
    q.pos[2] = engine::Vec2(r.x + r.w, r.y + r.h);
    q.pos[3] = engine::Vec2(r.x, r.y + r.h);
    q.uv[0] = engine::Vec2(0, 0);
    q.uv[1] = engine::Vec2(1, 0);
    q.uv[2] = engine::Vec2(1, 1);
    q.uv[3] = engine::Vec2(0, 1);
    q.color = c;
    q.texture = t;
    q.clip = clip;
    return q;
}

}  // namespace testsupport
