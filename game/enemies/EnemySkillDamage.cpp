/*
 * Handles one attack object's showing: a touch on the character plays the optional effect, deals
 * damage and switches the object off, while IESetActive can end it by time. Enabling and disabling
 * keep a shared list current for Live.
 */
#include "game/enemies/EnemySkillDamage.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/player/CharacterBodyCollider.h"

namespace game {

namespace {
std::vector<EnemySkillDamage*>& Registry() {
    static std::vector<EnemySkillDamage*> live;
    return live;
}
}  // namespace

// The list changes as objects switch on or off, so don't toggle them while iterating over it.
const std::vector<EnemySkillDamage*>& EnemySkillDamage::Live() {
    return Registry();
}

void EnemySkillDamage::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void EnemySkillDamage::OnEnable() {
    Registry().push_back(this);
}

void EnemySkillDamage::OnDisable() {
    std::erase(Registry(), this);
}

void EnemySkillDamage::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    auto* body = other->gameObject->GetComponent<CharacterBodyCollider>();
    // Touching anything else leaves the object active, so it isn't used up.
    if (!body) return;
    if (IsHasFxImpact)
        if (ObjectPool* pool = ObjectPool::Instance()) {
            const engine::Vec3 p = transform()->position();
            pool->SpawnFxFromPool(p.x, p.y, p.z, "Die");
        }
    body->TakeDamage(Damage, gameObject);
    // One showing hits at most once; a thrown object also stops where it struck.
    gameObject->SetActive(false);
    engine::Tweens::Kill(transform(), false);
}

engine::Sequence EnemySkillDamage::IESetActive(float timeExits) {
    co_await engine::WaitForSeconds(timeExits);
    gameObject->SetActive(false);
}

}  // namespace game
