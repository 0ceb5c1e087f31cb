#include "game/skills/BoulderCrush.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"

namespace game {

void BoulderCrush::Awake() {
    SkillDamage::Awake();
    if (!col) col = GetComponent<engine::Collider>();
    if (!fx) fx = gameObject->GetComponentInChildren<engine::ParticleEffect>(true);
}

void BoulderCrush::OnEnable() {
    if (col) col->SetTrigger(false);
    if (fx) fx->Play();
}

void BoulderCrush::OnDisable() {
    engine::Tweens::Kill(transform());
}

void BoulderCrush::OnCollisionEnter(const engine::Collision& collision) {
    // Several contacts can arrive in the step it lands; the first one is the landing.
    if (!col || col->isTrigger()) return;
    col->SetTrigger(true);
    // Its own audio source in the scene; the audio manager plays it muted when sound is off.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::ExplosionCaskSmal);
    const engine::Vec3 p = transform()->position();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(p.x, p.y, p.z, kBurstFx);
    SkillDamage::OnCollisionEnter(collision);
    // It bursts where it landed rather than rising again with the rest of its flight.
    engine::Tweens::Kill(transform());
    StartCoroutine(IEDeactive(kRetireSeconds));
    if (GameController* gc = GameController::Instance()) gc->ShakeCamera(kShakeSeconds, kShakeAmount);
}

}  // namespace game
