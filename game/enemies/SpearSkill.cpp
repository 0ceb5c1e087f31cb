/*
 * Takes spears from the skill pools, flings them at the character and fixes them where they meet
 * the ground. Drop re-arms a spear through Init before it places, aims and pushes it. A later
 * ground touch goes from OnTriggerEnter to Collider(true), and the spear stays stuck until the
 * next Init.
 */
#include "game/enemies/SpearSkill.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/skills/SkillPools.h"

namespace game {

void SpearSkill::Collider(bool isColl) {
    if (!found_) {
        found_ = true;
        if (!col) col = GetComponent<engine::Collider>();
        if (!rb) rb = GetComponent<engine::Rigidbody>();
        if (col) col->SetEnabled(true);
    }
    if (rb) rb->SetKinematic(isColl);
    if (col) col->SetEnabled(!isColl);
}

void SpearSkill::Init() {
    Collider(false);
    // A pooled spear may still have its last lifetime running, which would cut this showing short.
    if (life_) StopCoroutine(life_);
    life_ = StartCoroutine(IESetActive(kLifetime));
}

void SpearSkill::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    EnemySkillDamage::OnTriggerEnter(other);
    // Once the base handler has switched the spear off, there is nothing left to stick.
    if (!gameObject->activeSelf()) return;
    if (other->gameObject->layer() != kGroundLayer) return;
    Collider(true);
    if (fx) fx->Play();
}

SpearSkill* SpearSkill::Drop(const engine::Vec3& point, float damage) {
    SkillPools* pools = SkillPools::Instance();
    engine::GameObject* go = pools ? pools->SpawnFromPool(kPoolKey) : nullptr;
    if (!go) return nullptr;
    auto* spear = go->GetComponent<SpearSkill>();
    if (!spear) return nullptr;
    // Comes before the push, because a spear that stuck last time is still kinematic and would
    // ignore the force.
    spear->Init();
    spear->Damage = damage;
    go->transform.SetPosition(point + engine::Vec3(0, kDropHeight, 0));
    engine::Vec3 d(0);
    if (GameController* gc = GameController::Instance())
        if (gc->currentCharacter) d = gc->currentCharacter->position() - go->transform.position();
    // Normalizing a zero vector would give NaN; without a character d stays zero, so the spear
    // gets no aim and no push.
    d = glm::length(d) < 0.00001f ? engine::Vec3(0) : glm::normalize(d);
    if (glm::length(d) > 0) go->transform.SetRotation(engine::math::LookRotation(d));
    engine::Vec3 euler = go->transform.eulerAngles();
    // Replaces the aimed pitch only; the push still follows d.
    euler.x = static_cast<float>(spear->engine().random.Range(80, 110));
    go->transform.SetEulerAngles(euler);
    // A spear just taken out of the pool joins the physics world at the next step, which would
    // start it at rest; asking for its body settles that now, so the push is kept.
    if (spear->col) spear->col->attachedRigidbody();
    if (spear->rb) spear->rb->AddForce(d * kDropSpeed, engine::ForceMode::VelocityChange);
    return spear;
}

}  // namespace game
