/*
 * Drops pooled casks from staggered heights onto random points near the character and marks each
 * landing point as its cask sets off.
 */
#include "game/skills/M_BoulderCrush.h"

#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"

namespace game {

void M_BoulderCrush::SpawnSkill() {
    const int count = Info ? Info->quantity : 0;
    for (int i = 0; i < count; ++i) {
        engine::Transform* cask = InstanceSkillFromPool(kPoolKey);
        if (!cask) continue;
        const float fi = static_cast<float>(i);
        cask->SetPosition(transform()->position() + engine::Vec3(0, kStartHeight + kHeightStep * fi, 0));
        const engine::Vec3 q = GetPosAroundPlayer(kLandingRadius);
        // Later casks start higher and fall longer: cask 0 drops from 30 units in 0.5 s, cask 2
        // from 38 units in 0.7 s.
        engine::Tweens::Move(cask, {q.x, 0, q.z}, kFallSeconds + kFallStep * fi)
            ->SetEase(engine::Ease::Flash);
        if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(q.x, 0.1f, q.z, kMarkerFx);
    }
}

}  // namespace game
