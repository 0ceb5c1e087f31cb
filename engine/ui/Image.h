#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture or a plain colour on the interface. A filled image shows only `fillAmount` of itself:
// horizontal fills grow from the left (origin 0) or the right (1), vertical ones from the bottom
// (0) or the top (1), radial ones sweep around the centre from the bottom (0), right (1), top (2)
// or left (3), clockwise unless `fillClockwise` is off.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // name in the icon atlas; empty for a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0 to 1
    bool fillClockwise = true;
    int fillOrigin = 0;

    void SetFillAmount(float v) { fillAmount = v < 0 ? 0 : (v > 1 ? 1 : v); }

    void AppendQuads(UISystem& ui, const GraphicGeometry& geometry, Draw2D& out) override;
};

}  // namespace engine
