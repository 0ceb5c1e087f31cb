#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture or a plain colour on the interface. A filled image shows only `fillAmount` of itself.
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
};

}  // namespace engine
