#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CharacterBase;

// The character's body: what enemy attacks hit, and the switch between the animated body and a
// physics ragdoll on death and revive.
class CharacterBodyCollider : public engine::Component {
public:
    CharacterBase* humanBase = nullptr;           // on the root of the hierarchy
    std::vector<engine::Rigidbody*> ListRbPart;   // every rigidbody below except the body's own
    engine::Rigidbody* Rb = nullptr;
    engine::CapsuleCollider* bodyCollider = nullptr;
    engine::Animator* animator = nullptr;
    engine::Ragdoll* ragdoll = nullptr;           // optional helper that also settles the parts

    // Finds its parts and starts with the ragdoll off.
    void Awake() override;
    void Start() override;

    void TakeDamage(float damage);
    // On: the animation stops, the limbs fall under physics with their colliders, the body is
    // kinematic. Off: the animation takes over and the limbs are frozen without colliders.
    void EnableRagdollMode(bool IsEnable);
};

}  // namespace game
