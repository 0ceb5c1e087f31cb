#include "game/enemies/NormalEnemy.h"

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyController.h"

namespace game {

void NormalEnemy::BatchedPhysicsStep() {
    // Pooled enemies stay registered while switched off.
    if (!enemyController || !gameObject->activeInHierarchy()) return;
    // A body getting up keeps the heading its ragdoll gave it, or the stand-up would spin.
    if (enemyController->enemyAnimator && enemyController->enemyAnimator->getingUp) return;
    enemyController->LookAtTarget();
}

}  // namespace game
