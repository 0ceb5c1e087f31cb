#include "game/enemies/NinjaEnemy.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/ShurikenNinja.h"

namespace game {

bool NinjaEnemy::Downed() const {
    if (isDead) return true;
    // A body getting up keeps the heading its ragdoll gave it, or the stand-up would spin.
    return enemyController && enemyController->enemyAnimator && enemyController->enemyAnimator->getingUp;
}

void NinjaEnemy::BatchedPhysicsStep() {
    // Pooled enemies stay registered while switched off.
    if (!enemyController || !gameObject->activeInHierarchy() || Downed()) return;
    enemyController->LookAtTarget();
    if (!enemyController->CanAttack(rangeAttack)) return;
    attackRate -= engine().time.fixedDeltaTime;
    if (attackRate > 0) return;
    attackRate = kVolleyCountdown;
    StartCoroutine(Attack());
}

engine::Sequence NinjaEnemy::Attack() {
    for (int i = 0; i < kVolleyThrows; ++i) {
        // The character leaving reach does not cut a volley short; falling down does.
        if (Downed()) co_return;
        Throw();
        if (i + 1 < kVolleyThrows) co_await engine::WaitForSeconds(kThrowInterval);
    }
}

void NinjaEnemy::Throw() {
    if (!shuriken || !shootPos) return;
    ObjectPool* pool = ObjectPool::Instance();
    engine::GameObject* copy = engine().Instantiate(*shuriken, pool ? pool->poolParent : nullptr);
    if (!copy) return;
    engine::Transform* t = &copy->transform;
    t->SetLocalScale(t->localScale() * kShurikenScale);
    t->SetPosition(GetPosition());
    if (auto* hit = copy->GetComponent<EnemySkillDamage>()) hit->Damage = damage;

    // The spread turns each shuriken on itself only: every one flies at the same point.
    const engine::Vec3 aim = shootPos->forward();
    const float yaw = glm::degrees(std::atan2(aim.x, aim.z)) +
                      static_cast<float>(engine().random.Range(kYawSpreadMin, kYawSpreadEnd));
    t->SetRotation(engine::math::Euler(0, yaw, 0));
    copy->SetActive(true);
    engine::Tweens::Move(t, shootPos->position() + aim * kThrowDistance, kFlightSeconds);
    // Thrown copies are made fresh for every throw; once out of the air they are not needed.
    engine().Destroy(copy, ShurikenNinja::kLifetimeSeconds + 1);
}

}  // namespace game
