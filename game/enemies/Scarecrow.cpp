/*
 * Casts on a countdown that runs only while the character is in reach. CanSkill is the lock
 * between the physics step, which clears it to start a cast, and the cast sequence, which sets it
 * again after its wait; OnEnable sets it too, for a cast that never reached its end.
 */
#include "game/enemies/Scarecrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/GroundWarning.h"

namespace game {

void Scarecrow::Start() {
    EnemyBase::Start();
    if (enemyInfo) attackRate = enemyInfo->attackCountdown;
    // Lets OnEnable tell a return from the first enabling, when there is no cast to clean up.
    started_ = true;
}

void Scarecrow::OnEnable() {
    EnemyBase::OnEnable();
    // Brought back alive after being switched off mid-cast: the cut cast must not leave it rooted
    // and unable to cast again.
    if (started_ && !isDead) {
        CanSkill = true;
        if (enemyController) enemyController->Stop(false);
        for (GroundWarning* w : warnings)
            if (w) w->Stop();
    }
}

void Scarecrow::BatchedPhysicsStep() {
    if (!enemyController || isDead || !gameObject->activeInHierarchy()) return;
    enemyController->LookAtTarget();
    if (!enemyController->CanAttack(rangeAttack)) return;
    attackRate -= engine().time.fixedDeltaTime;
    // The countdown goes on during a cast, so CanSkill keeps a short one from overlapping casts.
    // Without enemyInfo it alone spaces them, 0.9 s apart.
    if (attackRate > 0 || !CanSkill) return;
    CanSkill = false;
    if (enemyInfo) attackRate = enemyInfo->attackCountdown;
    Attack();
}

void Scarecrow::Attack() {
    StartCoroutine(IESkillCyclone());
}

engine::Sequence Scarecrow::IESkillCyclone() {
    for (engine::ParticleEffect* fx : particleSystems)
        if (fx && !fx->isPlaying()) fx->Play();
    for (GroundWarning* w : warnings)
        if (w) w->Play();
    if (enemyController) enemyController->Stop(true);
    if (enemyController && enemyController->enemyAnimator) enemyController->enemyAnimator->PlayAttackNormal();
    co_await engine::WaitForSeconds(kCastSeconds);
    if (enemyController) enemyController->Stop(false);
    CanSkill = true;
}

}  // namespace game
