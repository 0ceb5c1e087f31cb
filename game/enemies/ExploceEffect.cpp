/*
 * Passes its damage on when the entering collider's object carries a CharacterBodyCollider; other
 * colliders are ignored, and no cooldown applies.
 */
#include "game/enemies/ExploceEffect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/CharacterBodyCollider.h"

namespace game {

void ExploceEffect::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (auto* body = other->gameObject->GetComponent<CharacterBodyCollider>())
        body->TakeDamage(static_cast<float>(damage), gameObject);
}

}  // namespace game
