#pragma once
#include "engine/core/Transform.h"
#include "game/core/BatchedBehaviour.h"

namespace game {

// Base of the character and of every enemy and boss.
class HumanBase : public BatchedBehaviour {
public:
    float maxHealthBase = 100;
    float damage = 10;
    float movementSpeedBase = 5;
    float attackSpeed = 1;
    float rangeAttack = 10;
    engine::Transform* bodyPos = nullptr;  // the ragdoll root

    engine::Vec3 GetPosition() const { return bodyPos ? bodyPos->position() : transform()->position(); }
};

}  // namespace game
