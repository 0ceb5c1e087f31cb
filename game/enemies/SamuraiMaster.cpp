/*
 * Runs one attack at a time, with isSkilling as the lock: the physics step raises it before
 * starting a sequence, and until it clears, neither cooldown counts and no attack is chosen. The
 * sequences stop his walk and clear isLookTarget to fix his heading. The slash undoes all of this
 * itself after its hold, while the strike leaves that to its clip.
 */
#include "game/enemies/SamuraiMaster.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/GroundWarning.h"

namespace game {

namespace {
void Trigger(EnemyController* controller, const char* name) {
    if (controller && controller->enemyAnimator && controller->enemyAnimator->animator)
        controller->enemyAnimator->animator->SetTrigger(name);
}
}  // namespace

void SamuraiMaster::Start() {
    EnemyBase::Start();
    SetHealthFull();
    // Without enemyInfo this stays at 0 and the first strike comes as soon as the character is in
    // reach.
    attackCooldown = enemyInfo ? enemyInfo->attackCountdown : attackCooldown;
}

void SamuraiMaster::BatchedPhysicsStep() {
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    if (isLookTarget) enemyController->LookAtTarget();
    if (isSkilling) return;
    const float dt = engine().time.fixedDeltaTime;
    attackCooldown -= dt;
    attack2Cooldown -= dt;
    if (enemyController->CanAttack(kStrikeReach) && attackCooldown <= 0) {
        isSkilling = true;
        StartCoroutine(IESkill1());
        attackCooldown = kStrikeCooldown;
    } else if (enemyController->CanAttack(kSlashReach) && attack2Cooldown <= 0) {
        isSkilling = true;
        // Counting resumes only after the 2 s hold, so slashes start at least 14 s apart.
        attack2Cooldown = kSlashCooldown;
        StartCoroutine(IESkill2());
    }
}

engine::Sequence SamuraiMaster::IESkill1() {
    if (fxLine1) fxLine1->Play();
    enemyController->Stop(true);
    isLookTarget = false;
    co_await engine::WaitForSeconds(kStrikeWindUp);
    // Death ends the attack where it stands: the flags stay as they are.
    if (isDead) co_return;
    // The clip's end event releases him.
    Trigger(enemyController, kStrikeTrigger);
}

engine::Sequence SamuraiMaster::IESkill2() {
    for (GroundWarning* line : fxLines)
        if (line) line->Play();
    // The heading is fixed as the lines appear, so the waves follow the paths shown.
    isLookTarget = false;
    Trigger(enemyController, kSlashTrigger);
    enemyController->Stop(true);
    co_await engine::WaitForSeconds(kSlashHold);
    if (isDead) co_return;
    enemyController->Stop(false);
    isSkilling = false;
    isLookTarget = true;
}

}  // namespace game
