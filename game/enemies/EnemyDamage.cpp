/*
 * Sends contact damage to the character from both solid collisions and trigger overlaps, and puts
 * the enemy back at height 0 when it collides with the ground layer. Awake must run before any
 * contact, since it caches the damage and the rigidbody.
 */
#include "game/enemies/EnemyDamage.h"

#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/CharacterBodyCollider.h"

namespace game {

void EnemyDamage::Awake() {
    col = GetComponent<engine::Collider>();
    enemyBase = GetComponent<EnemyBase>();
    rb = GetComponent<engine::Rigidbody>();
    if (enemyBase) Damage = enemyBase->damage;
}

void EnemyDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject)
        if (auto* body = collision.gameObject->GetComponent<CharacterBodyCollider>()) body->TakeDamage(Damage, gameObject);
    if (rb) ConstrainYPos(collision);
}

void EnemyDamage::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (auto* body = other->gameObject->GetComponent<CharacterBodyCollider>()) body->TakeDamage(Damage, gameObject);
}

// Uses rb unchecked, so callers test it first.
void EnemyDamage::ConstrainYPos(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kGroundLayer) return;
    // Landing after a shove: back on the ground, standing, and held there.
    rb->SetConstraints(engine::kFreezeNone);
    engine::Transform* self = transform();
    self->SetRotation(self->rotation());
    engine::Vec3 p = self->position();
    self->SetPosition(engine::Vec3(p.x, 0, p.z));
    // Movement along X and Z and turning about Y stay free, so the enemy can still chase and face
    // its target.
    rb->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotationX | engine::kFreezeRotationZ);
}

// For one real second the collider is a trigger: it blocks nothing, but touches still hurt through
// OnTriggerEnter.
engine::Sequence EnemyDamage::IEDelay() {
    if (col) col->SetTrigger(true);
    co_await engine::WaitForSecondsRealtime(1);
    if (col) col->SetTrigger(false);
}

}  // namespace game
