#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class EnemyAnimator;
class EnemyBase;
class EnemyController;

// What player skills hit: every skill hit on an enemy arrives through TakeDamage. It also owns
// the switch between the upright body and the ragdoll.
class EnemyBodyCollider : public engine::Component {
public:
    // The ragdoll parts' layer while the enemy lives, and once it is dead: a body that falls dead
    // meets the ground and the other dead alone, so it never shoves the living, and where it comes
    // to rest is read by nobody (a run nobody watches leaves it where it fell).
    static constexpr int kRagdollLayer = 15;
    static constexpr int kFallenLayer = 16;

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
    // The parts' bones back in the pose they were built in, for the pools to hand the enemy out
    // again as new: a ragdoll leaves its joints a little apart.
    void RestorePose();

private:
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
    };
    std::vector<Pose> restPose_;  // of ListRbPart's bones
};

}  // namespace game
