/*
 * Circles rocks around the character by spinning the manager itself, so the rocks only need fixed
 * places on the ring. Awake collects them, UpdateLevel places them and switches them on, and
 * Reborn brings a broken one back after the cooldown.
 */
#include "game/skills/M_Rock.h"

#include "engine/tween/Tweens.h"
#include "game/skills/Rock.h"

namespace game {

void M_Rock::Awake() {
    SkillBase::Awake();
    Rocks.clear();
    for (Rock* rock : gameObject->GetComponentsInChildren<Rock>(true)) {
        rock->characterBase = characterBase;
        rock->gameObject->SetActive(false);
        Rocks.push_back(rock->transform());
    }
}

void M_Rock::Start() {
    SkillBase::Start();
    // Linear easing keeps the speed even where one turn runs into the next.
    engine::Tweens::LocalRotate(transform(), {0, 360, 0}, kSpinSeconds, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1);
    for (engine::Transform* rock : Rocks)
        if (rock->gameObject->activeSelf()) GetInfo(rock);
}

void M_Rock::UpdateLevel(SkillRef skill) {
    // The argument is empty after the move, so the code below reads Info.
    Info = std::move(skill);
    if (!Info) return;
    const int count = Info->quantity;
    if (count > 0) {
        // Whole degrees: four rocks sit at 0, 90, 180 and 270, while seven sit 51 apart and leave
        // a gap of 54 before the first.
        const int spacing = 360 / count;
        for (int i = 0; i < count && i < static_cast<int>(Rocks.size()); ++i) {
            engine::Transform* rock = Rocks[static_cast<size_t>(i)];
            rock->SetLocalEulerAngles({0, static_cast<float>(spacing * i), 0});
            // The rotation must be set first, since the position is the forward direction turned
            // by it.
            rock->SetLocalPosition(rock->localRotation() * engine::math::kForward);
            rock->gameObject->SetActive(true);
        }
    }
    // The level's own damage: the boost comes back with the next readying.
    for (engine::Transform* rock : Rocks)
        if (rock->gameObject->activeSelf())
            if (auto* damage = rock->gameObject->GetComponent<SkillDamage>()) {
                damage->Damage = Info->damage;
                damage->skill = skillName;
            }
}

void M_Rock::Reborn(engine::Transform* rock) {
    for (engine::Transform* other : Rocks)
        if (other->gameObject->activeSelf()) GetInfo(other);
    StartCoroutine(IEReborn(rock));
}

engine::Sequence M_Rock::IEReborn(engine::Transform* rock) {
    // The rock may be destroyed during the wait, so a reference is held and tested afterwards
    // instead of the raw pointer.
    engine::Ref<engine::Transform> keep(rock);
    // The cooldown is read once, as the wait begins; a later change does not alter a wait under
    // way.
    co_await engine::WaitForSeconds(EffectiveCooldown());
    if (keep) keep->gameObject->SetActive(true);
}

}  // namespace game
