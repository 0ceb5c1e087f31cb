#include "game/core/RotateOb.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotateOb::Start() {
    transform()->SetLocalRotation(engine::math::Euler(0, r, 0));
    engine::Tweens::LocalRotate(transform(), engine::Vec3(0, 360, 0), 0.1f, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetForLooks();  // decorations and a funnel of meshes: nothing but the picture reads them
}

}  // namespace game
