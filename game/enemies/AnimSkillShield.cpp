/*
 * Finds the bearer on the model's parent and, when the ram clip's end event fires, clears its
 * attacking flag and lets its controller move again. Without a bearer on the parent, the event
 * does nothing.
 */
#include "game/enemies/AnimSkillShield.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/ShieldBearer.h"

namespace game {

void AnimSkillShield::Awake() {
    if (engine::Transform* parent = transform()->parent())
        EnemyBase = parent->gameObject->GetComponent<ShieldBearer>();
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler(kEndAttackEvent, [this] { EndAttack(); });
}

void AnimSkillShield::EndAttack() {
    if (!EnemyBase) return;
    EnemyBase->isAttaking = false;
    if (EnemyBase->enemyController) EnemyBase->enemyController->Stop(false);
}

}  // namespace game
