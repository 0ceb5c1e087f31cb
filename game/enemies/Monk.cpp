/*
 * Drives the boss from the physics step, which picks an attack by reach and cooldown. A strike is
 * only an animator trigger, while a leap raises isSkilling and starts IEJump, which marks the
 * ground, waits and then speeds him up. The physics step does the sliding itself, so isSkilling
 * and currentMovementSpeed are what ties the two together.
 */
#include "game/enemies/Monk.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/GroundWarning.h"

namespace game {

namespace {
void Trigger(EnemyController* controller, const char* name) {
    if (controller && controller->enemyAnimator && controller->enemyAnimator->animator)
        controller->enemyAnimator->animator->SetTrigger(name);
}
}  // namespace

void Monk::Start() {
    EnemyBase::Start();
    SetHealthFull();
    for (EnemySkillDamage* skill : {SkillQuankNguoi, SkillDapGay}) {
        if (!skill) continue;
        skill->Damage = damage;
        skill->gameObject->SetActive(false);
    }
    rb = GetComponent<engine::Rigidbody>();
}

void Monk::BatchedPhysicsStep() {
    // A dead monk lies in his ragdoll: no slide, no more attacks.
    if (!enemyController || !gameObject->activeInHierarchy() || isDead) return;
    const float dt = engine().time.fixedDeltaTime;
    if (isSkilling) {
        if (rb) {
            engine::Vec3 ahead = transform()->forward();
            if (glm::length(ahead) > 0.00001f) ahead = glm::normalize(ahead);
            rb->MovePosition(rb->position() + ahead * currentMovementSpeed * dt);
        }
    } else {
        enemyController->LookAtTarget();
        cooldownDapgay -= dt;
        jumpCooldown -= dt;
    }

    // These checks also run during a leap, but the leap has set the cooldowns to 3 and 15 and
    // neither counts down while isSkilling is set, so no second attack starts. With both ready
    // close up, the strike wins because it is tested first.
    if (enemyController->CanAttack(kStrikeReach) && cooldownDapgay <= 0) {
        if (fxLineTuHinhNon) fxLineTuHinhNon->Play();
        cooldownDapgay = kStrikeCooldown;
        // Added, not set: a leap due in 1 s moves to 4 s.
        jumpCooldown += kCooldownPush;
        Trigger(enemyController, kStrikeTrigger);
    } else if (enemyController->CanAttack(kLeapReach) && jumpCooldown <= 0) {
        isSkilling = true;
        jumpCooldown = kLeapCooldown;
        cooldownDapgay = kStrikeCooldown;
        StartCoroutine(IEJump());
    }
}

void Monk::TimeDelaySkill() {
    cooldownDapgay = kStrikeCooldown;
    jumpCooldown += kCooldownPush;
}

void Monk::LayLeapMarks() {
    if (!leapMarks) return;
    // Zeroing the local pose under the monk snaps the marks to his place and heading; moving them
    // to his own parent, world pose kept, then leaves them behind.
    leapMarks->SetParent(transform(), false);
    leapMarks->SetLocalPosition(engine::Vec3(0));
    leapMarks->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    leapMarks->SetParent(transform()->parent(), true);
}

engine::Sequence Monk::IEJump() {
    enemyController->Stop(true);
    LayLeapMarks();
    if (fxLine) fxLine->Play();
    if (fxLanding) fxLanding->Play();
    co_await engine::WaitForSeconds(kLeapWindUp);
    // Death ends the leap where it stands: the flags stay as they are.
    if (isDead) co_return;
    // Three times the base speed while he is in the air.
    UpdateSpeed(2, 1);
    Trigger(enemyController, kLeapTrigger);
}

}  // namespace game
