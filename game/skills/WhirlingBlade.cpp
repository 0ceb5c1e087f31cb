/*
 * Spins the object while it is switched on, and bounds that time with a sequence that waits
 * ExitTime and then switches it off.
 */
#include "game/skills/WhirlingBlade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/shell/AudioManager.h"

namespace game {

void WhirlingBlade::OnEnable() {
    engine::Tweens::Kill(transform());
    transform()->SetLocalEulerAngles(engine::Vec3(0));
    // A full turn ends in the pose it began with; FastBeyond360 makes the tween travel all 360
    // degrees.
    engine::Tweens::LocalRotate(transform(), {0, 360, 0}, kSpinSeconds, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1);
}

void WhirlingBlade::OnDisable() {
    engine::Tweens::Kill(transform());
}

void WhirlingBlade::ShowSkill() {
    if (corLife) StopCoroutine(corLife);
    corLife = StartCoroutine(IELife());
}

engine::Sequence WhirlingBlade::IELife() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->PlaySound(soundType::spinhand);
    gameObject->SetActive(true);
    co_await engine::WaitForSeconds(ExitTime);
    // Cleared before the switch-off, so the next ShowSkill has no finished sequence to stop.
    corLife = {};
    if ((audio = AudioManager::Instance())) audio->PlaySound(soundType::spinhand, true);
    gameObject->SetActive(false);
}

}  // namespace game
