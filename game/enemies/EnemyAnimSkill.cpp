/*
 * Shows and hides a skill object in answer to two animation events, playing an effect when the
 * attack begins.
 */
#include "game/enemies/EnemyAnimSkill.h"

#include "engine/anim/Animator.h"
#include "game/enemies/AnimSkill.h"

namespace game {

void EnemyAnimSkill::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->AddEventHandler(AnimSkill::kAttackEvent, [this] { Attack(); });
        animator->AddEventHandler(AnimSkill::kEndAttackEvent, [this] { EndAttack(); });
    }
    // Hidden from the start, so nothing shows before the first attack event.
    ActiveSkill(false);
}

void EnemyAnimSkill::Attack() {
    if (fx) fx->Play();
    ActiveSkill(true);
}

void EnemyAnimSkill::EndAttack() { ActiveSkill(false); }

void EnemyAnimSkill::ActiveSkill(bool isActive) {
    if (skillOb) skillOb->SetActive(isActive);
}

}  // namespace game
