#pragma once
#include <cstdint>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// The bouncing ball: lobbed toward the nearest enemy, it hops on along the same line each time it
// meets the ground, until its bounces are spent. Every enemy it strikes takes a hit and is thrown
// back; 4 s after the last enemy (or after its last bounce, when it struck nobody) it bursts.
class BouncingBall : public SkillDamage {
public:
    static constexpr int kGroundLayer = 6;
    static constexpr float kKnockBack = 20;
    static constexpr float kTriggerSeconds = 0.2f;
    static constexpr float kRetireSeconds = 4;
    static constexpr float kLowFxHeight = 0.3f;
    static constexpr float kHighFxHeight = 0.7f;

    engine::Rigidbody* rb = nullptr;
    int32_t countBounce = 0;
    engine::Vec3 dir{1, 2, 1};
    float force = 2;
    int32_t count = 0;
    engine::SphereCollider* sphereCollider = nullptr;
    engine::ParticleEffect* fxDestroy = nullptr;  // the burst when it goes
    engine::SequenceHandle corRetire;

    void Awake() override;
    // A new throw has made no bounce yet.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnTriggerStay(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ColliderEnemy(EnemyBodyCollider* enemy) override;

    // The lob: through the character for its first 0.2 s, then solid.
    void StartSkill();
    engine::Sequence IESolid();
    // Restarts the countdown to the burst.
    void RestartRetire();
    engine::Sequence IERetire();
};

}  // namespace game
