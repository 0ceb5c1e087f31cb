#pragma once
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/SkillDamage.h"

namespace game {

// A black hole: for 5 s it drags every enemy inside toward its centre (harder the closer they
// are) and hurts them about every 0.25 s; then it bursts, and for its last 0.5 s the same ticks
// deal the explosion damage.
class BlackHole : public SkillDamage {
public:
    static constexpr float kLife = 5;
    static constexpr float kExplosionWindow = 0.5f;
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeAmount = 0.7f;

    int pullForce = 75;  // acceleration at 1 unit; it falls with the distance
    float damage2 = 0;   // the explosion's damage
    engine::ParticleEffect* EndSkillFx = nullptr;

    // Its swirl shows and it hums.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* /*other*/) override {}
    void OnCollisionEnter(const engine::Collision& /*collision*/) override {}
    // The pull; the damage over time is the default one.
    void TriggerStayEnemy(EnemyBodyCollider* enemy) override;

    engine::Sequence IELife();

    // The pull's acceleration on a body `distance` away: none at the very centre.
    static float PullAcceleration(float force, float distance) { return distance > 0 ? force / distance : 0; }
};

}  // namespace game
