#include "game/enemies/EnemyBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/enemies/AnimSkill.h"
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
    restPose_.clear();
    for (engine::Rigidbody* part : gameObject->GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (part->gameObject->name == gameObject->name) continue;
        ListRbPart.push_back(part);
        restPose_.push_back({part->transform()->localPosition(), part->transform()->localRotation()});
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
    const bool fallen = IsEnable && enemyBase && enemyBase->isDead;
    // Unwatched, the dead lie as they stand: their tumble meets nothing anyone reads.
    const bool simulate = IsEnable && !(fallen && engine().skipUnseenWork);
    // The dead strike no more: a swing cut short leaves its hitbox on, on an arm that only the
    // picture moves.
    if (fallen)
        for (AnimSkill* skill : gameObject->GetComponentsInChildren<AnimSkill>(true))
            if (skill->skillOb) skill->skillOb->SetActive(false);
    for (engine::Rigidbody* part : ListRbPart) {
        part->gameObject->SetLayer(fallen ? kFallenLayer : kRagdollLayer);
        part->SetKinematic(!simulate);
        if (auto* col = part->GetComponent<engine::Collider>()) col->SetEnabled(simulate);
    }
    if (enemyAnimator) enemyAnimator->AnimatorOn(!IsEnable);
    if (IsEnable && enemyController) enemyController->isStop = true;
}

void EnemyBodyCollider::RestorePose() {
    for (size_t i = 0; i < ListRbPart.size() && i < restPose_.size(); ++i)
        ListRbPart[i]->transform()->SetLocalPositionAndRotation(restPose_[i].position, restPose_[i].rotation);
}

}  // namespace game
