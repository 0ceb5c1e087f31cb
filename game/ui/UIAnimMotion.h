#pragma once
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Interface panels are placed by their anchored position, not by their Transform, so the
// entrance and coin animations move that value. The tween is bound to the rect: it ends with it.
inline engine::Tween* AnchorMove(engine::RectTransform* rect, engine::Vec2 end, float duration) {
    return engine::Tweens::To([rect] { return engine::Vec3(rect->anchoredPosition, 0); },
                              [rect](const engine::Vec3& v) { rect->anchoredPosition = engine::Vec2(v); },
                              engine::Vec3(end, 0), duration)
        ->SetTarget(rect);
}

}  // namespace game
