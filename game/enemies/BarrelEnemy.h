#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/enemies/EnemyBase.h"

namespace game {

// The rolling barrel: it rolls straight at the character and blows up the moment it touches the
// character's body, or when skills break it. Either way the blast is the same.
class BarrelEnemy : public EnemyBase {
public:
    static constexpr const char* kBlastEffectTag = "Bom";
    static constexpr const char* kBlastTag = "Exploce";
    static constexpr float kBlastDamage = 20;

    engine::Transform* Expoce = nullptr;  // the last blast it left (a pooled object)

    void BatchedPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Dead(bool isDelay) override;
};

}  // namespace game
