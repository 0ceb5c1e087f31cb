#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/BatchedBehaviour.h"

namespace game {

// Base of the character and of every enemy and boss: the base stats, the body mesh that flashes
// on hits and the ragdoll root that stands for the body's position.
class HumanBase : public BatchedBehaviour {
public:
    // The hips bone's name carries this; its rigidbody is the ragdoll root.
    static constexpr const char* kRootBoneTag = "Root_M";

    float maxHealthBase = 100;
    float damage = 10;
    float movementSpeedBase = 5;
    float attackSpeed = 1;
    float rangeAttack = 10;
    engine::MeshRenderer* skinnedMeshBody = nullptr;  // the part whose material flashes on hits
    engine::Transform* bodyPos = nullptr;             // the ragdoll root
    engine::Color color = engine::Color::White();     // the body material's normal colour

    // Finds the ragdoll root when the scene did not set one.
    void Awake() override;

    float MaxHealthBase() const { return maxHealthBase; }
    float Damage() const { return damage; }
    float MovementSpeedBase() const { return movementSpeedBase; }
    float AttackSpeed() const { return attackSpeed; }
    float RangeAttack() const { return rangeAttack; }
    engine::Transform* BodyPos() const { return bodyPos; }

    // Where the body is: the ragdoll root's position, or the object's own without one.
    engine::Vec3 GetPosition() const { return bodyPos ? bodyPos->position() : transform()->position(); }
    void SetPosition(const engine::Vec3& p) { transform()->SetPosition(p); }
    engine::Quat GetRotation() const { return transform()->rotation(); }
    void SetRotation(const engine::Quat& q) { transform()->SetRotation(q); }

    // The last rigidbody below `root` (in hierarchy order, `root` included) whose object's name
    // contains "Root_M", or null.
    static engine::Transform* FindBodyPos(engine::Transform& root);
};

}  // namespace game
