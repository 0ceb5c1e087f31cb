/*
 * Paces the throws: each physics step turns the boss to its target and, while that is in reach,
 * runs a timer whose end fires the attack trigger.
 */
#include "game/enemies/Bomber.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"

namespace game {

void Bomber::Start() {
    EnemyBase::Start();
    currentHealth = maxHealthBase;
    currentMovementSpeed = movementSpeedBase;
    // Sets only the first wait, and 0 means a throw at the first step in reach; later waits use
    // kThrowInterval.
    attackRate = enemyInfo ? enemyInfo->attackCountdown : 0;
}

void Bomber::BatchedPhysicsStep() {
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    enemyController->LookAtTarget();
    if (!enemyController->CanAttack(rangeAttack)) return;
    attackRate -= engine().time.fixedDeltaTime;
    if (attackRate > 0) return;
    attackRate = kThrowInterval;
    if (EnemyAnimator* anim = enemyController->enemyAnimator)
        if (anim->animator) anim->animator->SetTrigger(EnemyAnimator::kAttackTrigger);
}

}  // namespace game
