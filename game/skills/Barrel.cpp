#include "game/skills/Barrel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"

namespace game {

void Barrel::Awake() {
    SkillDamage::Awake();
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void Barrel::ShowCask(bool on) {
    if (meshRenderer) meshRenderer->gameObject->SetActive(on);
}

void Barrel::OnEnable() {
    exploded_ = false;
    if (sphereCollider) sphereCollider->SetEnabled(false);
    ShowCask(true);
    if (rb) {
        rb->SetConstraints(engine::kFreezeNone);
        rb->SetVelocity(engine::Vec3(0));
        rb->SetAngularVelocity(engine::Vec3(0));
    }
}

void Barrel::OnDisable() {
    engine::Tweens::Kill(transform());
}

void Barrel::OnCollisionEnter(const engine::Collision& collision) {
    SkillDamage::OnCollisionEnter(collision);
    const engine::Vec3 p = transform()->position();
    // A stronger cask throws a bigger blast.
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFxFromPool(p.x, 1, p.z, kBlastFx, 1 + Damage / 1000);
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(kShakeSeconds, kShakeAmount);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::ExplosionCask);
    if (sphereCollider) sphereCollider->SetEnabled(true);
    ShowCask(false);
    // The blast stays where it went off.
    engine::Tweens::Kill(transform());
    // The blast holds its place while the crowd is shoved out of it, so each enemy touches it
    // once rather than again and again as the cask is jostled.
    if (rb) {
        rb->SetVelocity(engine::Vec3(0));
        rb->SetConstraints(engine::kFreezeAll);
    }
    exploded_ = true;
    StartCoroutine(IEDeactive(kExplosionWindow));
}

}  // namespace game
