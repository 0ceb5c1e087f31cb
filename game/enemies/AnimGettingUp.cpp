/*
 * Clears the enemy's getingUp flag when the model's animation reports its finish event, which
 * Awake hooks up after looking for the enemy on the parent object; with no enemy found, the event
 * does nothing.
 */
#include "game/enemies/AnimGettingUp.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void AnimGettingUp::Awake() {
    if (!enemyBase)
        if (engine::Transform* parent = transform()->parent()) enemyBase = parent->gameObject->GetComponent<EnemyBase>();
    if (auto* animator = GetComponent<engine::Animator>())
        animator->AddEventHandler(kFinishEvent, [this] { FinishGettingUp(); });
}

void AnimGettingUp::FinishGettingUp() {
    if (!enemyBase) return;
    if (auto* enemyAnimator = enemyBase->GetComponent<EnemyAnimator>()) enemyAnimator->getingUp = false;
}

}  // namespace game
