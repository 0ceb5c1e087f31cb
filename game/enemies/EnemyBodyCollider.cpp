#include "game/enemies/EnemyBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyController.h"

namespace game {

namespace {
constexpr int kAchievementEnemiesKilled = 1;
}

void EnemyBodyCollider::Awake() {
    enemyController = GetComponent<EnemyController>();
    enemyAnimator = GetComponent<EnemyAnimator>();
    enemyBase = GetComponent<EnemyBase>();
    ListRbPart.clear();
    for (engine::Rigidbody* part : gameObject->GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (part->gameObject->name == gameObject->name) continue;
        ListRbPart.push_back(part);
        // Hard hits would otherwise pull limbs off their joints for a step or two.
        if (auto* joint = part->GetComponent<engine::CharacterJoint>()) joint->SetProjection(true);
    }
}

void EnemyBodyCollider::Start() { EnableRagdollMode(false); }

void EnemyBodyCollider::TakeDamage(float damage) {
    if (!enemyBase) return;
    // Only the hit that kills counts; later hits on the body find it dead already.
    const bool wasDead = enemyBase->isDead;
    enemyBase->UpdateHealth(damage);
    if (!enemyBase->isDead || wasDead) return;
    EnableRagdollMode(true);
    if (GameManager* gm = GameManager::Instance())
        if (auto achievement = gm->playerData.GetAchievement(kAchievementEnemiesKilled))
            achievement->AddProgress();
}

void EnemyBodyCollider::EnableRagdollMode(bool IsEnable) {
    if (enemyBase) {
        enemyBase->Showshadow(!IsEnable);
        enemyBase->SetBoxCollider(!IsEnable);
    }
    if (enemyController && enemyController->rb) enemyController->rb->SetKinematic(IsEnable);
    for (engine::Rigidbody* part : ListRbPart) {
        part->SetKinematic(!IsEnable);
        if (auto* col = part->GetComponent<engine::Collider>()) col->SetEnabled(IsEnable);
    }
    if (enemyAnimator) enemyAnimator->AnimatorOn(!IsEnable);
    if (IsEnable && enemyController) enemyController->isStop = true;
}

}  // namespace game
