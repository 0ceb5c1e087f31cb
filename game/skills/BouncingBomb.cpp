/*
 * Runs a bomb from lit fuse to blast. Enabling it starts IEFuse, which waits, calls EndSkill and
 * switches the object off; StartSkill2 gives the push separately. Bumps during the fuse arrive
 * through ColliderEnemy, while the blast finds its enemies with an overlap query. The burning_
 * flag tells OnDisable whether the hiss still has to be ended.
 */
#include "game/skills/BouncingBomb.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/player/CharacterBase.h"
#include "game/shell/AudioManager.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeAmount = 0.5f;
}  // namespace

void BouncingBomb::Awake() {
    SkillDamage::Awake();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void BouncingBomb::OnEnable() {
    exploded = false;
    if (sphereCollider) sphereCollider->SetEnabled(false);
    if (fx) fx->Play();
    StartCoroutine(IEFuse());
}

void BouncingBomb::OnDisable() {
    if (fx) fx->Stop();
    // A fuse cut short (a new firing, the end of the run) takes its hiss with it.
    if (burning_)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Boomburning, true);
    burning_ = false;
}

void BouncingBomb::StartSkill2() {
    engine::Vec3 d = transform()->forward();
    if (const engine::Transform* target = characterBase ? characterBase->Target : nullptr)
        d = transform()->position() - target->position();
    d.y = 0;
    // Normalizing a near-zero vector would give invalid numbers, so a bomb right above or below
    // its target rolls along +Z. From (3, 0, 4) with the target at the origin, d is (0.6, 0, 0.8)
    // and the push adds (6, 0, 8).
    d = glm::length(d) > 1e-4f ? glm::normalize(d) : engine::Vec3(0, 0, 1);
    if (!rb) return;
    rb->SetVelocity(rb->velocity() + d * kPush);
    rb->SetAngularVelocity(rb->angularVelocity() + d * kSpin);
}

engine::Sequence BouncingBomb::IEFuse() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Boomburning);
    burning_ = true;
    co_await engine::WaitForSeconds(kFuseSeconds);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Boomburning, true);
    // Cleared before the object is switched off, so OnDisable does not end the hiss again.
    burning_ = false;
    EndSkill();
    gameObject->SetActive(false);
}

std::vector<EnemyBodyCollider*> BouncingBomb::EnemiesInBlast() const {
    std::vector<EnemyBodyCollider*> out;
    if (!sphereCollider) return out;
    const engine::Vec3 centre = transform()->position();
    const engine::Vec3 s = transform()->lossyScale();
    // The largest axis scale sets the reach: a radius of 2 under a scale of (1, 1, 3) gives 6.
    const float radius = sphereCollider->radius() * std::max({s.x, s.y, s.z});
    for (engine::Collider* c : engine::PhysicsWorld::Get(engine()).OverlapSphere(centre, radius)) {
        EnemyBodyCollider* enemy = c ? ActiveEnemyOf(c->gameObject) : nullptr;
        // An enemy with several colliders inside turns up once for each, and the search keeps only
        // the first.
        if (enemy && std::find(out.begin(), out.end(), enemy) == out.end()) out.push_back(enemy);
    }
    return out;
}

void BouncingBomb::EndSkill() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Boomburning, true);
    const engine::Vec3 p = transform()->position();
    // A stronger bomb throws a bigger blast.
    const float size = 1 + damage2 / 300.0f;
    // With damage2 at 150 the size is 1 + 150 / 300 = 1.5.
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y, p.z, kBlastFx, size);
    // Must come before the hits below, since DamagedEnemy is handed only the enemy and not an
    // amount.
    Damage = damage2;
    exploded = true;
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::bombexplosion);
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(kShakeSeconds, kShakeAmount);
    // The bomb is gone in the same step, before any contact of the opened sphere could be
    // reported, so the blast asks the physics who is inside.
    for (EnemyBodyCollider* enemy : EnemiesInBlast()) {
        DamagedEnemy(enemy);
        ForceFunction(enemy, kKnockBack);
    }
}

void BouncingBomb::ColliderEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    ForceFunction(enemy, kKnockBack);
}

}  // namespace game
