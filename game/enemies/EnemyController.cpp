/*
 * Moves an enemy straight toward its target each physics step and asks the animator for the normal
 * attack once in reach. Awake caches the sibling components and Start takes the target from
 * GameController; without a target the step does nothing. The isStop flag gates the chase and is
 * also set from outside, by ragdoll mode and by the Knight's slash.
 */
#include "game/enemies/EnemyController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"

namespace game {

void EnemyController::Awake() {
    enemyAnimator = GetComponent<EnemyAnimator>();
    rb = GetComponent<engine::Rigidbody>();
    enemyBase = GetComponent<EnemyBase>();
    enemyBodyCollider = GetComponent<EnemyBodyCollider>();
}

void EnemyController::Start() {
    BatchedBehaviour::Start();
    if (GameController* gc = GameController::Instance()) target.Reset(gc->currentCharacter);
}

// Turning ragdoll mode off does not clear isStop, so re-enabling does it here; otherwise a reused
// enemy would never chase.
void EnemyController::OnEnable() { isStop = false; }

void EnemyController::BatchedPhysicsStep() {
    // Pooled enemies stay registered while switched off.
    if (!gameObject->activeInHierarchy() || !rb) return;
    // Velocity is zeroed on each stopped step, so a push cannot leave the enemy sliding.
    if (isStop) {
        rb->SetVelocity(engine::Vec3(0));
        return;
    }
    engine::Transform* t = target.Get();
    if (!t) return;

    const engine::Vec3 body = enemyBase ? enemyBase->GetPosition() : transform()->position();
    const engine::Vec3 goal = t->position();
    engine::Vec3 dir = goal - body;
    dir.y = 0;
    const float len = glm::length(dir);
    // Standing exactly on the target gives length 0; dividing by it would put NaN into the
    // position.
    dir = len > 0.00001f ? dir / len : engine::Vec3(0);

    engine::Transform* self = transform();
    engine::Vec3 p = self->position();
    if (p.y > kMaxHeight) {
        p.y = 0;
        self->SetPosition(p);
    }

    const float speed = enemyBase ? enemyBase->currentMovementSpeed : 0;
    // At speed 5 and a 0.02 s step this moves 0.1 units. p carries the height reset above.
    rb->MovePosition(p + dir * speed * engine().time.fixedDeltaTime);

    // Unlike the flattened direction, this distance includes height.
    if (glm::distance(body, goal) <= kAttackReach && enemyBase && enemyAnimator) {
        MonsterType kind = enemyBase->monsterType;
        if (kind != MonsterType::Boss && kind != MonsterType::Chicken && kind != MonsterType::ShieldBearer)
            enemyAnimator->PlayAttackNormal();
    }
}

void EnemyController::Stop(bool stop) {
    isStop = stop;
    if (rb) rb->SetKinematic(stop);
}

bool EnemyController::CanAttack(float rA) const {
    engine::Transform* t = target.Get();
    if (!t) return false;
    const engine::Vec3 body = enemyBase ? enemyBase->GetPosition() : transform()->position();
    return glm::distance(body, t->position()) <= rA;
}

void EnemyController::LookAtTarget() {
    engine::Transform* t = target.Get();
    if (!t || (enemyBase && enemyBase->isDead)) return;
    // Turning only about the vertical keeps a tall enemy from leaning at a character that is
    // knocked into the air or lies on the ground.
    engine::Vec3 goal = t->position();
    goal.y = transform()->position().y;
    if (glm::length(goal - transform()->position()) < 0.0001f) return;
    transform()->LookAt(goal);
}

}  // namespace game
