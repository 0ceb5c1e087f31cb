/*
 * Runs the boss as a small cycle: face the target, count down while it is in reach, swing,
 * recover. The physics step owns the countdown and clears canAttack when a swing starts; the
 * swing's coroutine stops the boss, releases it and sets canAttack again. While canAttack is false
 * the step neither turns the boss nor counts.
 */
#include "game/enemies/AxeBoss.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/GroundWarning.h"

namespace game {

void AxeBoss::Start() {
    EnemyBase::Start();
    SetHealthFull();
    currentMovementSpeed = movementSpeedBase;
    if (enemyInfo) attackCountdown = enemyInfo->attackCountdown;
    // Lets OnEnable tell a later re-enable from one that comes before this setup has run.
    started_ = true;
}

void AxeBoss::OnEnable() {
    EnemyBase::OnEnable();
    // Switched off and on again alive (brought back near a character that ran off), a swing that
    // was cut short must not leave the boss rooted and unable to swing for good.
    if (started_ && !isDead) {
        canAttack = true;
        if (enemyController) enemyController->Stop(false);
        if (warning) warning->Stop();
    }
}

void AxeBoss::BatchedPhysicsStep() {
    if (!enemyController || isDead || !gameObject->activeInHierarchy()) return;
    if (canAttack) enemyController->LookAtTarget();
    if (!canAttack || !enemyController->CanAttack(rangeAttack)) return;
    // Reached only with the target in reach, so stepping out pauses the countdown and doesn't
    // reset it.
    attackCountdown -= engine().time.fixedDeltaTime;
    if (attackCountdown > 0) return;
    canAttack = false;
    if (enemyInfo) attackCountdown = enemyInfo->attackCountdown;
    if (skillPos)
        if (ObjectPool* pool = ObjectPool::Instance()) {
            // Sampled once at the wind-up, so the marker is placed where the swing was aimed.
            const engine::Vec3 p = skillPos->position();
            pool->SpawnFxFromPool(p.x, p.y, p.z, "skillTron", kMarkerScale);
        }
    Attack();
}

void AxeBoss::Attack() {
    if (warning) warning->Play();
    if (enemyController && enemyController->enemyAnimator) enemyController->enemyAnimator->PlayAttackNormal();
    StartCoroutine(IEAttack());
}

engine::Sequence AxeBoss::IEAttack() {
    if (enemyController) enemyController->Stop(true);
    co_await engine::WaitForSeconds(kStandSeconds);
    if (enemyController) enemyController->Stop(false);
    // Walking resumes at 1.5 s and canAttack returns at 2 s. With an attackCountdown of 3, the
    // next swing comes about 5 s after this one at the earliest.
    co_await engine::WaitForSeconds(kRecoverSeconds);
    canAttack = true;
}

}  // namespace game
