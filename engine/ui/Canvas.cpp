/*
 * Works out a canvas's scale from the screen size and keeps the canvas registered with UISystem
 * while enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFor(Vec2 screenSize) const {
    float sx = referenceSize.x > 0 ? screenSize.x / referenceSize.x : 1;
    float sy = referenceSize.y > 0 ? screenSize.y / referenceSize.y : 1;
    switch (scaleMode) {
        case ScaleMode::MatchWidth: return sx;
        case ScaleMode::MatchHeight: return sy;
        case ScaleMode::Fit: break;
    }
    // A 1080x1920 reference on a 1080x2400 screen gives ratios 1 and 1.25, so Fit returns 1.
    return std::min(sx, sy);
}

void Canvas::OnEnable() { UISystem::Get(engine()).AddCanvas(this); }

void Canvas::OnDisable() {
    if (UISystem* ui = engine().FindSystem<UISystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
