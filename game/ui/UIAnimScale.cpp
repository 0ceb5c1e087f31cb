/*
 * Each enable resets the scale before tweening, so the pulse starts from the same height wherever
 * the last one stopped.
 */
#include "game/ui/UIAnimScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIAnimScale::OnEnable() {
    transform()->SetLocalScale(engine::Vec3(1, 0.6f, 1));
    pulse_ = engine::Tweens::ScaleY(transform(), 2, 0.3f)->SetLoops(-1, engine::LoopType::Yoyo);
}

void UIAnimScale::OnDisable() { pulse_.Kill(); }

}  // namespace game
