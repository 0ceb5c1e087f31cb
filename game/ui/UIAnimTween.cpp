#include "game/ui/UIAnimTween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAnimMotion.h"

namespace game {

void UIAnimTween::OnEnable() {
    if (isScale) {
        if (timeDelay == 0) timeDelay = kDefaultPopTime;
        const engine::Vec3 s = transform()->localScale();
        if (glm::dot(s, s) < 1e-10f)
            tween_ = engine::Tweens::Scale(transform(), 1.0f, timeDelay)->SetUpdate(true);
        return;
    }
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    startAnchoredPosition = rect->anchoredPosition;
    engine::Vec2 shift{0, 0};
    if (isDown)
        shift.y = value;
    else if (isUp)
        shift.y = -value;
    else if (isLeft)
        shift.x = -value;
    else if (isRight)
        shift.x = value;
    rect->anchoredPosition = startAnchoredPosition + shift;
    tween_ = AnchorMove(rect, startAnchoredPosition, timeDelay)->SetEase(ease)->SetUpdate(true);
}

void UIAnimTween::OnDisable() {
    if (isScale) {
        tween_.Kill();
        transform()->SetLocalScale(engine::Vec3(0));
        return;
    }
    // Hidden mid-slide, the panel is put where the slide ends, or the next show would take the
    // half-way point as its rest position and drift.
    tween_.Complete();
}

}  // namespace game
