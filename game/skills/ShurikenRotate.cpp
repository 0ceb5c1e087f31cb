#include "game/skills/ShurikenRotate.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShurikenRotate::OnEnable() {
    engine::Tweens::Kill(transform());
    transform()->SetLocalEulerAngles({0, static_cast<float>(r), 0});
    engine::Tweens::LocalRotate(transform(), {0, 360, 0}, kSpinSeconds, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1)
        ->SetForLooks();  // the model's spin; the shuriken's hit sphere is on its root
}

void ShurikenRotate::OnDisable() {
    engine::Tweens::Kill(transform());
}

}  // namespace game
