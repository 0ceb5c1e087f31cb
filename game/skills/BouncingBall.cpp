#include "game/skills/BouncingBall.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/core/ObjectPool.h"
#include "game/player/CharacterBase.h"
#include "game/shell/AudioManager.h"

namespace game {

void BouncingBall::Awake() {
    SkillDamage::Awake();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
}

void BouncingBall::OnEnable() {
    count = 0;
    corRetire = {};
}

void BouncingBall::StartSkill() {
    if (sphereCollider) sphereCollider->SetTrigger(true);
    StartCoroutine(IESolid());
    const engine::Transform* target = characterBase ? characterBase->Target : nullptr;
    if (target) {
        engine::Vec3 d = target->position() - transform()->position();
        d.y = 0;
        // Straight above or below its target it keeps the last line.
        if (glm::length(d) > 1e-4f) {
            d = glm::normalize(d);
            dir.x = d.x;
            dir.z = d.z;
        }
    }
    dir.y = 2;
    if (!rb) return;
    // Velocity changes, set rather than pushed: a ball just taken out joins the physics only at
    // its next step, where an impulse given now would be lost.
    rb->SetVelocity(rb->velocity() + engine::Vec3{force * dir.x, force * 2, force * dir.z});
    rb->SetAngularVelocity(rb->angularVelocity() + force * dir);
}

engine::Sequence BouncingBall::IESolid() {
    co_await engine::WaitForSeconds(kTriggerSeconds);
    if (sphereCollider) sphereCollider->SetTrigger(false);
}

void BouncingBall::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->layer() == kGroundLayer) {
        const engine::Vec3 p = transform()->position();
        if (fx) {
            fx->transform()->SetPosition({p.x, kLowFxHeight, p.z});
            fx->Play();
        }
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Bouncingball);
        if (count < countBounce) {
            if (fx) fx->transform()->SetPosition({p.x, kHighFxHeight, p.z});
            dir.y = 1;
            ++count;
            if (rb) rb->SetVelocity(rb->velocity() + engine::Vec3{force * dir.x, force, force * dir.z});
        } else if (!corRetire) {
            // Its bounces are spent and it has struck nobody: it would otherwise lie there for
            // the rest of the run, one more for every firing.
            RestartRetire();
        }
    }
    SkillDamage::OnCollisionEnter(collision);
}

void BouncingBall::ColliderEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    ForceFunction(enemy, kKnockBack);
    RestartRetire();
}

void BouncingBall::RestartRetire() {
    if (corRetire) StopCoroutine(corRetire);
    corRetire = StartCoroutine(IERetire());
}

engine::Sequence BouncingBall::IERetire() {
    co_await engine::WaitForSeconds(kRetireSeconds);
    if (fxDestroy) {
        // The burst outlives the ball, so it plays from the shared effect pool's parent.
        ObjectPool* pool = ObjectPool::Instance();
        if (pool && pool->poolParent) fxDestroy->transform()->SetParent(pool->poolParent);
        fxDestroy->transform()->SetPosition(transform()->position());
        fxDestroy->Play();
    }
    corRetire = {};
    gameObject->SetActive(false);
}

}  // namespace game
