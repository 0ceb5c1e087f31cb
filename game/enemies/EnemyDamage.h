#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sequence/Sequence.h"

namespace game {

class EnemyBase;

// Contact damage: every new touch of the character's body hurts it once. It also keeps the enemy
// upright on the ground when it lands.
class EnemyDamage : public engine::Component {
public:
    static constexpr int kGroundLayer = 6;

    float Damage = 0;
    EnemyBase* enemyBase = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::Collider* col = nullptr;

    // Reads the enemy's damage once: the enemy must carry its kind's stats by then.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    void ConstrainYPos(const engine::Collision& collision);
    engine::Sequence IEDelay();
};

}  // namespace game
