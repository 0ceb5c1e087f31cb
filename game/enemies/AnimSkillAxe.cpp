#include "game/enemies/AnimSkillAxe.h"

#include "game/core/CameraFollowTarget.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"

namespace game {

void AnimSkillAxe::Attack() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Bossaxe);
    if (fx && skillOb) {
        // The burst is left on the ground where the axe fell, whatever the boss does next.
        if (ObjectPool* pool = ObjectPool::Instance()) fx->transform()->SetParent(pool->transform(), false);
        fx->transform()->SetPosition(skillOb->transform.position() + engine::Vec3(0, 1, 0));
    }
    if (GameController* gc = GameController::Instance())
        if (gc->mainCamera) gc->mainCamera->ShakeCamera(kShakeSeconds, kShakeAmount);
    AnimSkill::Attack();
}

void AnimSkillAxe::EndAttack() {
    AnimSkill::EndAttack();
}

}  // namespace game
