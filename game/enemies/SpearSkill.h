#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// A falling spear (the Spearman's rain and the spear-rain hazard): it hurts the character's body
// on touch, and where it meets the ground it sticks, stops hurting and plays its impact. Each
// showing lives 3 s.
class SpearSkill : public EnemySkillDamage {
public:
    static constexpr int kGroundLayer = 6;
    static constexpr float kLifetime = 3;
    static constexpr float kDropHeight = 20;
    static constexpr float kDropSpeed = 15;
    static constexpr const char* kPoolKey = "SpearEnemy";

    // One spear from the skill pools for a point on the ground: it starts 20 above the point,
    // points at the character with a random steep tilt and is flung at it. Null when the pools
    // have no spears.
    static SpearSkill* Drop(const engine::Vec3& point, float damage);

    engine::Collider* col = nullptr;
    engine::ParticleEffect* fx = nullptr;  // the impact in the ground

    // Collider on, body simulated, lifetime restarted.
    void Init();
    // True: stuck (kinematic, collider off). False: flying (simulated, collider on). The first
    // call finds the collider and the body and switches the collider on.
    void Collider(bool isColl);
    void OnTriggerEnter(engine::Collider* other) override;

    bool IsStuck() const { return rb && rb->isKinematic(); }

private:
    bool found_ = false;
    engine::SequenceHandle life_;
};

}  // namespace game
