#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BatchedBehaviour.h"

namespace game {

class EnemyAnimator;
class EnemyBase;
class EnemyBodyCollider;

// Chases the character every physics step with a direct rigidbody move, and starts the normal
// attack while the character is in reach.
class EnemyController : public BatchedBehaviour {
public:
    // Closer than this to the character, the chase asks for the normal attack.
    static constexpr float kAttackReach = 1.5f;
    // Enemies knocked above this are put back on the ground.
    static constexpr float kMaxHeight = 0.5f;

    engine::Ref<engine::Transform> target;  // the character's moving body
    EnemyBase* enemyBase = nullptr;
    engine::Rigidbody* rb = nullptr;
    EnemyAnimator* enemyAnimator = nullptr;
    EnemyBodyCollider* enemyBodyCollider = nullptr;
    bool isStop = false;

    bool IsStop() const { return isStop; }
    // Only the flag: the rigidbody keeps its mode.
    void SetIsStop(bool v) { isStop = v; }
    engine::Transform* Target() const { return target.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void BatchedPhysicsStep() override;

    // Stopped enemies are kinematic, so crowds pushing on them cannot shove them about.
    void Stop(bool stop);
    // True when the character is at most `rA` away from the body (all three axes).
    bool CanAttack(float rA) const;
    void LookAtTarget();
};

}  // namespace game
