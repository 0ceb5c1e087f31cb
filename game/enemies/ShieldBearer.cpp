#include "game/enemies/ShieldBearer.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/enemies/AnimSkill.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"

namespace game {

namespace {
constexpr const char* kWalkState = "Run";
}

void ShieldBearer::Awake() {
    EnemyBase::Awake();
    shieldSwing_ = GetComponentInChildren<AnimSkill>(true);
}

void ShieldBearer::OnEnable() {
    EnemyBase::OnEnable();
    isAttaking = false;
    if (shieldSwing_) shieldSwing_->ActiveSkill(false);
    // An animator switched off mid-ram would play the rest of it, and its end would release a
    // later ram early: the bearer comes back walking.
    EnemyAnimator* anim = enemyController ? enemyController->enemyAnimator : nullptr;
    if (anim && anim->animator && anim->animator->FindState(kWalkState)) {
        anim->animator->ResetTrigger(EnemyAnimator::kAttackTrigger);
        anim->animator->Play(kWalkState);
    }
}

void ShieldBearer::BatchedPhysicsStep() {
    // Pooled enemies stay registered while switched off.
    if (!enemyController || !gameObject->activeInHierarchy()) return;
    EnemyAnimator* anim = enemyController->enemyAnimator;
    if (!(anim && anim->getingUp)) enemyController->LookAtTarget();
    if (isAttaking || isDead || !enemyController->CanAttack(kShieldReach)) return;
    isAttaking = true;
    enemyController->Stop(true);
    if (anim) anim->PlayAttackNormal();
}

}  // namespace game
