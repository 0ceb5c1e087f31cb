#include "game/enemies/BarrelEnemy.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/player/CharacterBodyCollider.h"

namespace game {

void BarrelEnemy::BatchedPhysicsStep() {
    // Pooled enemies stay registered while switched off.
    if (!enemyController || !gameObject->activeInHierarchy()) return;
    enemyController->LookAtTarget();
}

void BarrelEnemy::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<CharacterBodyCollider>()) return;
    Dead(false);
}

void BarrelEnemy::Dead(bool isDelay) {
    // Once a run is over the field stands still: no blast goes off over the result.
    if (GameManager::gameState != GameState::GameOver)
        if (ObjectPool* pool = ObjectPool::Instance()) {
            const engine::Vec3 p = transform()->position();
            pool->SpawnFxFromPool(p.x, p.y + 1, p.z, kBlastEffectTag);
            if (engine::GameObject* blast = pool->SpawnFromItemsPool(p.x, p.y, p.z, kBlastTag)) {
                Expoce = &blast->transform;
                if (auto* hit = blast->GetComponent<EnemySkillDamage>()) hit->Damage = kBlastDamage;
            }
        }
    EnemyBase::Dead(isDelay);
}

}  // namespace game
