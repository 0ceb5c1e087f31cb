#include "game/player/CharacterBodyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "game/player/CharacterBase.h"

namespace game {

void CharacterBodyCollider::Awake() {
    animator = GetComponent<engine::Animator>();
    bodyCollider = GetComponent<engine::CapsuleCollider>();
    Rb = GetComponent<engine::Rigidbody>();
    ragdoll = GetComponent<engine::Ragdoll>();
    ListRbPart.clear();
    std::vector<engine::Rigidbody*> bodies;
    gameObject->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    for (engine::Rigidbody* b : bodies) {
        if (b->gameObject->name == gameObject->name) continue;
        ListRbPart.push_back(b);
        // Keeps limbs from stretching away from their joints when the solver falls behind.
        if (auto* joint = b->gameObject->GetComponent<engine::CharacterJoint>()) joint->SetProjection(true);
    }
    EnableRagdollMode(false);
}

void CharacterBodyCollider::Start() { humanBase = transform()->root()->gameObject->GetComponent<CharacterBase>(); }

void CharacterBodyCollider::TakeDamage(float damage) {
    if (humanBase) humanBase->TakeDamage(damage);
}

void CharacterBodyCollider::EnableRagdollMode(bool IsEnable) {
    if (animator) animator->SetEnabled(!IsEnable);
    if (Rb) Rb->SetKinematic(IsEnable);
    if (ragdoll) ragdoll->SetRagdoll(IsEnable);
    for (engine::Rigidbody* part : ListRbPart) {
        if (!part) continue;
        part->SetKinematic(!IsEnable);
        if (auto* c = part->gameObject->GetComponent<engine::Collider>()) c->SetEnabled(IsEnable);
    }
}

}  // namespace game
