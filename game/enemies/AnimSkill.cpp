/*
 * Shows a skill object between two animation events: the attack event plays the effect and
 * switches the object on, and the end event switches it off.
 */
#include "game/enemies/AnimSkill.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void AnimSkill::Awake() {
    if (engine::Transform* parent = transform()->parent()) m_EnemyBase = parent->gameObject->GetComponent<EnemyBase>();
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->AddEventHandler(kAttackEvent, [this] { Attack(); });
        animator->AddEventHandler(kEndAttackEvent, [this] { EndAttack(); });
    }
    ActiveSkill(false);
    // Leaves the object visible from the start, until the first end event hides it.
    if (IsShowSkill) ActiveSkill(true);
}

void AnimSkill::Attack() {
    if (fx) fx->Play();
    ActiveSkill(true);
}

void AnimSkill::EndAttack() { ActiveSkill(false); }

void AnimSkill::ActiveSkill(bool isActive) {
    if (skillOb) skillOb->SetActive(isActive);
}

}  // namespace game
