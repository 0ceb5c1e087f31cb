#pragma once
#include <string>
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

    // A hit from `source` (the enemy, its weapon or its thrown object; null when unknown). The
    // health it took is counted in the run's damage taken under SourceName.
    void TakeDamage(float damage, const engine::GameObject* source = nullptr);
    // The name a hit is counted under: the object's own, behind that of the enemy that carries it
    // ("Monk/Staff"), so a boss's attacks are told apart from its touch.
    static std::string SourceName(const engine::GameObject* source);
    // On: the animation stops, the limbs fall under physics with their colliders, the body is
    // kinematic. Off: the animation takes over and the limbs are frozen without colliders.
    void EnableRagdollMode(bool IsEnable);
};

}  // namespace game
