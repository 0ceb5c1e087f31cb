/*
 * Launches a shuriken along its facing with a tween, while a timer switches it off.
 */
#include "game/skills/Shuriken.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/shell/AudioManager.h"

namespace game {

void Shuriken::StartSkill(const engine::Vec3& angles) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Shuriken);
    engine::Transform* t = transform();
    t->SetLocalEulerAngles(angles);
    const engine::Vec3 end = t->position() + t->forward() * kFlightDistance;
    // The tween takes an end point in the parent's space, so the world point is converted first;
    // without a parent both are the same.
    const engine::Vec3 localEnd = t->parent() ? t->parent()->InverseTransformPoint(end) : end;
    engine::Tweens::LocalMove(t, localEnd, kFlightSeconds);
    StartCoroutine(IEDeactive(kLifetime));
}

void Shuriken::OnDisable() {
    engine::Tweens::Kill(transform());
}

}  // namespace game
