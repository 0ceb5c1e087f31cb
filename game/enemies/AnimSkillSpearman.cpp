/*
 * Adds the leap's landing to the shared attack events: stopping the boss, placing the dust and
 * shaking the camera wrap around the base handlers that deal with the attack object. A further
 * event, registered here, lowers the animator's leap flag.
 */
#include "game/enemies/AnimSkillSpearman.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyController.h"
#include "game/shell/AudioManager.h"

namespace game {

void AnimSkillSpearman::Awake() {
    AnimSkill::Awake();
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler(kEndJumpEvent, [animator] { animator->SetBool(kJumpFlag, false); });
}

void AnimSkillSpearman::Attack() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Spearimpact);
    if (m_EnemyBase && m_EnemyBase->enemyController) m_EnemyBase->enemyController->Stop(true);
    if (fx && skillOb) {
        // Parent first, position second: with false the world position isn't kept, so the position
        // set next is the one that counts.
        if (ObjectPool* pool = ObjectPool::Instance()) fx->transform()->SetParent(pool->transform(), false);
        fx->transform()->SetPosition(skillOb->transform.position() + engine::Vec3(0, 0.5f, 0));
    }
    AnimSkill::Attack();
}

void AnimSkillSpearman::EndAttack() {
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(0.2f, 0.7f);
    AnimSkill::EndAttack();
    // Zero offset and identity rotation line the model up with its parent again after the leap.
    transform()->SetLocalPosition(engine::Vec3(0));
    transform()->SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

}  // namespace game
