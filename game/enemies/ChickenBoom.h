#pragma once
#include "engine/core/Math.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/enemies/EnemySkillDamage.h"

namespace game {

// The falling chicken bomb of the event waves: every time it is switched on it drops from the
// side of the view onto a point ahead of the character, marked on the ground while it falls.
// Landing (the ground, or the character's pickup sphere) bursts it with a shake and, when it
// carries them, lets three chickens loose; two seconds later it is gone.
class ChickenBoom : public EnemySkillDamage {
public:
    static constexpr int kGroundLayer = 6;
    static constexpr int kPickupLayer = 9;
    static constexpr float kFallSeconds = 2;
    static constexpr float kLingerSeconds = 2;  // after landing, before the object is destroyed
    static constexpr int kChickens = 3;
    static const engine::Vec3 kStartFromCamera;  // where the fall starts, from the camera rig

    engine::SphereCollider* coll = nullptr;
    engine::ParticleEffect* fxImpact = nullptr;
    bool isHasChicken = true;
    // A fall bursts once, even if its hidden body goes on touching the ground or the character.
    bool landed = false;
    engine::Vec3 target{0, 0, 0};  // where the current fall ends

    bool IsHasChicken() const { return isHasChicken; }
    void IsHasChicken(bool value) { isHasChicken = value; }

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Starts the fall.
    void Shoot();

private:
    void Land();
};

}  // namespace game
