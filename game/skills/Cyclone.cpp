/*
 * Sends a tornado off on two tweens, one for travel and one for spin, beside a timed retirement.
 * StartSkill2 clears the previous tweens and countdown first, so it can be called again on a
 * running tornado. Enemies it meets are hit and thrown upward by ColliderEnemy.
 */
#include "game/skills/Cyclone.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"

namespace game {

void Cyclone::Awake() {
    SkillDamage::Awake();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void Cyclone::OnDisable() {
    engine::Tweens::Kill(transform());
}

void Cyclone::ColliderEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    ForceUpFunction(enemy, kKnockUp);
}

void Cyclone::StartSkill2() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Tornado);
    engine::Vec3 d = engine().random.insideUnitSphere();
    d.y = 0;
    const float len = glm::length(d);
    // A random vector that points almost straight up flattens to nearly nothing, so +Z stands in
    // for it.
    direction = len > 1e-5f ? d / len : engine::Vec3(0, 0, 1);
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    // Linear: at its even pace it has gone about 11 units when it blows apart.
    engine::Tweens::Move(t, t->position() + kTravel * direction, kTravelTimeFactor * duration)
        ->SetEase(engine::Ease::Linear);
    // Endless: each one-second loop adds another 200 degrees, until the tweens on this transform
    // are killed.
    engine::Tweens::Rotate(t, {0, kSpinDegrees, 0}, 1, engine::RotateMode::LocalAxisAdd)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Incremental);
    if (corDeactive) StopCoroutine(corDeactive);
    // With the default duration of 5 it retires after 5.5 s, well inside the 25 s travel tween.
    corDeactive = StartCoroutine(IEDeactive(duration + 0.5f));
}

engine::Sequence Cyclone::IEDeactive(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    corDeactive = {};
    if (fxDestroy) {
        ObjectPool* pool = ObjectPool::Instance();
        // Moved out from under the tornado, so that switching the tornado off does not hide the
        // effect.
        if (pool && pool->poolParent) fxDestroy->transform()->SetParent(pool->poolParent);
        fxDestroy->transform()->SetPosition(transform()->position() + engine::Vec3(0, kEndFxHeight, 0));
        fxDestroy->gameObject->SetActive(true);
        fxDestroy->Play();
    }
    gameObject->SetActive(false);
}

}  // namespace game
