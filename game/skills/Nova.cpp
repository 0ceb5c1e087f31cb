/*
 * Plays one blast for each time the object is switched on. OnEnable arms the sphere and restarts
 * the visuals; IELife, started separately once the object is active, disarms the sphere after the
 * hit window and later switches the object off.
 */
#include "game/skills/Nova.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/shell/AudioManager.h"

namespace game {

namespace {
constexpr float kRingStartScale = 0.15f;
}

void Nova::Awake() {
    SkillDamage::Awake();
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    if (!fx) fx = gameObject->GetComponentInChildren<engine::ParticleEffect>(true);
}

void Nova::OnEnable() {
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (fx) fx->Play();
    if (ring) {
        // A tween left from an earlier blast would otherwise keep scaling the ring against the new
        // one.
        engine::Tweens::Kill(ring);
        ring->SetLocalScale(engine::Vec3(kRingStartScale));
        engine::Tweens::Scale(ring, 1.0f, kHitWindow)->SetEase(engine::Ease::OutQuad);
    }
}

void Nova::TriggerEnemy(EnemyBodyCollider* enemy) {
    DamagedEnemy(enemy);
    ForceFunction(enemy, kKnockBack);
}

engine::Sequence Nova::IELife() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Nova);
    co_await engine::WaitForSeconds(kHitWindow);
    // Only the sphere goes off here; the object stays on for the fade, about 2.2 s in all.
    if (sphereCollider) sphereCollider->SetEnabled(false);
    co_await engine::WaitForSeconds(kFadeSeconds);
    TurnOff();
}

void Nova::TurnOff() {
    gameObject->SetActive(false);
}

}  // namespace game
