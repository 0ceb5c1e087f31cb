#include "game/enemies/Knight.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

void Knight::OnEnable() {
    EnemyBase::OnEnable();
    IsRecoverFullHp = false;
    if (skillOb)
        if (auto* sword = skillOb->GetComponent<EnemySkillDamage>()) sword->Damage = damage;
    // Switching off stopped the last loop wherever it was; a shield it left up would otherwise
    // never come down (a boss left far behind is switched off and on again to bring it back).
    SetShield(false);
    if (shieldLoop) StopCoroutine(shieldLoop);
    shieldLoop = StartCoroutine(IEShieldOn());
}

void Knight::OnDisable() {
    EnemyBase::OnDisable();
    shieldLoop = {};
}

void Knight::SetShield(bool on) {
    IsShieldOn = on;
    if (shieldBubble) shieldBubble->SetActive(on);
}

engine::Sequence Knight::IEShieldOn() {
    while (true) {
        if (!IsShieldOn) {
            if (fxShield) fxShield->Play();
            SetShield(true);
            co_await engine::WaitForSeconds(kShieldOnSeconds);
            SetShield(false);
        }
        co_await engine::WaitForSeconds(kShieldOffSeconds);
    }
}

void Knight::BatchedPhysicsStep() {
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    enemyController->LookAtTarget();
    if (!enemyController->CanAttack(kReach)) return;
    attackRate -= engine().time.fixedDeltaTime;
    if (attackRate > 0) return;
    attackRate = kSlashInterval;
    if (fxLine) fxLine->Play();
    if (EnemyAnimator* anim = enemyController->enemyAnimator)
        if (anim->animator) anim->animator->SetTrigger(EnemyAnimator::kAttackTrigger);
    StartCoroutine(IESlash());
}

engine::Sequence Knight::IESlash() {
    // Only the flag: the body stays simulated, so the crowd still meets a solid knight.
    enemyController->SetIsStop(true);
    co_await engine::WaitForSeconds(kSlashHold);
    enemyController->SetIsStop(false);
}

void Knight::UpdateHealthF() {
    if (IsRecoverFullHp || maxHealthBase <= 0 || currentHealth / maxHealthBase >= 0.5f) return;
    if (fxHeal) fxHeal->Play();
    SetHealthFull();
    IsRecoverFullHp = true;
}

}  // namespace game
