#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Draw2D.h"

namespace engine {

class UISystem;

// Where a graphic is drawn this frame: its rect's screen corners (top-left, top-right,
// bottom-right, bottom-left), the clip rectangle, its size in canvas units and the screen pixels
// per canvas unit.
struct GraphicGeometry {
    Vec2 corners[4];
    Rect clip{0, 0, 1e9f, 1e9f};
    Vec2 size{0, 0};
    float pixelScale = 1;

    // A point of the rect from fractions of its width (left to right) and height (top to bottom).
    Vec2 At(float u, float v) const { return corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v; }
};

// Something the interface draws: it has a colour whose alpha fades it. Raycast targets are what
// pointers hit; the topmost one under a pointer decides who gets the event.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies `color` when drawn; buttons show their pressed and disabled states with it, so
    // fades and colour changes of `color` stay the game's own.
    Color tint = Color::White();

    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    // Appends this graphic's quads for this frame.
    virtual void AppendQuads(UISystem& /*ui*/, const GraphicGeometry& /*geometry*/, Draw2D& /*out*/) {}
};

}  // namespace engine
