#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class EnemyAnimator;
class EnemyBase;
class EnemyController;

// What player skills hit: every skill hit on an enemy arrives through TakeDamage. It also owns
// the switch between the upright body and the ragdoll.
class EnemyBodyCollider : public engine::Component {
public:
    EnemyBase* enemyBase = nullptr;
    EnemyController* enemyController = nullptr;
    EnemyAnimator* enemyAnimator = nullptr;
    std::vector<engine::Rigidbody*> ListRbPart;  // the ragdoll's part bodies
    // Written by the skill just before TakeDamage: only the damage number's style reads it.
    bool IsCrits = false;

    void Awake() override;
    void Start() override;

    // `damage` is already whole and already includes any critical bonus.
    void TakeDamage(float damage);
    void EnableRagdollMode(bool IsEnable);
};

}  // namespace game
