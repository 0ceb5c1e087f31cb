/*
 * Turns a rock's contact with an enemy into sound, effect, damage and knock-back, then switches
 * the rock off and passes its transform to the manager found above it in Awake.
 */
#include "game/skills/Rock.h"

#include "engine/core/GameObject.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioManager.h"
#include "game/skills/M_Rock.h"

namespace game {

void Rock::Awake() {
    // The base call records scaleBase, which SkillRange later scales from.
    SkillDamage::Awake();
    manager_ = gameObject->GetComponentInParent<M_Rock>();
}

void Rock::TriggerEnemy(EnemyBodyCollider* enemy) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Rock);
    DamagedEnemy(enemy);
    const engine::Vec3 at = transform()->position();
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(at.x, at.y, at.z, kImpactFx);
    DamagedEnemy(enemy);
    ForceFunction(enemy, kKnockBack);
    gameObject->SetActive(false);
    if (manager_) manager_->Reborn(transform());
}

}  // namespace game
