#include "game/skills/M_Blade.h"

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"
#include "game/player/CharacterBase.h"

namespace game {

void M_Blade::SpawnSkill() {
    if (corThrow) StopCoroutine(corThrow);
    corThrow = StartCoroutine(IEThrow());
}

engine::Sequence M_Blade::IEThrow() {
    const int count = Info ? Info->quantity : 0;
    for (int i = 0; i < count; ++i) {
        ThrowOne();
        co_await engine::WaitForSeconds(kDelay);
    }
    corThrow = {};
}

void M_Blade::ThrowOne() {
    engine::Transform* knife = InstanceSkillFromPool(kPoolKey);
    if (!knife) return;
    const engine::Vec3 from = transform()->position();
    knife->SetPosition(from);
    // A target that died since the last search is still aimed at where it fell.
    const engine::Transform* target = characterBase ? characterBase->Target : nullptr;
    const engine::Vec3 up(0, kAimHeight, 0);
    const engine::Vec3 aim = (target ? target->position() : CharacterPosition()) + up;
    // The manager rides one unit above the body, so without a target the aim sits on the manager
    // (or a step ahead of it while the character runs): a standing character's knife then flies
    // the way it faces.
    if (glm::length(aim - from) > 1e-4f)
        knife->LookAt(aim);
    else
        knife->SetRotation(engine::math::LookRotation(CharacterForward()));
    engine::Ref<engine::GameObject> ref(knife->gameObject);
    engine::Tweens::Move(knife, from + knife->forward() * kFlightDistance, kFlightSeconds)->OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

}  // namespace game
